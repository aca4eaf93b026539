#pragma once

#include <QDir>
#include <QImage>
#include <QString>

class QWidget;

// Writes the windows of one renderer as PNG files into the folder.
class Shooter {
 public:
  explicit Shooter(const QString& folder);

  void Save(const QImage& image, const char* pszName);
  // Runs what is posted first, so the widget shows its last state.
  void Save(QWidget& widget, const char* pszName);
  bool Failed() const { return m_bFailed; }

 private:
  QDir m_folder;
  bool m_bFailed = false;
};

// Each renderer's windows with sample data; the shared main calls it once
// with the folder ready and the application running.
void ShootAll(Shooter& shooter);
