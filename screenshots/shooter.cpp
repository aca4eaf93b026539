// The main of every renderer: <renderer> <folder>.

#include "screenshots/shooter.h"

#include <QApplication>
#include <QWidget>
#include <clocale>
#include <cstdio>

#include "gui/platform/dialogunits.h"

Shooter::Shooter(const QString& folder) : m_folder(folder) {}

// A failed write is reported on stderr and marks the run failed, but later images are still
// written.
void Shooter::Save(const QImage& image, const char* pszName) {
  const QString path = m_folder.filePath(QString::fromUtf8(pszName) + QStringLiteral(".png"));
  if (!image.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
    m_bFailed = true;
  }
}

void Shooter::Save(QWidget& widget, const char* pszName) {
  QApplication::processEvents();
  Save(widget.grab().toImage(), pszName);
}

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The dialog font and the C locale for numbers and times are set before anything is drawn, so
  // numbers format the same on every machine.
  QApplication::setFont(DialogFont());
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  // Exit code 2 for wrong arguments or a folder that cannot be made, 1 if any image failed,
  // otherwise 0.
  if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  Shooter shooter(QString::fromLocal8Bit(argv[1]));
  ShootAll(shooter);
  return shooter.Failed() ? 1 : 0;
}
