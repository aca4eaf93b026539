// The workbench's windows with sample data.

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <string>

#include "client/aroptdlg.h"
#include "client/attinfotestpage.h"
#include "client/attinfotrainpage.h"
#include "client/attlistbox.h"
#include "client/classificationpage.h"
#include "client/classpage.h"
#include "client/clientclasses.h"
#include "client/dtoptdlg.h"
#include "client/logindlg.h"
#include "client/nboptdlg.h"
#include "client/nnoptdlg.h"
#include "client/velkordlg.h"
#include "core/data/data.h"
#include "core/models/tcontour.h"
#include "gui/platform/controls.h"
#include "gui/platform/modal.h"
#include "gui/platform/propertysheet.h"
#include "screenshots/shooter.h"
#include "testing/datasets.h"
#include "testing/mouseinput.h"

namespace {

// Copies the weather data set into the folder, its cases also as test cases.
bool CopyWeather(const QDir& folder) {
  const QString source = QStringLiteral(VELKOR_SAMPLE_DATA "/weather");
  return QFile::copy(source + ".names", folder.filePath("weather.names")) &&
         QFile::copy(source + ".data", folder.filePath("weather.data")) &&
         QFile::copy(source + ".data", folder.filePath("weather.test"));
}

void ShootMainDialog(Shooter& shooter, const QDir& data) {
  velkor::CVelkorDlg dlg;
  SetMainWindow(&dlg);
  dlg.show();
  // The open-files dialog is answered as a user would.
  SetModalScript([&data](QDialog& dialog) {
    FindControl<QLineEdit>(&dialog, 1003)->setText(data.filePath("weather.names"));
    FindControl<QLineEdit>(&dialog, 1004)->setText(data.filePath("weather.data"));
    FindControl<QLineEdit>(&dialog, 1005)->setText(data.filePath("weather.test"));
    dialog.accept();
  });
  dlg.OnLoadTrainingData();
  SetModalScript(nullptr);
  dlg.AddRawTreeResult(std::make_unique<CTContour>());
  auto pPruned = std::make_unique<CTContour>();
  pPruned->m_nTrainErrors = 2;
  dlg.AddPrunedTreeResult(std::move(pPruned));
  shooter.Save(dlg, "velkordlg");

  auto* pSheet = dlg.findChild<CPropertySheet*>();
  pSheet->SetActivePage(1);
  auto* pList = FindControl<velkor::CAttListBox>(dlg.GetMinePage(), 1071);
  pList->GetItem(0)->m_strValue = "sunny";
  pList->GetItem(1)->m_strValue = "75";
  shooter.Save(dlg, "velkordlg_mine_data");

  velkor::CLoginDlg login(&dlg);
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
  bayes.m_nMethod = 1;
  bayes.show();
  shooter.Save(bayes, "options_naive_bayes");
  velkor::CAROptDlg rules;
  rules.show();
  FindControl<QLineEdit>(&rules, 1062)->setText(QStringLiteral("1.5"));
  rules.accept();  // refused: the message line shows why
  shooter.Save(rules, "options_association_rules");
}

void ShootDistributionPages(Shooter& shooter, const CData& soybean, const CData& weather) {
  velkor::CClassPage classes;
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
  list.viewport()->grab();  // places the divider
  // A click on the windy row opens its editor.
  testing_support::SendClick(*list.viewport(), QPoint(list.GetDivider() + 20, 70));
  shooter.Save(list, "value_entry_list");
}

}  // namespace

void ShootAll(Shooter& shooter) {
  velkor::RegisterClientClasses();
  const QTemporaryDir data;
  if (!data.isValid() || !CopyWeather(QDir(data.path()))) {
    std::fprintf(stderr, "cannot copy the weather data set\n");
    return;
  }
  const auto soybean = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/soybean");
  const auto weather = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/weather");
  ShootMainDialog(shooter, QDir(data.path()));
  ShootCreditRecords(shooter);
  ShootOptionDialogs(shooter);
  ShootDistributionPages(shooter, *soybean, *weather);
  ShootValueEntry(shooter, *weather);
}
