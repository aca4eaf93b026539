#include "client/logindlg.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>
#include <string>
#include <vector>

#include "gui/platform/controls.h"
#include "gui/platform/listbox.h"
#include "testing/dialogfixture.h"
#include "testing/modalscript.h"

namespace velkor {
namespace {

using testing_support::DialogFixture;
using testing_support::ModalScriptScope;

// These are the IDs of every control EnableRemoteControls toggles: the address, the server list
// and its search button, and the login pair, each with its label.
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
    // Spaces inside and around the password must come back untouched.
    FindControl<QLineEdit>(&dialog, 1042)->setText(QStringLiteral(" pass word "));
    dialog.accept();
  });
  ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
  EXPECT_EQ(dlg.GetMode(), 1);
  EXPECT_EQ(dlg.GetServerAddress(), "10.0.0.7");
  EXPECT_EQ(dlg.GetLogin(), "ann");
  EXPECT_EQ(dlg.GetPassword(), " pass word ");
}

// The typed address stays visible in the disabled field, but mode 0 still returns the local
// address.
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

// The connection dialog for another machine, its search looking at the
// candidates given.
class FindServerTest : public DialogFixture {
 protected:
  // The host source is set before DoModal, so every search sees only these candidates. The remote
  // radio is clicked first because the search button is disabled in local mode. The results are
  // read after the dialog ends.
  void Run(std::vector<std::string> candidates, const std::function<void(QDialog&)>& action) {
    CLoginDlg dlg(m_pDlg.get());
    dlg.SetHostSource([candidates] { return candidates; });
    const ModalScriptScope user([&](QDialog& dialog) {
      FindControl<QRadioButton>(&dialog, 1060)->click();
      action(dialog);
      dialog.accept();
    });
    ASSERT_EQ(dlg.DoModal(), QDialog::Accepted);
    m_strAddress = dlg.GetServerAddress();
    m_strLogin = dlg.GetLogin();
    m_strPassword = dlg.GetPassword();
  }
  static void FindServer(QDialog& dialog) {
    QTest::mouseClick(FindControl<QPushButton>(&dialog, 1014), Qt::LeftButton);
  }
  static std::vector<std::string> Servers(const QDialog& dialog) {
    return testing_support::ListBoxEntries(&dialog, 1020);
  }
  static std::string AddressField(const QDialog& dialog) {
    return FindControl<QLineEdit>(&dialog, 1043)->text().toStdString();
  }

  std::string m_strAddress;
  std::string m_strLogin;
  std::string m_strPassword;
};

TEST_F(FindServerTest, ListsTheMachinesThatAnswerInTextOrderAndKeepsTheLogin) {
  // A second server on 127.0.0.2, on the same port as the scripted one.
  QTcpServer second;
  ASSERT_TRUE(second.listen(QHostAddress(QStringLiteral("127.0.0.2")), m_peer.GetPort()));
  Run({"127.0.0.3", "127.0.0.2", "127.0.0.1"}, [](QDialog& dialog) {
    // This typed address is replaced by the first entry found, while the login and password typed
    // here stay.
    FindControl<QLineEdit>(&dialog, 1043)->setText(QStringLiteral("10.0.0.7"));
    FindControl<QLineEdit>(&dialog, 1041)->setText(QStringLiteral("ann"));
    FindControl<QLineEdit>(&dialog, 1042)->setText(QStringLiteral("secret"));
    FindServer(dialog);
    EXPECT_EQ(Servers(dialog), (std::vector<std::string>{"127.0.0.1", "127.0.0.2"}));
    EXPECT_TRUE(FindControl(&dialog, 1020)->isEnabled());
    EXPECT_EQ(AddressField(dialog), "127.0.0.1");
    EXPECT_EQ(FindControl<CListBox>(&dialog, 1020)->GetCurSel(), 0);
    // The address field must follow a selection change made on the list itself.
    FindControl<CListBox>(&dialog, 1020)->SetCurSel(1);
    EXPECT_EQ(AddressField(dialog), "127.0.0.2");
  });
  EXPECT_EQ(m_strAddress, "127.0.0.2");
  EXPECT_EQ(m_strLogin, "ann");
  EXPECT_EQ(m_strPassword, "secret");
  const std::vector<std::string> lines = LogLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"Cannot find the application on 127.0.0.3",
                                      "Find the application on 127.0.0.2",
                                      "Find the application on 127.0.0.1"}));
}

TEST_F(FindServerTest, SaysSoWhenNoServerAnswersAndSearchesAfreshEachTime) {
  Run({"127.0.0.1"}, [](QDialog& dialog) {
    FindServer(dialog);
    FindServer(dialog);
    EXPECT_EQ(Servers(dialog), std::vector<std::string>{"127.0.0.1"}) << "listed once";
    // For the rest of the lambda, searches use a port that nothing answers on.
    const testing_support::PortOverride nobody(testing_support::DeadPort());
    FindControl<QLineEdit>(&dialog, 1043)->setText(QStringLiteral("10.0.0.7"));
    FindServer(dialog);
    EXPECT_EQ(Servers(dialog), std::vector<std::string>{"<Server not found>"});
    EXPECT_FALSE(FindControl(&dialog, 1020)->isEnabled());
    EXPECT_EQ(AddressField(dialog), "");
    FindControl<QRadioButton>(&dialog, 1093)->click();
  });
  EXPECT_EQ(m_strAddress, "127.0.0.1") << "this machine";
}

}  // namespace
}  // namespace velkor
