// Renders the workbench's own windows with sample data into PNG files for
// people to look at: client_screenshots <data folder> <output folder>.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <clocale>
#include <cstdio>
#include <memory>
#include <string>

#include "client/aroptdlg.h"
#include "client/attinfotestpage.h"
#include "client/attinfotrainpage.h"
#include "client/attlistbox.h"
#include "client/classpage.h"
#include "client/dtoptdlg.h"
#include "client/nboptdlg.h"
#include "client/nnoptdlg.h"
#include "core/data/data.h"
#include "core/data/textreading.h"
#include "gui/platform/controls.h"
#include "gui/platform/propertysheet.h"

namespace {

// Builds the workbench's option dialogs, distribution pages and value list with sample data sets
// read from the data folder. It puts some of them into a chosen state and saves an image of each
// into the output folder through one Shooter. main reads both samples before any window is built,
// since the pages are given them. Each Shoot function then creates, shows and saves its windows in
// turn. Shooter remembers whether any image failed to save, and that decides the exit status,
// while the later images are still attempted.
class Shooter {
 public:
  explicit Shooter(const QString& folder) : m_folder(folder) {}

  // Lets pending events run first, so the widget is laid out and painted before grab(). A failed
  // save is reported on stderr and remembered, but it does not stop later shots.
  void Save(QWidget& widget, const char* pszName) {
    QApplication::processEvents();
    const QString path = m_folder.filePath(QString::fromUtf8(pszName) + QStringLiteral(".png"));
    if (!widget.grab().toImage().save(path)) {
      std::fprintf(stderr, "cannot write %s\n", path.toUtf8().constData());
      m_bFailed = true;
    }
  }
  bool Failed() const { return m_bFailed; }

 private:
  QDir m_folder;
  bool m_bFailed = false;
};

// A sample data set of the data folder: its names file with a data file.
std::unique_ptr<CData> ReadSample(const QString& folder, const char* pszName, const char* pszExt) {
  // Reads <folder>/<name>.names together with <folder>/<name><ext>, for example data/weather.names
  // and data/weather.data.
  auto data = std::make_unique<CData>();
  CTextReading reading;
  const std::string strBase = QDir(folder).filePath(QString::fromUtf8(pszName)).toStdString();
  reading.m_strNamesPath = strBase + ".names";
  reading.m_strDataPath = strBase + pszExt;
  reading.Read(data.get());
  return data;
}

void ShootOptionDialogs(Shooter& shooter) {
  velkor::CDTOptDlg tree;
  tree.show();
  shooter.Save(tree, "options_decision_tree");
  velkor::CNNOptDlg network;
  network.show();
  shooter.Save(network, "options_neural_network");
  velkor::CNBOptDlg bayes;
  bayes.m_nMethod = 1;
  bayes.show();
  shooter.Save(bayes, "options_naive_bayes");
  velkor::CAROptDlg rules;
  rules.show();
  FindControl<QLineEdit>(&rules, 1062)->setText(QStringLiteral("1.5"));
  rules.accept();  // refused: shows the message line
  shooter.Save(rules, "options_association_rules");
}

void ShootDistributionPages(Shooter& shooter, const CData& soybean, const CData& weather) {
  velkor::CClassPage classes;
  classes.SetInfo(soybean);
  classes.SetData(weather);
  // The class page is shown inside a one-page property sheet titled "Records"; Create builds the
  // sheet's window before it is grabbed.
  CPropertySheet records("Records");
  records.AddPage(&classes);
  records.Create();
  shooter.Save(records, "class_distribution");

  velkor::CAttInfoTrainPage train;
  velkor::CAttInfoTestPage test;
  train.SetAttribute(0);
  train.SetData(weather);
  test.SetAttribute(3);
  test.SetData(weather);
  CPropertySheet attribute("windy");
  attribute.AddPage(&train);
  attribute.AddPage(&test);
  attribute.Create();
  shooter.Save(attribute, "attribute_information");
}

void ShootValueEntry(Shooter& shooter, const CData& weather) {
  velkor::CAttListBox list;
  list.SetData(&weather);
  // The fixed size gives the rows known positions, so the y of 70 used below falls on the row it
  // is meant for.
  list.resize(300, 120);
  list.show();
  // Values are put straight into the first and third items, so those rows show entered text in the
  // shot.
  list.GetItem(0)->m_strValue = "overcast";
  list.GetItem(2)->m_strValue = "70";
  // grab() makes the list lay itself out before GetDivider is read.
  list.viewport()->grab();                          // places the divider
  const QPointF point(list.GetDivider() + 20, 70);  // the humidity row's value
  const QPointF global = list.viewport()->mapToGlobal(point);
  // A press and a release at the same point, sent straight to the viewport, act as a click on that
  // row's value before the shot is taken.
  QMouseEvent press(QEvent::MouseButtonPress, point, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, point, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &press);
  QApplication::sendEvent(list.viewport(), &release);
  shooter.Save(list, "value_entry_list");
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // On Unix, QApplication sets the C library locale from the environment; LC_NUMERIC is put back
  // to "C" so numbers are read and written with a decimal point whatever the user's locale.
  std::setlocale(LC_NUMERIC, "C");
  // The exit status is 2 for wrong usage, 1 if any image could not be written, and 0 otherwise.
  if (argc != 3) {
    std::fprintf(stderr, "usage: client_screenshots <data folder> <output folder>\n");
    return 2;
  }
  const QString dataFolder = QString::fromLocal8Bit(argv[1]);
  const QString folder = QString::fromLocal8Bit(argv[2]);
  // Creates the output folder and any missing parents; if that fails, each Save reports its own
  // error.
  QDir().mkpath(folder);
  Shooter shooter(folder);
  const auto soybean = ReadSample(dataFolder, "soybean", ".data");
  const auto weather = ReadSample(dataFolder, "weather", ".data");
  ShootOptionDialogs(shooter);
  ShootDistributionPages(shooter, *soybean, *weather);
  ShootValueEntry(shooter, *weather);
  return shooter.Failed() ? 1 : 0;
}
