#include "client/logindlg.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRadioButton>

#include "client/dialogfixture.h"
#include "gui/platform/controls.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::DialogFixture;
using testing_support::ModalScriptScope;

constexpr int kRemoteControls[] = {1099, 1043, 1100, 1020, 1014, 1101, 1041, 1102, 1042};

using LoginDlgTest = DialogFixture;

TEST_F(LoginDlgTest, OpensForThisMachineWithTheRemotePartOff) {
  CLoginDlg dlg(m_pDlg.get());
  const ModalScriptScope user([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Server Connection"));
    EXPECT_TRUE(FindControl<QRadioButton>(&dialog, 1093)->isChecked());
    for (const int nID : kRemoteControls) {
      EXPECT_FALSE(FindControl(&dialog, nID)->isEnabled()) << nID;
    }
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1042)->echoMode(), QLineEdit::Password);
    dialog.accept();
  });
  EXPECT_EQ(dlg.DoModal(), QDialog::Accepted);
  EXPECT_EQ(user.GetRuns(), 1);
  EXPECT_EQ(dlg.GetMode(), 0);
  EXPECT_EQ(dlg.GetServerAddress(), "127.0.0.1");
}

TEST_F(LoginDlgTest, ReturnsWhatWasTypedForAnotherMachine) {
  CLoginDlg dlg(m_pDlg.get());
  const ModalScriptScope user([](QDialog& dialog) {
    FindControl<QRadioButton>(&dialog, 1060)->click();
    for (const int nID : kRemoteControls) {
      EXPECT_TRUE(FindControl(&dialog, nID)->isEnabled()) << nID;
    }
    FindControl<QLineEdit>(&dialog, 1043)->setText(QStringLiteral("10.0.0.7"));
    FindControl<QLineEdit>(&dialog, 1041)->setText(QStringLiteral("ann"));
    FindControl<QLineEdit>(&dialog, 1042)->setText(QStringLiteral(" pass word "));
    dialog.accept();
  });
  ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dlg.GetMode(), 1);
  EXPECT_EQ(dlg.GetServerAddress(), "10.0.0.7");
  EXPECT_EQ(dlg.GetLogin(), "ann");
  EXPECT_EQ(dlg.GetPassword(), " pass word ");
}

TEST_F(LoginDlgTest, ThisMachineKeepsItsAddressWhateverWasTyped) {
  CLoginDlg dlg(m_pDlg.get());
  const ModalScriptScope user([](QDialog& dialog) {
    FindControl<QRadioButton>(&dialog, 1060)->click();
    FindControl<QLineEdit>(&dialog, 1043)->setText(QStringLiteral("10.0.0.7"));
    FindControl<QRadioButton>(&dialog, 1093)->click();
    EXPECT_FALSE(FindControl(&dialog, 1043)->isEnabled());
    EXPECT_EQ(FindControl<QLineEdit>(&dialog, 1043)->text(), QStringLiteral("10.0.0.7"));
    dialog.accept();
  });
  ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dlg.GetMode(), 0);
  EXPECT_EQ(dlg.GetServerAddress(), "127.0.0.1");
}

}  // namespace
}  // namespace velkor
