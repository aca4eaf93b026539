#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/velkordlg.h"
#include "testing/filedialogscript.h"
#include "testing/messageboxscript.h"
#include "testing/scriptedpeer.h"

class QAction;
class QWidget;

namespace testing_support {

// Runs the event loop until the condition holds; false after five seconds.
bool WaitUntil(const std::function<bool()>& condition);
// Runs what was posted, deferred deletions included.
void ProcessEvents();

// Points connections at another port while it lives.
class PortOverride {
 public:
  explicit PortOverride(uint16_t nPort);
  ~PortOverride();
  PortOverride(const PortOverride&) = delete;
  PortOverride& operator=(const PortOverride&) = delete;

 private:
  uint16_t m_nPrevious;
};

// A port on 127.0.0.1 where nothing listens.
uint16_t DeadPort();

// The entries of the list box with the id inside the scope, in order.
std::vector<std::string> ListBoxEntries(const QWidget* pScope, int nID);

// The main dialog on the (offscreen) screen, connecting to a scripted peer,
// with the weather data set (its cases also serve as test cases) in a
// folder of its own, and scripts at the message boxes and file dialogs.
class DialogFixture : public testing::Test {
 protected:
  DialogFixture();
  ~DialogFixture() override;

  // A file of the weather data set in the fixture's folder: ".names",
  // ".data" or ".test".
  std::string WeatherPath(const char* pszExtension) const;
  // A path in the fixture's folder.
  std::string FolderPath(const std::string& strName) const;
  // Reads the weather data set as the load command does.
  void LoadWeather();
  // Connects through the connection dialog: to this machine (waiting until
  // the connection is made and the peer has accepted it, or connecting has
  // failed), or to another one with a login (without waiting).
  void ConnectLocally();
  void ConnectWithLogin(const std::string& strLogin, const std::string& strPassword);
  // Waits until the peer has read this many messages.
  bool WaitForMessages(size_t nCount);

  // The log lines without their time stamps.
  std::vector<std::string> LogLines() const;
  std::string ControlText(int nID) const;
  QWidget* Control(int nID) const;
  std::vector<std::string> ListEntries(int nID) const;
  QAction* Command(int nID) const;

  ScriptedPeer m_peer;
  PortOverride m_port{m_peer.GetPort()};
  MessageBoxScript m_boxes;
  FileDialogScriptScope m_files;
  QTemporaryDir m_folder;
  std::unique_ptr<velkor::CVelkorDlg> m_pDlg;
};

}  // namespace testing_support
