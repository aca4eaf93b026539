/*
 * Drives the dialog as a user would, through the control IDs, on a small data set of four cases in
 * two classes, and checks its bins, boundaries, labels, title and what the frame shows. Further
 * tests paint the histogram into a recording device on a sample data set and on large generated
 * ones, to check that no text is cut short or overlaps another, and that the list's class names
 * show whole. The last test checks that CHistogramInterface runs the dialog window-modally on the
 * data set it is given.
 */
#include "tallyra/histdlg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "gui/platform/controls.h"
#include "gui/platform/modal.h"
#include "gui/platform/qtgeometry.h"
#include "tallyra/histinfo.h"
#include "tallyra/histlistbox.h"
#include "tallyra/histograminterface.h"
#include "testing/chartrecording.h"
#include "testing/cuttexts.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"
#include "testing/dialogdriver.h"
#include "testing/largedata.h"
#include "testing/messageboxscript.h"
#include "testing/modalscript.h"

namespace tallyra {
namespace {

using testing_support::MakeData;

// Attributes: a note to ignore, a continuous x with 1, 2, 3 and an unknown,
// a discrete colour with an unknown, a continuous y known nowhere, and a
// continuous z whose known values are all 7.
class HistDlgTest : public testing::Test {
 protected:
  HistDlgTest() {
    // Showing the dialog opens it on the first attribute and computes it, so the data set must be
    // set before; the first test reads the result at once.
    m_dlg.SetData(m_pData.get(), &m_info);
    m_dlg.show();
  }

  void ChooseAttribute(int nAtt) {
    auto* pBox = FindControl<QComboBox>(&m_dlg, 2005);
    pBox->setCurrentIndex(nAtt);
    // setCurrentIndex alone raises no activated, so the signal is emitted as a user's choice would
    // emit it.
    emit pBox->activated(nAtt);
  }
  // Class c's count in each computed bin, in order.
  std::vector<int> Counts(int c) const {
    std::vector<int> counts;
    for (int k = 0; k < m_dlg.GetBinCount(); ++k) {
      counts.push_back(m_dlg.GetCount(c, k));
    }
    return counts;
  }
  QString Intervals() const { return FindControl<QLineEdit>(&m_dlg, 2007)->text(); }
  // The histogram as the frame shows it.
  QImage Frame() const { return FindControl<QFrame>(&m_dlg, 2020)->grab().toImage(); }
  // True if any pixel has exactly the colour.
  bool Shows(const QImage& image, COLORREF color) const {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (FromQColor(image.pixelColor(x, y)) == color) {
          return true;
        }
      }
    }
    return false;
  }

  // Classes yes and no, rows yes, no, yes, no: x's 1 and 3 are yes and 2 is no; attributes 0 to 4
  // are note, x, colour, y and z.
  std::unique_ptr<CData> m_pData = MakeData({"yes", "no"},
                                            {{"note", ATT_IGNORE, {"ignore"}},
                                             {"x", ATT_CONTINUOUS, {"continuous"}},
                                             {"colour", ATT_DISCRETE, {"red", "green", "blue"}},
                                             {"y", ATT_CONTINUOUS, {"continuous"}},
                                             {"z", ATT_CONTINUOUS, {"continuous"}}},
                                            {{"?", "1", "red", "?", "7", "yes"},
                                             {"?", "2", "blue", "?", "7", "no"},
                                             {"?", "3", "?", "?", "?", "yes"},
                                             {"?", "?", "blue", "?", "7", "no"}});
  CHistInfo m_info;
  // Gathers the texts of the message boxes raised while it lives; the interval test reads them.
  testing_support::MessageBoxScript m_boxes;
  // Declared last, so it is built after the data and draw settings it uses and destroyed before
  // them.
  CHistDlg m_dlg;
};

TEST_F(HistDlgTest, OpensOnAnAttributeWithoutBins) {
  // Attribute 0, note, isn't continuous and has no values, so no bins.
  EXPECT_EQ(m_dlg.GetBinCount(), 0);
  EXPECT_EQ(m_dlg.GetLargestCount(), 0);
  EXPECT_EQ(m_dlg.GetTitle(), "note, type: Discrete");
  EXPECT_EQ(Intervals(), QStringLiteral("10"));
  EXPECT_FALSE(FindControl(&m_dlg, 2007)->isEnabled());
  EXPECT_FALSE(FindControl(&m_dlg, 2004)->isEnabled());
  // Selecting all classes with no bins must still paint the frame.
  QTest::mouseClick(FindControl<QPushButton>(&m_dlg, 2016), Qt::LeftButton);
  EXPECT_FALSE(Frame().isNull());
}

