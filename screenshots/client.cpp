// The workbench's windows with sample data.

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "client/aroptdlg.h"
#include "client/attinfotestpage.h"
#include "client/attinfotrainpage.h"
#include "client/attlistbox.h"
#include "client/classificationpage.h"
#include "client/classpage.h"
#include "client/clientclasses.h"
#include "client/dtoptdlg.h"
#include "client/logindlg.h"
#include "client/minedata.h"
#include "client/nboptdlg.h"
#include "client/nnoptdlg.h"
#include "client/openfiledlg.h"
#include "client/recordspage.h"
#include "client/trprgdlg.h"
#include "client/velkordlg.h"
#include "core/data/data.h"
#include "core/models/tcontour.h"
#include "gui/platform/controls.h"
#include "gui/platform/modal.h"
#include "gui/platform/propertysheet.h"
#include "screenshots/shooter.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/mouseinput.h"
#include "testing/sheetfinder.h"

namespace {

// Copies the weather data set into the folder, its cases also as test cases.
bool CopyWeather(const QDir& folder) {
  // The && chain stops at the first copy that fails and returns false, and QFile::copy does not
  // overwrite an existing file, so the folder has to start empty, as the fresh temporary folder in
  // ShootAll does.
  const QString source = QStringLiteral(VELKOR_SAMPLE_DATA "/weather");
  return QFile::copy(source + ".names", folder.filePath("weather.names")) &&
         QFile::copy(source + ".data", folder.filePath("weather.data")) &&
         QFile::copy(source + ".data", folder.filePath("weather.test"));
}

// Loads the copied weather files through the dialog's own load command, adds a raw and a pruned
// tree result, then saves the main window, its mining tab with two values set, the filled-in
// connection dialog and the main window while connecting.
void ShootMainDialog(Shooter& shooter, const QDir& data) {
  velkor::CVelkorDlg dlg;
  // Each scene that builds its own CVelkorDlg registers it here and clears it with nullptr at its
  // end, pairing the two calls the same way.
  SetMainWindow(&dlg);
  dlg.show();
  // The open-files dialog is answered as a user would.
  SetModalScript([&data](QDialog& dialog) {
    // The names, data and test paths go into the three line edits before accept(), so the load
    // command reads exactly the copied files.
    FindControl<QLineEdit>(&dialog, 1003)->setText(data.filePath("weather.names"));
    FindControl<QLineEdit>(&dialog, 1004)->setText(data.filePath("weather.data"));
    FindControl<QLineEdit>(&dialog, 1005)->setText(data.filePath("weather.test"));
    dialog.accept();
  });
  dlg.OnLoadTrainingData();
  // The script is installed only around OnLoadTrainingData; resetting it keeps any later modal
  // dialog from being answered with these paths.
  SetModalScript(nullptr);
  dlg.AddRawTreeResult(std::make_unique<CTContour>());
  // The raw tree stays default-constructed; only the pruned tree's training errors are set, to 2.
  auto pPruned = std::make_unique<CTContour>();
  pPruned->m_nTrainErrors = 2;
  dlg.AddPrunedTreeResult(std::move(pPruned));
  shooter.Save(dlg, "velkordlg");

  auto* pSheet = dlg.findChild<CPropertySheet*>();
  // The second tab is made active before the attribute list is looked up on the mine page; rows 0
  // and 1 get their strings written straight into the items.
  pSheet->SetActivePage(1);
  auto* pList = FindControl<velkor::CAttListBox>(dlg.GetMinePage(), 1071);
  pList->GetItem(0)->m_strValue = "sunny";
  pList->GetItem(1)->m_strValue = "75";
  shooter.Save(dlg, "velkordlg_mine_data");

  velkor::CLoginDlg login(&dlg);
  // The login dialog is shown with show() rather than run modally, so its fields can be set
  // directly without a script, and it is hidden again before the connecting state is saved.
  login.show();
  FindControl<QRadioButton>(&login, 1060)->click();
  FindControl<QLineEdit>(&login, 1043)->setText(QStringLiteral("192.0.2.15"));
  FindControl<QLineEdit>(&login, 1041)->setText(QStringLiteral("analyst"));
  FindControl<QLineEdit>(&login, 1042)->setText(QStringLiteral("secret"));
  shooter.Save(login, "connection_dialog");
  login.hide();
  dlg.ShowConnecting("192.0.2.15");
  shooter.Save(dlg, "velkordlg_connecting");
  SetMainWindow(nullptr);
}

// The credit data set, whose names hold underscores, in the "Records" tab.
void ShootCreditRecords(Shooter& shooter) {
  velkor::CVelkorDlg dlg;
  SetMainWindow(&dlg);
  dlg.show();
  SetModalScript([](QDialog& dialog) {
    // Same loading path as ShootMainDialog but straight from the sample folder, with credit-g's
    // data file given as both the training and the test file.
    const QString stem = QStringLiteral(VELKOR_SAMPLE_DATA "/credit-g");
    FindControl<QLineEdit>(&dialog, 1003)->setText(stem + ".names");
    FindControl<QLineEdit>(&dialog, 1004)->setText(stem + ".data");
    FindControl<QLineEdit>(&dialog, 1005)->setText(stem + ".data");
    dialog.accept();
  });
  dlg.OnLoadTrainingData();
  SetModalScript(nullptr);
  shooter.Save(dlg, "velkordlg_credit");
  SetMainWindow(nullptr);
}

void ShootOptionDialogs(Shooter& shooter) {
  velkor::CDTOptDlg tree;
  tree.show();
  shooter.Save(tree, "options_decision_tree");
  velkor::CNNOptDlg network;
  network.show();
  shooter.Save(network, "options_neural_network");
  velkor::CNBOptDlg bayes;
  // Only the naive Bayes dialog gets a member changed before it is shown; the other option dialogs
  // are saved as constructed.
  bayes.m_nMethod = 1;
  bayes.show();
  shooter.Save(bayes, "options_naive_bayes");
  velkor::CAROptDlg rules;
  rules.show();
  // The value has to be in the field before accept() so that the refused accept leaves the dialog
  // open for the save.
  FindControl<QLineEdit>(&rules, 1062)->setText(QStringLiteral("1.5"));
  rules.accept();  // refused: the message line shows why
  shooter.Save(rules, "options_association_rules");
}

void ShootDistributionPages(Shooter& shooter, const CData& soybean, const CData& weather) {
  // The pages are declared before their sheets, so each sheet is destroyed before the pages it
  // holds; each sheet gets its pages before Create().
  velkor::CClassPage classes;
  // The class page takes its info from the soybean set and its data from the weather set.
  classes.SetInfo(soybean);
  classes.SetData(weather);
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
  // The title is the fixed string whatever attribute indices the two pages were given: 0 for the
  // training page, 3 for the test page.
  CPropertySheet attribute("outlook");
  attribute.AddPage(&train);
  attribute.AddPage(&test);
  attribute.Create();
  shooter.Save(attribute, "attribute_information");
}

void ShootValueEntry(Shooter& shooter, const CData& weather) {
  velkor::CAttListBox list;
  list.SetData(&weather);
  list.resize(300, 120);
  list.show();
  list.GetItem(0)->m_strValue = "overcast";
  list.GetItem(2)->m_strValue = "70";
  // This grab must come before GetDivider is read; the click then lands 20 pixels right of the
  // divider, at y 70 in the viewport.
  list.viewport()->grab();  // places the divider
  // A click on the windy row opens its editor.
  testing_support::SendClick(*list.viewport(), QPoint(list.GetDivider() + 20, 70));
  shooter.Save(list, "value_entry_list");
}

// Takes the sets into the dialog's session as reading the files of the title
// does, and leaves out of mining the attributes from index nLeftOut on.
void TakeData(velkor::CVelkorDlg& dlg, std::unique_ptr<CData> pTrain, std::unique_ptr<CData> pTest,
              const std::string& strTitle, int nLeftOut) {
  velkor::CMineData& session = *dlg.GetMineData();
  // NewData takes ownership of both sets; the three file names below are only stored, and no file
  // at these paths is read.
  session.NewData(std::move(pTrain), std::move(pTest));
  const std::string strStem = "/home/analyst/mining/data sets/" + strTitle;
  session.m_strNamesFile = strStem + ".names";
  session.m_strDataFile = strStem + ".data";
  session.m_strTestFile = strStem + ".test";
  // InitSelection runs first so SetSelected can clear attributes from nLeftOut on; when nLeftOut
  // is at or past NumAttributes() the loop does not run, and for the wide set 20000 clears every
  // index from 20000 up.
  session.InitSelection();
  for (int nAtt = nLeftOut; nAtt < session.GetTrain()->NumAttributes(); ++nAtt) {
    session.SetSelected(nAtt, 0);
  }
  dlg.Refresh(true);
  // A pruned tree that misses one test case in seven.
  auto pTree = std::make_unique<CTContour>();
  pTree->SetUnseen(1);
  // Integer division: a test set of 1,200,000 cases gives 171428 errors, one of 60 gives 8.
  pTree->m_nTestErrors = session.GetTest()->NumItems() / 7;
  dlg.AddPrunedTreeResult(std::move(pTree));
}

// The main dialog and the windows it opens on millions of cases of 60
// long-named classes with credit-g's longest value names, connected to a
// server of a long name.
void ShootLargeData(Shooter& shooter) {
  auto attributes = testing_support::LongValueAttributes();
  // nLeftOut is passed as the full attribute count, this appended attribute included, so none is
  // left out of mining.
  attributes.push_back({"foreign_worker_with_a_long_attribute_name", ATT_DISCRETE, {"yes", "no"}});
  const auto classes = testing_support::ClassNames(60);
  velkor::CVelkorDlg dlg;
  SetMainWindow(&dlg);
  dlg.show();
  TakeData(dlg, testing_support::LargeData(classes, attributes, 2400000),
           testing_support::LargeData(classes, attributes, 1200000),
           "german_credit_with_the_longest_value_names", static_cast<int>(attributes.size()));
  dlg.SetStatus(true, "mining-server.analytics-department.example.org");
  shooter.Save(dlg, "velkordlg_large");

  dlg.findChild<CPropertySheet*>()->SetActivePage(1);
  auto* pList = FindControl<velkor::CAttListBox>(dlg.GetMinePage(), 1071);
  pList->GetItem(0)->m_strValue = "no checking";
  pList->GetItem(1)->m_strValue = "furniture/equipment";
  pList->GetItem(2)->m_strValue = "12000000";
  pList->GetItem(3)->m_strValue = "no known savings";
  shooter.Save(dlg, "velkordlg_large_mine_data");

  // The button opens a sheet titled "Records"; if none is found the two class-distribution images
  // are skipped, and the combo box on its first page is set to entry 1 before the second save.
  FindControl<QPushButton>(dlg.GetRecordsPage(), 1018)->click();
  const std::vector<CPropertySheet*> sheets = testing_support::OpenSheets("Records");
  CPropertySheet* pClasses = sheets.empty() ? nullptr : sheets.front();
  if (pClasses != nullptr) {
    shooter.Save(*pClasses, "class_distribution_large");
    FindControl<QComboBox>(pClasses->GetPage(0), 1001)->setCurrentIndex(1);
    shooter.Save(*pClasses, "class_distribution_large_test");
  }

  const CData& train = *dlg.GetMineData()->GetTrain();
  velkor::CAttInfoTrainPage trainPage;
  velkor::CAttInfoTestPage testPage;
  // Both pages show attribute 1, one over the session's training set and one over its test set,
  // and the sheet takes that attribute's name from the training set.
  trainPage.SetAttribute(1);
  trainPage.SetData(train);
  testPage.SetAttribute(1);
  testPage.SetData(*dlg.GetMineData()->GetTest());
  CPropertySheet attribute(train.m_ppszAttName[1]);
  attribute.AddPage(&trainPage);
  attribute.AddPage(&testPage);
  attribute.Create();
  shooter.Save(attribute, "attribute_information_large");
  SetMainWindow(nullptr);
}

// The "Records" tab of a data set of 30,000 attributes, a third of them left
// out of mining.
void ShootWideData(Shooter& shooter) {
  const auto attributes = testing_support::ManyAttributes(30000);
  const auto classes = testing_support::ClassNames(60);
  velkor::CVelkorDlg dlg;
  SetMainWindow(&dlg);
  dlg.show();
  // Only 120 training and 60 test cases, so the size comes from the attribute count rather than
  // the cases.
  TakeData(dlg, testing_support::LargeData(classes, attributes, 120),
           testing_support::LargeData(classes, attributes, 60), "wide", 20000);
  // The attribute list lays its thirty thousand rows out over more than one
  // pass of events.
  for (int nPass = 0; nPass < 3; ++nPass) {
    QApplication::processEvents();
  }
  shooter.Save(dlg, "velkordlg_wide");
  SetMainWindow(nullptr);
}

// The open-files dialog with long paths, and the progress dialog with its
// longest text.
void ShootSmallDialogs(Shooter& shooter) {
  velkor::COpenFileDlg files;
  const std::string strStem =
      "/home/analyst/mining/data sets/german_credit_with_the_longest_value_names";
  // The three paths are set on the members before show().
  files.m_strNamesPath = strStem + ".names";
  files.m_strDataPath = strStem + ".data";
  files.m_strTestPath = strStem + ".test";
  files.show();
  shooter.Save(files, "open_files");
  velkor::CTrPrgDlg progress;
  progress.show();
  // Three direct OnTimer calls advance the dialog as three timer ticks would, without waiting on a
  // real timer.
  for (int nTick = 0; nTick < 3; ++nTick) {
    progress.OnTimer(0);
  }
  shooter.Save(progress, "progress");
}

}  // namespace

void ShootAll(Shooter& shooter) {
  // The client classes are registered before any client window is built.
  velkor::RegisterClientClasses();
  // The temporary folder lives until ShootAll returns, after every scene; if it cannot be made or
  // a copy fails, no scene runs.
  const QTemporaryDir data;
  if (!data.isValid() || !CopyWeather(QDir(data.path()))) {
    std::fprintf(stderr, "cannot copy the weather data set\n");
    return;
  }
  // These two sets are read once and shared by the page scenes, while ShootMainDialog loads the
  // copied files through the dialog instead.
  const auto soybean = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/soybean");
  const auto weather = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/weather");
  ShootMainDialog(shooter, QDir(data.path()));
  ShootCreditRecords(shooter);
  ShootOptionDialogs(shooter);
  ShootDistributionPages(shooter, *soybean, *weather);
  ShootValueEntry(shooter, *weather);
  ShootLargeData(shooter);
  ShootWideData(shooter);
  ShootSmallDialogs(shooter);
}
