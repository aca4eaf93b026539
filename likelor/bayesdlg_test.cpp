/*
 * Drives the visualizer dialog through its controls and commands. The fixture trains an eight-case
 * model, gives it to the dialog and shows it, which sets up the chart, list and legend. Message
 * boxes and file dialogs are scripted: the test queues answers and paths before each command and
 * reads back what was shown or requested. Tests cover the panel texts, zoom sizes, the legend,
 * saving and opening view files, leaving no settings in the model, texts that are cut short, and
 * running the dialog modally through CLikelorInterface.
 */
#include "likelor/bayesdlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/parserinterface.h"
#include "gui/platform/controls.h"
#include "gui/platform/modal.h"
#include "likelor/bayeschart.h"
#include "likelor/classlistctrl.h"
#include "likelor/legenddlg.h"
#include "likelor/likelorinterface.h"
#include "testing/archivebytes.h"
#include "testing/chartrecording.h"
#include "testing/cuttexts.h"
#include "testing/databuilder.h"
#include "testing/filedialogscript.h"
#include "testing/largedata.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"
#include "testing/trainedmodels.h"

namespace likelor {
namespace {

using testing_support::Bytes;
using testing_support::FileDialogScriptScope;
using testing_support::MessageBoxScript;
using testing_support::StoreFields;

Bytes FileBytes(const std::string& strPath) {
  QFile file(QString::fromStdString(strPath));
  // A file that cannot be read gives empty bytes, which the tests take as "not written".
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QByteArray bytes = file.readAll();
  return Bytes(bytes.begin(), bytes.end());
}

// Every pie of the model, in slot order.
std::vector<CPie*> Pies(CBayesData& model) {
  std::vector<CPie*> pies;
  for (int a = 0; a < model.numAtt(); ++a) {
    for (int v = 0; v < model.numAttVal(a); ++v) {
      pies.push_back(model.getPie(a, v));
    }
  }
  return pies;
}

// Classes play, stay and wait over eight cases. Outlook: "?" 3 cases (stay 2,
// wait 1), sunny 3 (play 2, stay 1), overcast 2 (play 1, stay 1), rainy
// none. Windy: "?" 2, TRUE 4, FALSE 2.
class BayesDlgTest : public testing::Test {
 protected:
  // Members are built in declaration order, so the scripts and the folder exist before the dialog
  // and outlive it when torn down in reverse.
  BayesDlgTest() {
    CParserInterface parser(m_pData.get());
    m_model.train(&parser);
    m_dlg.SetData(&m_model);
    // Showing the dialog runs its initialisation; GetChart is null before this.
    m_dlg.show();
  }

  std::string Text(int nID) const { return GetControlText(FindControl(&m_dlg, nID)); }
  // The texts of the five panel fields.
  std::vector<std::string> Panel() const {
    // The attribute name, type and unknown count, then the value name and value count.
    return {Text(13124), Text(13125), Text(13126), Text(13127), Text(13128)};
  }
  std::vector<std::string> CountColumn() const {
    const auto* pList = FindControl<CClassListCtrl>(&m_dlg, 13123);
    std::vector<std::string> texts;
    for (int c = 0; c < pList->GetItemCount(); ++c) {
      texts.push_back(pList->GetItemText(c, 1));
    }
    return texts;
  }
  // Paints the chart, which lays the pies out, and clicks the window point.
  void ClickChart(CPoint point) {
    CBayesChart& chart = *m_dlg.GetChart();
    // Rendering lays the pies out so that their positions are current before the click.
    chart.Render();
    QTest::mouseClick(&chart, Qt::LeftButton, Qt::NoModifier, QPoint(point.x, point.y));
  }
  // Clicks the middle of the top face of a pie.
  void ClickPie(int nAtt, int nValue) {
    m_dlg.GetChart()->Render();
    const CPie& pie = *m_model.getPie(nAtt, nValue);
    ClickChart(CPoint(pie.GetCentre().x, pie.GetCentre().y - pie.GetThickness()));
  }
  void Command(int nID) { m_dlg.GetCommand(nID)->trigger(); }

