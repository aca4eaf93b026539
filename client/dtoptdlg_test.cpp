/*
 * Drives the options dialog through scripted modal runs. ModalScriptScope hands the lambda the
 * shown dialog; the lambda reads and edits controls by ID and presses a button. After that,
 * DoModal's result and the fields are checked. One test covers fields shown and typed values taken
 * on OK; the other covers each refused entry producing one message and leaving the defaults in
 * place.
 */
#include "client/dtoptdlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>

#include "client/dialogbuttons.h"
#include "testing/dialogdriver.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::Press;
using testing_support::TextOf;
using testing_support::TypeInto;

// Fields set before DoModal must appear in the controls; 25.0f shows as "25". Verbosity 3 must
// survive even though its edit is hidden.
TEST(DTOptDlgTest, ShowsTheFieldsAndTakesWhatWasTypedOnOK) {
  CDTOptDlg dialog;
  dialog.m_bGainRatio = 0;
  dialog.m_nVerbosity = 3;
  const testing_support::ModalScriptScope script([](QDialog& shown) {
    EXPECT_EQ(shown.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(TextOf(&shown, 1046), QStringLiteral("25"));
    EXPECT_EQ(TextOf(&shown, 1047), QStringLiteral("2"));
    EXPECT_TRUE(FindControl<QCheckBox>(&shown, 1013)->isChecked());
    EXPECT_FALSE(FindControl<QCheckBox>(&shown, 1045)->isChecked());
    EXPECT_FALSE(FindControl(&shown, 1043)->isVisible()) << "verbosity is hidden";
    FindControl<QCheckBox>(&shown, 1013)->click();
    TypeInto(&shown, 1046, QStringLiteral("12.5"));
    TypeInto(&shown, 1047, QStringLiteral("-4"));
    Press(&shown, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_bEvaluateTest, 0);
  EXPECT_EQ(dialog.m_bGainRatio, 0);
  EXPECT_EQ(dialog.m_fPruningCF, 12.5f);
  EXPECT_EQ(dialog.m_nMinCases, -4) << "any number is accepted";
  EXPECT_EQ(dialog.m_nVerbosity, 3);
}

// Each row types one bad text into one field. The pruning CF field refuses non-numbers, NaN,
// infinity, empty text and 1e39, which lies beyond float's range. The minimum-cases field refuses
// a fraction and 9999999999, which lies beyond a 32-bit int.
TEST(DTOptDlgTest, RefusesWhatIsNotANumberOfItsKind) {
  const struct {
    int nID;
    const char* pszText;
    const char* pszMessage;
  } cases[] = {
      {1046, "abc", "Please enter a number."},
      {1046, "nan", "Please enter a number."},
      {1046, "inf", "Please enter a number."},
      {1046, "1e39", "Please enter a number."},
      {1046, "", "Please enter a number."},
      {1047, "2.5", "Please enter an integer."},
      {1047, "9999999999", "Please enter an integer."},
  };
  for (const auto& c : cases) {
    // A fresh message script and dialog are made for each case, so each case sees only its own
    // message.
    const testing_support::MessageBoxScript messages;
    CDTOptDlg dialog;
    bool bStayedOpen = false;
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      TypeInto(&shown, c.nID, QString::fromUtf8(c.pszText));
      Press(&shown, IDOK);
      // This is sampled right after the press: a refused OK must leave the dialog showing.
      bStayedOpen = shown.isVisible();
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected) << c.pszText;
    EXPECT_TRUE(bStayedOpen) << c.pszText;
    EXPECT_EQ(messages.GetTexts(), std::vector<std::string>{c.pszMessage}) << c.pszText;
    // Both fields keep their defaults because the refused exchange never stores into them.
    EXPECT_EQ(dialog.m_fPruningCF, 25.0f);
    EXPECT_EQ(dialog.m_nMinCases, 2);
  }
}

}  // namespace
}  // namespace velkor
