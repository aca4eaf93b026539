// Renders the main dialog with the weather data set loaded and two results
// listed into a PNG file for people to look at: client_screenshots <folder>.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <clocale>
#include <cstdio>
#include <memory>

#include "client/clientclasses.h"
#include "client/velkordlg.h"
#include "core/models/tcontour.h"
#include "gui/platform/controls.h"
#include "gui/platform/modal.h"

namespace {

// Copies the weather data set into the folder, its cases also as test cases.
bool CopyWeather(const QDir& folder) {
  const QString source = QStringLiteral(VELKOR_SAMPLE_DATA "/weather");
  return QFile::copy(source + ".names", folder.filePath("weather.names")) &&
         QFile::copy(source + ".data", folder.filePath("weather.data")) &&
         QFile::copy(source + ".data", folder.filePath("weather.test"));
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::setlocale(LC_NUMERIC, "C");
  std::setlocale(LC_TIME, "C");
  velkor::RegisterClientClasses();
  const QTemporaryDir data;
  if (argc != 2 || !QDir().mkpath(QString::fromLocal8Bit(argv[1])) || !data.isValid() ||
      !CopyWeather(QDir(data.path()))) {
    std::fprintf(stderr, "usage: client_screenshots <folder>\n");
    return 2;
  }

  velkor::CVelkorDlg dlg;
  SetMainWindow(&dlg);
  dlg.show();
  // The open-files dialog is answered as a user would.
  SetModalScript([&data](QDialog& dialog) {
    const QDir folder(data.path());
    FindControl<QLineEdit>(&dialog, 1003)->setText(folder.filePath("weather.names"));
    FindControl<QLineEdit>(&dialog, 1004)->setText(folder.filePath("weather.data"));
    FindControl<QLineEdit>(&dialog, 1005)->setText(folder.filePath("weather.test"));
    dialog.accept();
  });
  dlg.OnLoadTrainingData();
  SetModalScript(nullptr);
  dlg.AddRawTreeResult(std::make_unique<CTContour>());
  dlg.AddPrunedTreeResult(std::make_unique<CTContour>());
  QApplication::processEvents();

  const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("velkordlg.png");
  if (!dlg.grab().toImage().save(path)) {
    std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
    return 1;
  }
  return 0;
}