  std::unique_ptr<CData> m_pData =
      testing_support::MakeData({"play", "stay", "wait"},
                                {{"outlook", ATT_DISCRETE, {"sunny", "overcast", "rainy"}},
                                 {"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                                {{"sunny", "TRUE", "play"},
                                 {"sunny", "?", "play"},
                                 {"overcast", "FALSE", "play"},
                                 {"?", "TRUE", "stay"},
                                 {"sunny", "FALSE", "stay"},
                                 {"?", "?", "stay"},
                                 {"?", "TRUE", "wait"},
                                 {"overcast", "TRUE", "stay"}});
  CBayesData m_model;
  MessageBoxScript m_boxes;
  FileDialogScriptScope m_files;
  QTemporaryDir m_folder;
  CBayesDlg m_dlg;
};

TEST_F(BayesDlgTest, DescribesTheValueLastClicked) {
  // SetupViews clears the panels, so a fresh dialog shows no selection and an empty count column.
  const std::vector<std::string> none = {"(None selected)", "", "", "(None selected)", ""};
  EXPECT_EQ(Panel(), none);
  EXPECT_EQ(CountColumn(), (std::vector<std::string>{"", "", ""}));
  EXPECT_EQ(m_dlg.GetDrawInfo()->m_dZoom, 1.0);

  const struct {
    int nAtt;
    int nValue;
    std::vector<std::string> panel;
    std::vector<std::string> counts;
  } cases[] = {
      {0,
       0,
       {"outlook", "Discrete", "3 (37.50 %)", "?", "3 (37.50 %)"},
       {"0 (0.0 %)", "2 (66.67 %)", "1 (33.33 %)"}},
      {0,
       1,
       {"outlook", "Discrete", "3 (37.50 %)", "sunny", "3 (37.50 %)"},
       {"2 (66.67 %)", "1 (33.33 %)", "0 (0.0 %)"}},
      {0,
       3,
       {"outlook", "Discrete", "3 (37.50 %)", "rainy", "0 (0.0 %)"},
       {"0 (0.0 %)", "0 (0.0 %)", "0 (0.0 %)"}},
      {1,
       1,
       {"windy", "Discrete", "2 (25.0 %)", "TRUE", "4 (50.0 %)"},
       {"1 (25.0 %)", "2 (50.0 %)", "1 (25.0 %)"}},
  };
  for (const auto& c : cases) {
    ClickPie(c.nAtt, c.nValue);
    EXPECT_EQ(Panel(), c.panel) << c.nAtt << ", " << c.nValue;
    EXPECT_EQ(CountColumn(), c.counts) << c.nAtt << ", " << c.nValue;
    EXPECT_EQ(m_dlg.GetChart()->GetSelectedPie(), m_model.getPie(c.nAtt, c.nValue));
    EXPECT_TRUE(m_model.getPie(c.nAtt, c.nValue)->IsSelected());
  }
  // Point (2, 2) hits no pie, so the chart clears the panels again.
  ClickChart(CPoint(2, 2));
  EXPECT_EQ(Panel(), none);
  EXPECT_EQ(CountColumn(), (std::vector<std::string>{"", "", ""}));
}

TEST_F(BayesDlgTest, NamesContinuousAttributes) {
  const auto split = testing_support::SplitSample("credit-g", 3);
  const auto pModel = testing_support::LearnBayes(*split.train, *split.test);
  // Attribute 1 of credit-g is continuous, which the small fixture model lacks.
  ASSERT_TRUE(pModel->isContinuous(1));
  m_dlg.UpdateSelection(1, 1, pModel.get());
  EXPECT_EQ(Text(13124), pModel->attName(1));
  EXPECT_EQ(Text(13125), "Continuous");
  EXPECT_EQ(Text(13127), pModel->valueName(1, 1));
}

TEST_F(BayesDlgTest, ZoomSetsTheContentSize) {
  const struct {
    int nCommand;
    CSize size;
  } cases[] = {
      // 3 L + 4 P - G across, 3 T + 2 H down.
      {CBayesDlg::kZoom50, CSize(30 + 4 * 39 - 7, 15 + 2 * 87)},
      {CBayesDlg::kZoom150, CSize(90 + 4 * 118 - 22, 45 + 2 * 262)},
      {CBayesDlg::kZoom100, CSize(60 + 4 * 79 - 15, 30 + 2 * 175)},
  };
  // Ending at 100 % checks that zooming back restores 60 + 316 - 15 = 361 by 30 + 350 = 380, the
  // size the chart test expects.
  for (const auto& c : cases) {
    Command(c.nCommand);
    EXPECT_EQ(m_dlg.GetChart()->GetTotalSize(), c.size) << c.nCommand;
  }
}

TEST_F(BayesDlgTest, ShowsOneTopmostLegend) {
  // SetupViews creates the legend hidden.
  EXPECT_FALSE(m_dlg.GetLegend()->isVisible());
  Command(CBayesDlg::kShowLegend);
  // Triggering the command twice still leaves exactly one legend.
  Command(CBayesDlg::kShowLegend);
  const auto legends = m_dlg.findChildren<CLegendDlg*>();
  ASSERT_EQ(legends.size(), 1);
  EXPECT_TRUE(legends.front()->isVisible());
  EXPECT_TRUE(legends.front()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(legends.front()->windowTitle(), QStringLiteral("Legend"));
  // With 3 classes, 5 + 45 + 35 = 85.
  EXPECT_EQ(legends.front()->size().height(), 5 + 15 * 3 + 35);
}

TEST_F(BayesDlgTest, SavesToTheChosenPathOrAppendsTheExtension) {
  const std::string strFolder = m_folder.path().toStdString() + "/";
  const struct {
    const char* pszChosen;
    const char* pszWritten;
  } cases[] = {
      {"plain", "plain.nbf"},
      {"view.nbf", "view.nbf"},
      {"view.nbf.old", "view.nbf.old"},
      {"view.txt", "view.txt.nbf"},
  };
  for (const auto& c : cases) {
    m_files.Queue(strFolder + c.pszChosen);
    Command(CBayesDlg::kSaveView);
    EXPECT_FALSE(FileBytes(strFolder + c.pszWritten).empty()) << c.pszChosen;
  }
  EXPECT_FALSE(QFile::exists(m_folder.filePath("plain")));
  EXPECT_FALSE(QFile::exists(m_folder.filePath("view.txt")));
  EXPECT_TRUE(m_boxes.GetTexts().empty());
  // A folder that does not exist makes the write fail with a message, not a crash.
  m_files.Queue(strFolder + "missing/view.nbf");
  Command(CBayesDlg::kSaveView);
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Couldn't create the file!"});
  ASSERT_FALSE(m_files.GetRequests().empty());
  EXPECT_EQ(m_files.GetRequests().front().mode, FileDialogMode::Save);
}

TEST_F(BayesDlgTest, AsksBeforeReplacingAFileItNamedItself) {
  const std::string strPath = m_folder.filePath("view.nbf").toStdString();
  QFile existing(QString::fromStdString(strPath));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.write("old");
  existing.close();

  // The dialog asks here because it appended ".nbf" itself. No leaves the old bytes in place.
  m_boxes.Queue(MessageAnswer::No);
  m_files.Queue(m_folder.filePath("view").toStdString());
  Command(CBayesDlg::kSaveView);
  ASSERT_EQ(m_boxes.GetShown().size(), 1u);
  EXPECT_EQ(m_boxes.GetShown()[0].buttons, MessageButtons::YesNoCancel);
  EXPECT_EQ(FileBytes(strPath), testing_support::Text("old"));

  m_boxes.Queue(MessageAnswer::Yes);
  m_files.Queue(m_folder.filePath("view").toStdString());
  Command(CBayesDlg::kSaveView);
  const Bytes written = FileBytes(strPath);
  // The file starts with the model's stored fields and continues with more after them.
  const Bytes model = StoreFields(m_model);
  ASSERT_GT(written.size(), model.size());
  EXPECT_TRUE(std::equal(model.begin(), model.end(), written.begin()));
  EXPECT_NE(FileBytes(strPath), testing_support::Text("old"));

  // A name chosen with its extension is the user's own choice.
  m_files.Queue(strPath);
  Command(CBayesDlg::kSaveView);
  // The count stays at two: no new question is asked when the chosen name already ends in ".nbf".
  EXPECT_EQ(m_boxes.GetShown().size(), 2u);
}

TEST_F(BayesDlgTest, OpensAViewFileIntoAModelOfItsOwn) {
  // The saved view holds pie (0, 1) selected at zoom 75 %.
  ClickPie(0, 1);
  Command(CBayesDlg::kZoom75);
  const std::string strPath = m_folder.filePath("view.nbf").toStdString();
  m_files.Queue(strPath);
  Command(CBayesDlg::kSaveView);
  const Bytes saved = FileBytes(strPath);
  ASSERT_FALSE(saved.empty());

  // Marks a different pie in the given model, to tell it apart from the one opened.
  ClickPie(1, 2);
  const Bytes given = StoreFields(m_model);
  m_files.Queue(strPath);
  Command(CBayesDlg::kOpenView);
  EXPECT_TRUE(m_boxes.GetTexts().empty());
  CBayesData* pShown = m_dlg.GetData();
  ASSERT_NE(pShown, &m_model);
  EXPECT_TRUE(pShown->getPie(0, 1)->IsSelected());
  EXPECT_FALSE(pShown->getPie(1, 2)->IsSelected());
  // The model given keeps its bytes and forgets the settings that went.
  EXPECT_EQ(StoreFields(m_model), given);
  for (CPie* pPie : Pies(m_model)) {
    EXPECT_EQ(pPie->GetDrawInfo(), nullptr);
  }
  for (CPie* pPie : Pies(*pShown)) {
    EXPECT_EQ(pPie->GetDrawInfo(), m_dlg.GetDrawInfo());
  }
  EXPECT_EQ(Panel()[0], "(None selected)");
  // SetupViews resets the zoom to 100 % after opening, whatever the file held.
  EXPECT_EQ(m_dlg.GetDrawInfo()->m_dZoom, 1.0);

  // What was opened saves to the same bytes, zoom aside.
  const std::string strAgain = m_folder.filePath("again.nbf").toStdString();
  // The settings saved include the zoom, so it is set back to 75 % before comparing bytes.
  Command(CBayesDlg::kZoom75);
  m_files.Queue(strAgain);
  Command(CBayesDlg::kSaveView);
  EXPECT_EQ(FileBytes(strAgain), saved);
}

TEST_F(BayesDlgTest, RefusesABadViewFileAndKeepsWhatItShows) {
  ClickPie(0, 2);
  const std::string strPath = m_folder.filePath("view.nbf").toStdString();
  m_files.Queue(strPath);
  Command(CBayesDlg::kSaveView);
  const Bytes saved = FileBytes(strPath);
  QFile file(QString::fromStdString(strPath));
  // Half a file makes loading fail with an archive error.
  ASSERT_TRUE(file.resize(static_cast<qint64>(saved.size() / 2)));

  const Bytes given = StoreFields(m_model);
  CBayesChart* pChart = m_dlg.GetChart();
  m_files.Queue(strPath);
  Command(CBayesDlg::kOpenView);
  m_files.Queue(m_folder.filePath("missing.nbf").toStdString());
  Command(CBayesDlg::kOpenView);
  ASSERT_EQ(m_boxes.GetTexts().size(), 2u);
  EXPECT_EQ(m_boxes.GetTexts()[0].rfind("Archive error: ", 0), 0u) << m_boxes.GetTexts()[0];
  EXPECT_NE(m_boxes.GetTexts()[1].find("missing.nbf"), std::string::npos);
  // After two failed opens, the given model, chart and settings are all still in place.
  EXPECT_EQ(StoreFields(m_model), given);
  EXPECT_EQ(m_dlg.GetData(), &m_model);
  EXPECT_EQ(m_dlg.GetChart(), pChart);
  EXPECT_EQ(m_model.getPie(0, 2)->GetDrawInfo(), m_dlg.GetDrawInfo());
  EXPECT_EQ(Text(13127), "overcast");
}

TEST_F(BayesDlgTest, ReportsWhenThereIsNoModelToSave) {
  // This dialog is never shown, so it has no model or settings; the save stops before any file
  // dialog.
  CBayesDlg empty;
  empty.GetCommand(CBayesDlg::kSaveView)->trigger();
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"ERROR: There is no data"});
  EXPECT_TRUE(m_files.GetRequests().empty());
}

TEST_F(BayesDlgTest, LeavesTheSelectionButNoSettingsInTheModel) {
  ClickPie(1, 0);
  const CRect rcPie = m_model.getPie(1, 0)->GetPieRect();
  // Closing does not destroy the first dialog. The second dialog's destructor at the end of the
  // block clears the pointers to its settings.
  m_dlg.close();
  {
    CBayesDlg other;
    other.SetData(&m_model);
    other.show();
  }
  for (CPie* pPie : Pies(m_model)) {
    EXPECT_EQ(pPie->GetDrawInfo(), nullptr);
  }
  EXPECT_TRUE(m_model.getPie(1, 0)->IsSelected());
  // The selection mark and pie layouts stay in the model after the dialogs are gone.
  EXPECT_EQ(m_model.getPie(1, 0)->GetPieRect(), rcPie);
}

// With more classes than the list shows, its columns share the width that the
// vertical scroll bar leaves, so no horizontal one comes of it; a count too
// wide for its column ends in an ellipsis.
TEST(BayesDlgClassListTest, ManyClassesShareTheWidthBesideTheScrollBar) {
  // 60 classes are more rows than the list shows, which forces a vertical scroll bar.
  const auto pData = testing_support::LargeData(testing_support::ClassNames(60),
                                                testing_support::LongValueAttributes(), 6000);
  const auto pModel = testing_support::LearnBayes(*pData, *pData);
  CBayesDlg dlg;
  dlg.SetData(pModel.get());
  dlg.show();
  dlg.UpdateSelection(0, 1, pModel.get());
  QApplication::processEvents();
  auto* pList = FindControl<CClassListCtrl>(&dlg, 13123);
  EXPECT_GT(pList->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(pList->horizontalScrollBar()->maximum(), 0);
  const int nWidth = pList->viewport()->width();
  EXPECT_EQ(pList->GetColumnWidth(0), static_cast<int>(nWidth * 0.66));
  EXPECT_EQ(pList->GetColumnWidth(1), static_cast<int>(nWidth * 0.33));

  testing_support::RecordingPaintDevice device(nWidth, pList->viewport()->height());
  pList->viewport()->render(&device);
  const auto texts = ItemsOf(device.GetItems(), testing_support::DrawnItem::Text);
  EXPECT_THAT(testing_support::TextsCutShort(texts), testing::IsEmpty());
  EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const auto& text) {
    // U+2026 is the ellipsis character.
    return text.text.endsWith(QChar(0x2026));
  })) << "a cut count";
}

