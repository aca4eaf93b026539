#pragma once

#include <string>

#include "gui/platform/dialog.h"

class CListBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class CVelkorDlg;

// Asks where the mining server runs: on this machine, or on another machine
// given by its address, with a login name and a password. The fields are
// returned as typed; the password edit masks its characters.
class CLoginDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CLoginDlg(CVelkorDlg* pOwner);

  // 0 the server runs on this machine, 1 on another machine.
  int GetMode() const { return m_nMode; }
  // "127.0.0.1" in mode 0, else the address typed.
  std::string GetServerAddress() const;
  std::string GetLogin() const { return m_strLogin; }
  std::string GetPassword() const { return m_strPassword; }

  void OnLocalServer();
  void OnRemoteServer();

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  // The address, the server list with its search and the login are usable
  // in mode 1 only.
  void EnableRemoteControls();

  CVelkorDlg* m_pOwner;
  std::string m_strServerAddress;
  std::string m_strLogin;
  std::string m_strPassword;
  CListBox* m_listServer = nullptr;
  int m_nMode = 0;
  QLineEdit* m_editLogin = nullptr;
  QLineEdit* m_editPassword = nullptr;
  QLabel* m_staticServerIP = nullptr;
  QLineEdit* m_editServerAddress = nullptr;
  QLabel* m_staticAvailable = nullptr;
  QPushButton* m_btnFindServer = nullptr;
  QLabel* m_staticLogin = nullptr;
  QLabel* m_staticPassword = nullptr;
};

}  // namespace velkor
