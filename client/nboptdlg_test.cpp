/*
 * Drives the naive Bayes options dialog through scripted modal runs. Each script inspects the
 * shown dialog, acts on its controls and presses OK. After DoModal returns, the test reads the
 * dialog's public fields.
 */
#include "client/nboptdlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "client/dialogbuttons.h"
#include "testing/dialogdriver.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::Press;
using testing_support::TextOf;
using testing_support::TypeInto;

// These are the same IDs as in the dialog's source, and FindControl looks the controls up by them.
constexpr int kAutomaticID = 1059;
constexpr int kEqualWidthID = 1060;
constexpr int kBinsID = 1061;
constexpr int kBinsLabelID = 1072;

TEST(NBOptDlgTest, TheMethodSwitchesTheBinsOnAndOff) {
  for (const int nMethod : {0, 1}) {
    CNBOptDlg dialog;
    dialog.m_nMethod = nMethod;
    dialog.m_nBins = 7;
    // The script runs while DoModal shows the dialog, so it is set up before DoModal is called.
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      const bool bEqualWidth = nMethod == 1;
      EXPECT_EQ(FindControl<QRadioButton>(&shown, kAutomaticID)->isChecked(), !bEqualWidth);
      EXPECT_EQ(FindControl<QRadioButton>(&shown, kEqualWidthID)->isChecked(), bEqualWidth);
      EXPECT_EQ(FindControl(&shown, kBinsID)->isEnabled(), bEqualWidth);
      EXPECT_EQ(FindControl(&shown, kBinsLabelID)->isEnabled(), bEqualWidth);
      EXPECT_EQ(TextOf(&shown, kBinsID), QStringLiteral("7")) << "a disabled edit keeps its value";
      // The other button, on its round mark.
      auto* pOther = FindControl<QRadioButton>(&shown, bEqualWidth ? kAutomaticID : kEqualWidthID);
      // A real mouse click emits clicked, which the buttons' handlers are connected to; setChecked
      // alone would not switch the bins.
      QTest::mouseClick(pOther, Qt::LeftButton, {}, QPoint(6, pOther->height() / 2));
      EXPECT_EQ(FindControl(&shown, kBinsID)->isEnabled(), !bEqualWidth);
      EXPECT_EQ(FindControl(&shown, kBinsLabelID)->isEnabled(), !bEqualWidth);
      Press(&shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
    // The click flipped the method, and the untouched bins value comes back through OK.
    EXPECT_EQ(dialog.m_nMethod, 1 - nMethod);
    EXPECT_EQ(dialog.m_nBins, 7);
  }
}

TEST(NBOptDlgTest, TheBinsStayWithinOneToFiftyAsTheyAreTyped) {
  const struct {
    const char* pszTyped;
    const char* pszShown;
    int nBins;
  } cases[] = {{"0", "1", 1}, {"120", "50", 50}, {"75", "50", 50}, {"42", "42", 42}};
  for (const auto& c : cases) {
    CNBOptDlg dialog;
    dialog.m_nMethod = 1;
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      TypeInto(&shown, kBinsID, QString::fromUtf8(c.pszTyped));
      EXPECT_EQ(TextOf(&shown, kBinsID), QString::fromUtf8(c.pszShown)) << c.pszTyped;
      Press(&shown, IDOK);
    });
    const testing_support::MessageBoxScript messages;
    ASSERT_EQ(dialog.DoModal(), QDialog::Accepted) << c.pszTyped;
    EXPECT_EQ(dialog.m_nBins, c.nBins) << c.pszTyped;
  }
}

TEST(NBOptDlgTest, AnEmptyOrWrongTextBringsTheMessageAndTheLastValidNumber) {
  for (const char* pszTyped : {"", "x"}) {
    // The script records the texts of the message boxes, which are checked after DoModal returns.
    const testing_support::MessageBoxScript messages;
    CNBOptDlg dialog;
    dialog.m_nMethod = 1;
    dialog.m_nBins = 12;
    const testing_support::ModalScriptScope script([&](QDialog& shown) {
      TypeInto(&shown, kBinsID, QString::fromUtf8(pszTyped));
      // Neither an empty text nor "x" is a number, so the edit returns to the last valid value,
      // 12.
      EXPECT_EQ(TextOf(&shown, kBinsID), QStringLiteral("12"));
      Press(&shown, IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), QDialog::Accepted);
    // Each run shows exactly one message, for the one refused text.
    EXPECT_EQ(messages.GetTexts(), std::vector<std::string>{"Please enter an integer."});
    EXPECT_EQ(dialog.m_nBins, 12);
  }
}

}  // namespace
}  // namespace velkor