// A model counted from the data set.
std::unique_ptr<CBayesData> CountBayes(CData& data) {
  // Trains on the whole data set, unlike LearnBayes, which takes separate train and test sets.
  auto pModel = std::make_unique<CBayesData>();
  CParserInterface parser(&data);
  pModel->train(&parser);
  return pModel;
}

// No label or heading of the dialog shows a text cut short, with credit-g,
// with 60 classes of long names and counts in the millions, and with a value
// that all of tens of millions of cases hold, whichever pie is selected.
TEST(BayesDlgTextsTest, ShowWholeOrEndInAnEllipsis) {
  const auto credit = testing_support::SplitSample("credit-g", 3);
  const auto pCredit = testing_support::LearnBayes(*credit.train, *credit.test);
  auto attributes = testing_support::LongValueAttributes();
  // Only discrete attributes are kept; one with a long name is added to test the name field's
  // ellipsis.
  std::erase_if(attributes, [](const auto& attribute) { return attribute.kind != ATT_DISCRETE; });
  attributes.push_back({"foreign_worker_with_a_long_attribute_name", ATT_DISCRETE, {"yes", "no"}});
  const auto pMany =
      CountBayes(*testing_support::LargeData(testing_support::ClassNames(60), attributes, 2400000));
  // 12345678 cases all hold "yes", so the counts run to eight digits.
  const auto pAll = CountBayes(*testing_support::LargeData(
      {"good", "bad"}, {{"foreign_worker", ATT_DISCRETE, {"yes"}}}, 12345678));
  const struct {
    const char* pszModel;
    CBayesData* pModel;
  } models[] = {{"credit-g", pCredit.get()},
                {"60 classes, millions of cases", pMany.get()},
                {"counts of eight digits", pAll.get()}};
  for (const auto& model : models) {
    CBayesDlg dlg;
    dlg.SetData(model.pModel);
    dlg.show();
    for (int a = 0; a < model.pModel->numAtt(); ++a) {
      for (int v = 0; v < model.pModel->numAttVal(a); ++v) {
        SCOPED_TRACE(testing::Message() << model.pszModel << ", pie " << a << ", " << v);
        dlg.UpdateSelection(a, v, model.pModel);
        EXPECT_THAT(testing_support::CutTexts(dlg), testing::IsEmpty());
      }
    }
  }
}