TEST_F(HistDlgTest, CutsAContinuousAttributeIntoEqualIntervals) {
  // x opens with the default 10 bins.
  ChooseAttribute(1);
  EXPECT_TRUE(FindControl(&m_dlg, 2007)->isEnabled());
  ASSERT_EQ(m_dlg.GetBinCount(), 10);
  testing_support::TypeInto(&m_dlg, 2007, QStringLiteral("2"));
  ASSERT_EQ(m_dlg.GetBinCount(), 2);
  EXPECT_EQ(m_dlg.GetBoundaries(), (std::vector<double>{1, 2, 3}));
  EXPECT_EQ(m_dlg.GetLabels(), (std::vector<std::string>{"1.00", "2.00", "3.00"}));
  // A value on a boundary falls into the bin below it.
  EXPECT_EQ(Counts(0), (std::vector<int>{1, 1}));
  EXPECT_EQ(Counts(1), (std::vector<int>{1, 0}));
  EXPECT_EQ(m_dlg.GetLargestCount(), 1);
  // The mean of the known values: 6 / 3.
  EXPECT_EQ(m_dlg.GetTitle(), "x, type: Continuous, Min = 1.00, Max = 3.00, Mean = 2.00");
}

TEST_F(HistDlgTest, PutsEqualValuesIntoTheFirstBin) {
  // A width of 0 makes every boundary 7, so each known value stops at boundary 1 and lands in bin
  // 0; the third case's unknown is left out.
  ChooseAttribute(4);
  testing_support::TypeInto(&m_dlg, 2007, QStringLiteral("3"));
  EXPECT_EQ(m_dlg.GetLabels(), (std::vector<std::string>(4, "7.00")));
  EXPECT_EQ(Counts(0), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(Counts(1), (std::vector<int>{2, 0, 0}));
}

TEST_F(HistDlgTest, ShowsAnAttributeWithoutKnownValuesAsEmpty) {
  // y has no known value: empty labels, zero counts and a largest count of 0.
  ChooseAttribute(3);
  EXPECT_EQ(m_dlg.GetTitle(), "y, type: Continuous, no known values");
  EXPECT_EQ(m_dlg.GetLabels(), std::vector<std::string>(11));
  EXPECT_EQ(Counts(0), std::vector<int>(10));
  EXPECT_EQ(m_dlg.GetLargestCount(), 0);
  // Every bar lies flat on the axis.
  QTest::mouseClick(FindControl<QPushButton>(&m_dlg, 2016), Qt::LeftButton);
  EXPECT_FALSE(Shows(Frame(), m_info.GetClassColor(0)));
}

TEST_F(HistDlgTest, GivesADiscreteAttributeABinPerValue) {
  ChooseAttribute(1);
  // Five intervals typed for x stay in the disabled edit while colour is shown and are read back
  // on returning to x.
  testing_support::TypeInto(&m_dlg, 2007, QStringLiteral("5"));
  ChooseAttribute(2);
  EXPECT_FALSE(FindControl(&m_dlg, 2007)->isEnabled());
  ASSERT_EQ(m_dlg.GetBinCount(), 3);
  EXPECT_EQ(Intervals(), QStringLiteral("5"));
  // Label 0 is the unknown value's name; the bins follow red, green and blue.
  EXPECT_EQ(m_dlg.GetLabels(), (std::vector<std::string>{"?", "red", "green", "blue"}));
  // The unknown colour is not counted.
  EXPECT_EQ(Counts(0), (std::vector<int>{1, 0, 0}));
  // Both no cases are blue.
  EXPECT_EQ(Counts(1), (std::vector<int>{0, 0, 2}));
  EXPECT_EQ(m_dlg.GetTitle(), "colour, type: Discrete");
  ChooseAttribute(1);
  EXPECT_EQ(m_dlg.GetBinCount(), 5);
}

TEST_F(HistDlgTest, HoldsTheIntervalsWithinOneTo99) {
  ChooseAttribute(1);
  const struct {
    const char* pszTyped;
    const char* pszShown;
    int nBins;
  } cases[] = {{"150", "99", 99}, {"0", "1", 1}, {"12", "12", 12}};
  for (const auto& c : cases) {
    testing_support::TypeInto(&m_dlg, 2007, QString::fromUtf8(c.pszTyped));
    EXPECT_EQ(Intervals(), QString::fromUtf8(c.pszShown)) << c.pszTyped;
    EXPECT_EQ(m_dlg.GetBinCount(), c.nBins) << c.pszTyped;
  }
  // Clamping raises no message box.
  EXPECT_TRUE(m_boxes.GetTexts().empty());
  // The up key on the edit steps 12 to 13 through the spin.
  QTest::keyClick(FindControl<QLineEdit>(&m_dlg, 2007), Qt::Key_Up);
  EXPECT_EQ(m_dlg.GetBinCount(), 13);
  // A non-integer raises one message and leaves the 13 bins.
  FindControl<QLineEdit>(&m_dlg, 2007)->setText(QStringLiteral("x"));
  EXPECT_EQ(m_boxes.GetTexts(), std::vector<std::string>{"Please enter an integer."});
  EXPECT_EQ(m_dlg.GetBinCount(), 13);
}

TEST_F(HistDlgTest, PlotsTheSelectedClassesAsBarsOrLines) {
  ChooseAttribute(2);
  // With no class selected, no class colour shows.
  EXPECT_FALSE(Shows(Frame(), m_info.GetClassColor(1)));
  auto* pList = FindControl<CHistListBox>(&m_dlg, 2006);
  pList->item(1)->setSelected(true);
  EXPECT_TRUE(Shows(Frame(), m_info.GetClassColor(1)));
  EXPECT_FALSE(Shows(Frame(), m_info.GetClassColor(0)));
  // Switching to lines keeps the selected class drawn.
  QTest::mouseClick(FindControl<QRadioButton>(&m_dlg, 2013), Qt::LeftButton);
  EXPECT_TRUE(Shows(Frame(), m_info.GetClassColor(1)));
  QTest::mouseClick(FindControl<QPushButton>(&m_dlg, 2017), Qt::LeftButton);
  EXPECT_TRUE(pList->GetSelectedRows().empty());
  EXPECT_FALSE(Shows(Frame(), m_info.GetClassColor(1)));
}

// Every text of the histogram shows whole inside the frame or ends in an
// ellipsis, and none runs into another: the x labels skip as many places as
// the widest of them needs, and the y axis moves right for wide counts.
TEST(HistDlgTextsTest, FitTheFrameAndKeepApart) {
  const auto pCredit = testing_support::ReadSample("credit-g");
  // A million cases give counts in the hundred thousands, which widen the y labels, and amounts in
  // the millions for the x labels.
  const auto pLarge = testing_support::LargeData(
      testing_support::ClassNames(2),
      {{"purpose", ATT_DISCRETE, {"new car", "used car", "furniture/equipment", "radio/tv"}},
       {"amount", ATT_CONTINUOUS, {"continuous"}}},
      1000000);
  const struct {
    const char* pszCase;
    CData* pData;
    int nAtt;
    const char* pszIntervals;
    // 2014 is the Bar button's ID, 2013 the Line button's.
    int nGraphType;
  } cases[] = {
      {"credit-g purpose", pCredit.get(), 3, "10", 2014},
      {"credit-g credit history", pCredit.get(), 2, "10", 2013},
      {"credit-g credit amount", pCredit.get(), 4, "99", 2014},
      {"credit-g age", pCredit.get(), 12, "7", 2013},
      {"counts in the hundred thousands", pLarge.get(), 0, "10", 2014},
      {"amounts in the millions", pLarge.get(), 1, "10", 2014},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    CHistInfo info;
    CHistDlg dlg;
    dlg.SetData(c.pData, &info);
    dlg.show();
    auto* pBox = FindControl<QComboBox>(&dlg, 2005);
    pBox->setCurrentIndex(c.nAtt);
    emit pBox->activated(c.nAtt);
    // setText runs OnChangeIntervals, which recomputes with the count.
    FindControl<QLineEdit>(&dlg, 2007)->setText(QString::fromUtf8(c.pszIntervals));
    FindControl<QRadioButton>(&dlg, c.nGraphType)->click();
    // Selecting every class draws all of them.
    FindControl<QPushButton>(&dlg, 2016)->click();

    const QSize frame = FindControl<QFrame>(&dlg, 2020)->contentsRect().size();
    // Records the items Draw paints on a device the size of the frame's inner area; the clip
    // matches the one eventFilter sets.
    testing_support::RecordingPaintDevice device(frame.width(), frame.height());
    QPainter dc(&device);
    dc.setClipRect(0, 0, frame.width(), frame.height());
    dlg.Draw(dc, frame.width(), frame.height());
    dc.end();
    const auto texts = ItemsOf(device.GetItems(), testing_support::DrawnItem::Text);
    const auto xLabels = std::count_if(texts.begin(), texts.end(),
                                       [](const auto& text) { return text.textBox.top() >= 0; });
    // The label spacing must still leave at least one x label.
    EXPECT_GE(xLabels, 1);
    // No text cut short, and none running into another.
    EXPECT_THAT(testing_support::TextsCutShort(texts), testing::IsEmpty());
    EXPECT_THAT(testing_support::OverlappingTexts(texts), testing::IsEmpty());
  }
}

// No label of the dialog and no class name of its list shows a text cut
// short, whichever attribute is shown: credit-g, and seven long class names
// over long values.
TEST(HistDlgTextsTest, ControlsShowWholeOrEndInAnEllipsis) {
  const auto pCredit = testing_support::ReadSample("credit-g");
  const auto pSeven = testing_support::LargeData(testing_support::SevenClasses(),
                                                 testing_support::LongValueAttributes(), 7000);
  // The same checks on the sample and on seven long class names over long values.
  for (CData* pData : {pCredit.get(), pSeven.get()}) {
    CHistInfo info;
    CHistDlg dlg;
    dlg.SetData(pData, &info);
    dlg.show();
    // All classes are selected, so each attribute is drawn with every class.
    FindControl<QPushButton>(&dlg, 2016)->click();
    auto* pBox = FindControl<QComboBox>(&dlg, 2005);
    // Every attribute in turn, so each title and interval state is checked.
    for (int a = 0; a < pData->NumAttributes(); ++a) {
      SCOPED_TRACE(pData->m_ppszAttName[a]);
      pBox->setCurrentIndex(a);
      emit pBox->activated(a);
      EXPECT_THAT(testing_support::CutTexts(dlg), testing::IsEmpty());
    }
    // The list's rows are painted on its viewport; rendering it records each class name as drawn.
    QWidget* pRows = FindControl<CHistListBox>(&dlg, 2006)->viewport();
    testing_support::RecordingPaintDevice device(pRows->width(), pRows->height());
    pRows->render(&device);
    const auto names = ItemsOf(device.GetItems(), testing_support::DrawnItem::Text);
    EXPECT_FALSE(names.empty());
    EXPECT_THAT(testing_support::TextsCutShort(names), testing::IsEmpty());
  }
}

TEST(HistogramInterfaceTest, RunsTheDialogModallyOnTheDataSet) {
  const auto pData =
      MakeData({"a", "b"}, {{"x", ATT_CONTINUOUS, {"continuous"}}}, {{"1", "a"}, {"2", "b"}});
  QWidget mainWindow;
  // A shown main window for the dialog to be modal to; it is unset again before mainWindow goes
  // out of scope.
  SetMainWindow(&mainWindow);
  mainWindow.show();
  QString caption;
  std::string strTitle;
  Qt::WindowModality modality = Qt::NonModal;
  // Runs on the dialog while it is modal, recording its caption, its modality and the title of its
  // first attribute.
  const testing_support::ModalScriptScope script([&](QDialog& dialog) {
    caption = dialog.windowTitle();
    modality = dialog.windowModality();
    strTitle = static_cast<CHistDlg&>(dialog).GetTitle();
  });
  CHistogramInterface().InvokeHistogram(pData.get());
  SetMainWindow(nullptr);
  EXPECT_EQ(script.GetRuns(), 1);
  EXPECT_EQ(caption, QStringLiteral("Histogram Viewer"));
  EXPECT_EQ(modality, Qt::WindowModal);
  // x's known values are 1 and 2, so the mean is 1.5.
  EXPECT_EQ(strTitle, "x, type: Continuous, Min = 1.00, Max = 2.00, Mean = 1.50");
}

}  // namespace
}  // namespace tallyra
