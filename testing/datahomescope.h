#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

namespace testing_support {

// Makes a folder of the test's own the user's data folder (XDG_DATA_HOME)
// while it lives, so that what the program keeps there, such as the network
// classifier's trace file, stays out of the real one.
class DataHomeScope {
 public:
  DataHomeScope()
      : m_previous(qgetenv("XDG_DATA_HOME")),
        m_bWasSet(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
  }
  ~DataHomeScope() {
    if (m_bWasSet) {
      qputenv("XDG_DATA_HOME", m_previous);
    } else {
      qunsetenv("XDG_DATA_HOME");
    }
  }
  DataHomeScope(const DataHomeScope&) = delete;
  DataHomeScope& operator=(const DataHomeScope&) = delete;

  QString Path() const { return m_home.path(); }
  QString FilePath(const QString& name) const { return m_home.filePath(name); }

 private:
  QTemporaryDir m_home;
  QByteArray m_previous;
  bool m_bWasSet;
};

}  // namespace testing_support