TEST(LikelorInterfaceTest, RunsTheDialogModallyOnTheModel) {
  const auto split = testing_support::SplitSample("credit-g", 3);
  const auto pModel = testing_support::LearnBayes(*split.train, *split.test);
  QWidget mainWindow;
  SetMainWindow(&mainWindow);
  mainWindow.show();
  QString caption;
  Qt::WindowModality modality = Qt::NonModal;
  QWidget* pOwner = nullptr;
  {
    // The script runs inside the modal call, records how the dialog was shown, and closes it
    // through its command.
    const testing_support::ModalScriptScope script([&](QDialog& dialog) {
      caption = dialog.windowTitle();
      modality = dialog.windowModality();
      pOwner = dialog.parentWidget();
      auto& dlg = static_cast<CBayesDlg&>(dialog);
      dlg.GetChart()->Render();
      dlg.GetCommand(CBayesDlg::kCloseVisualizer)->trigger();
    });
    CLikelorInterface().InvokeVisualizer(pModel.get());
    EXPECT_EQ(script.GetRuns(), 1);
  }
  SetMainWindow(nullptr);
  EXPECT_EQ(caption, QStringLiteral("Naive Bayes Visualizer"));
  EXPECT_EQ(modality, Qt::WindowModal);
  EXPECT_EQ(pOwner, &mainWindow);
  for (CPie* pPie : Pies(*pModel)) {
    EXPECT_EQ(pPie->GetDrawInfo(), nullptr);
  }
  // Layout done at zoom 1.0 stays in the model after the dialog ends; 32 is the same radius offset
  // the chart test uses.
  EXPECT_EQ(pModel->getPie(0, 1)->GetRadius(), 32);
}

}  // namespace
}  // namespace likelor
