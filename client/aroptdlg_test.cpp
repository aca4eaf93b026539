/*
 * Drives the dialog as a user would. Each scope registers a script that runs once the modal dialog
 * is shown: it types into the fields by id, presses OK, and records the message label and whether
 * the dialog is still visible. DoModal's result is then checked against the expected outcome.
 */
#include "client/aroptdlg.h"

#include <gtest/gtest.h>

#include "client/dialogbuttons.h"
#include "testing/dialogdriver.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::Press;
using testing_support::TextOf;
using testing_support::TypeInto;

constexpr int kSupportID = 1062;
constexpr int kConfidenceID = 1104;
constexpr int kMessageID = 1105;
constexpr char kRangeMessage[] = "Must enter the real number between 0-1";

TEST(AROptDlgTest, AcceptsOnlyValuesFromZeroToOne) {
  // "1e0" and "-0" are read as 1 and 0 and accepted. "1.000001" becomes about 1.00000095 in the
  // float confidence field, still above 1, so it is rejected.
  const struct {
    const char* pszSupport;
    const char* pszConfidence;
    bool bAccepted;
  } cases[] = {
      {"0", "1", true},         {"1", "0", true},           {"0.25", "0.75", true},
      {"1.0001", "0.5", false}, {"0.5", "-0.1", false},     {"-0", "1e0", true},
      {"2", "2", false},        {"0.5", "1.000001", false},
  };
  for (const auto& c : cases) {
    CAROptDlg dialog;
    QString message;
    bool bStayedOpen = false;
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      // The label is empty each time the dialog opens.
      EXPECT_EQ(TextOf(&shown, kMessageID), QString());
      TypeInto(&shown, kSupportID, QString::fromUtf8(c.pszSupport));
      TypeInto(&shown, kConfidenceID, QString::fromUtf8(c.pszConfidence));
      Press(&shown, IDOK);
      message = TextOf(&shown, kMessageID);
      // Still visible after OK means OnOK returned without ending the dialog.
      bStayedOpen = shown.isVisible();
    });
    const int nResult = dialog.DoModal();
    EXPECT_EQ(nResult == QDialog::Accepted, c.bAccepted) << c.pszSupport << " " << c.pszConfidence;
    EXPECT_EQ(bStayedOpen, !c.bAccepted);
    EXPECT_EQ(message, c.bAccepted ? QString() : QString::fromUtf8(kRangeMessage));
  }
}

TEST(AROptDlgTest, TheMessageStaysUntilAValidOKClosesTheDialog) {
  CAROptDlg dialog;
  // Support 3 shows in the field when the dialog opens, so the first OK fails the range check.
  dialog.m_dSupport = 3;
  const testing_support::ModalScriptScope script([](QDialog& shown) {
    Press(&shown, IDOK);
    EXPECT_EQ(TextOf(&shown, kMessageID), QString::fromUtf8(kRangeMessage));
    TypeInto(&shown, kSupportID, QStringLiteral("0.3"));
    // Typing a valid value does not clear the text; the message stays until the second OK ends the
    // dialog.
    EXPECT_EQ(TextOf(&shown, kMessageID), QString::fromUtf8(kRangeMessage));
    Press(&shown, IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dialog.m_dSupport, 0.3);
  EXPECT_EQ(dialog.m_fConfidence, 0.7f) << "single precision";
}

TEST(AROptDlgTest, ANumberItCannotReadGetsOneMessageAndKeepsTheDialogOpen) {
  // None of these texts is read as a number. UpdateData fails before the range check, one message
  // box is shown, OK does not end the dialog, and the confidence keeps its 0.7f default.
  for (const char* pszTyped : {"nan", "inf", "", "half"}) {
    const testing_support::MessageBoxScript messages;
    CAROptDlg dialog;
    QString message;
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      TypeInto(&shown, kConfidenceID, QString::fromUtf8(pszTyped));
      Press(&shown, IDOK);
      message = TextOf(&shown, kMessageID);
    });
    EXPECT_EQ(dialog.DoModal(), QDialog::Rejected) << pszTyped;
    EXPECT_EQ(messages.GetTexts(), std::vector<std::string>{"Please enter a number."}) << pszTyped;
    EXPECT_EQ(message, QString()) << "the values were not checked";
    EXPECT_EQ(dialog.m_fConfidence, 0.7f);
  }
}

}  // namespace
}  // namespace velkor
