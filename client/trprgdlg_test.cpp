/*
 * Checks the dot cycle by calling OnTimer directly instead of waiting on the timer, and checks
 * that DestroyWindow leaves the window hidden whether or not it was shown.
 */
#include "client/trprgdlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gui/platform/controls.h"

namespace velkor {
namespace {

TEST(TrPrgDlgTest, TheDotsCycleOncePerTick) {
  CTrPrgDlg dlg;
  dlg.show();
  QWidget* pText = FindControl(&dlg, 1091);
  ASSERT_NE(pText, nullptr);
  EXPECT_EQ(GetControlText(pText), "Please wait while training is in progress");
  std::vector<std::string> shown;
  for (int nTick = 0; nTick < 5; ++nTick) {
    // Five ticks from the starting state give one, two, three, none and again one dot.
    dlg.OnTimer(0);
    shown.push_back(GetControlText(pText));
  }
  const std::string strText = "Please wait while training is in progress";
  EXPECT_EQ(shown, (std::vector<std::string>{strText + ".", strText + "..", strText + "...",
                                             strText, strText + "."}));
  dlg.DestroyWindow();
  EXPECT_FALSE(dlg.isVisible());
}

TEST(TrPrgDlgTest, DestroyingAWindowNeverShownDoesNothing) {
  CTrPrgDlg dlg;
  dlg.DestroyWindow();
  EXPECT_FALSE(dlg.isVisible());
}

}  // namespace
}  // namespace velkor
