/*
 * Drives the neural-network options dialog through a modal script that reads and types into its
 * fields by control ID while the dialog is shown, then checks the values the dialog holds once
 * DoModal returns. Field 1046 holds the learning rate, 1047 the inertia, 1043 the error bound and
 * 1044 the training error. The defaults checked here are 0.05, 0.3 and 20 for learning rate, error
 * bound and training error.
 */
#include "client/nnoptdlg.h"

#include <gtest/gtest.h>

#include <limits>

#include "client/dialogbuttons.h"
#include "testing/dialogdriver.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::Press;
using testing_support::TextOf;
using testing_support::TypeInto;

TEST(NNOptDlgTest, ShowsFifteenDigitsAndTakesWhatWasTypedOnOK) {
  CNNOptDlg dialog;
  // In double arithmetic 0.1 + 0.2 is 0.30000000000000004; shown with fifteen significant digits
  // it reads "0.3", so on OK the inertia becomes exactly 0.3, the value parsed back from what the
  // field showed.
  dialog.m_dInertia = 0.1 + 0.2;
  const testing_support::ModalScriptScope script([](QDialog& shown) {
    EXPECT_EQ(TextOf(&shown, 1046), QStringLiteral("0.05"));
    EXPECT_EQ(TextOf(&shown, 1047), QStringLiteral("0.3"));
    EXPECT_EQ(TextOf(&shown, 1043), QStringLiteral("0.3"));
    EXPECT_EQ(TextOf(&shown, 1044), QStringLiteral("20"));
    // Scientific notation is taken: "1e-3" is read as 0.001.
    TypeInto(&shown, 1046, QStringLiteral("1e-3"));
    TypeInto(&shown, 1044, QStringLiteral("250"));
    Press(&shown, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_dLearningRate, 0.001);
  EXPECT_EQ(dialog.m_dInertia, 0.3) << "what the field showed";
  EXPECT_EQ(dialog.m_dErrorBound, 0.3);
  EXPECT_EQ(dialog.m_dTrainingError, 250.0) << "any number is accepted";
}

TEST(NNOptDlgTest, RefusesNaNAndInfinitiesTypedOrGiven) {
  // Each text must be refused: NaN and infinities spelled out, "1e400", which overflows a double
  // to infinity, and the hex form "0x10".
  for (const char* pszText : {"nan", "NaN", "inf", "-inf", "1e400", "0x10"}) {
    const testing_support::MessageBoxScript messages;
    CNNOptDlg dialog;
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      TypeInto(&shown, 1043, QString::fromUtf8(pszText));
      Press(&shown, IDOK);
    });
    // The failed OK shows exactly one message and copies nothing back; the run is expected to end
    // rejected with the error bound still at its default 0.3.
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected) << pszText;
    EXPECT_EQ(messages.GetTexts(), std::vector<std::string>{"Please enter a number."}) << pszText;
    EXPECT_EQ(dialog.m_dErrorBound, 0.3);
  }

  // A value that came from elsewhere must be corrected before OK.
  const testing_support::MessageBoxScript messages;
  CNNOptDlg dialog;
  // A NaN set by the caller must fail the first OK as well, and the dialog stays visible; only
  // after a number is typed does the second OK accept.
  dialog.m_dInertia = std::numeric_limits<double>::quiet_NaN();
  bool bStayedOpen = false;
  const testing_support::ModalScriptScope script([&](QDialog& shown) {
    Press(&shown, IDOK);
    bStayedOpen = shown.isVisible();
    TypeInto(&shown, 1047, QStringLiteral("0.9"));
    Press(&shown, IDOK);
  });
  EXPECT_EQ(dialog.DoModal(), QDialog::Accepted);
  EXPECT_TRUE(bStayedOpen);
  EXPECT_EQ(messages.GetTexts().size(), 1u);
  EXPECT_EQ(dialog.m_dInertia, 0.9);
}

TEST(NNOptDlgTest, CancelKeepsTheFields) {
  CNNOptDlg dialog;
  const testing_support::ModalScriptScope script([](QDialog& shown) {
    // Text typed before Cancel is never copied back, so the learning rate keeps 0.05.
    TypeInto(&shown, 1046, QStringLiteral("0.5"));
    Press(&shown, IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), QDialog::Rejected);
  EXPECT_EQ(dialog.m_dLearningRate, 0.05);
}

}  // namespace
}  // namespace velkor
