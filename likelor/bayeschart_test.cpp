/*
 * Tests the pie chart on a model trained in the fixture from three cases, covering layout,
 * selection by click, scrolling, an untrained model and title fitting on larger models. Member
 * initialisers build m_pData before the constructor body trains m_model from it, so every test
 * starts with pies. Create initialises the chart, creates its window and renders it, and the
 * render lays the pies out. TopOf and the expected positions read those pies, so the tests that
 * click call Create first.
 */
#include "likelor/bayeschart.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/parserinterface.h"
#include "testing/chartrecording.h"
#include "testing/databuilder.h"
#include "testing/largedata.h"
#include "testing/trainedmodels.h"

namespace likelor {
namespace {

using testing_support::DrawnItem;

// A chart of two attributes: colour with 4 value slots, size with 3.
class BayesChartTest : public testing::Test {
 protected:
  BayesChartTest() {
    CParserInterface parser(m_pData.get());
    m_model.train(&parser);
  }
  void Create(int nWidth, int nHeight) {
    m_chart.Init(nWidth, nHeight, &m_model, &m_settings, nullptr);
    // 243 is the same id the dialog gives its chart.
    m_chart.Create(CRect(0, 0, nWidth, nHeight), &m_parent, 243);
    // Rendering lays the pies out; without it, their centres and rectangles are not yet placed for
    // TopOf and the clicks.
    m_chart.Render();
  }
  // The window point of the middle of a pie's top face.
  CPoint TopOf(int nAtt, int nValue) {
    const CPie& pie = *m_model.getPie(nAtt, nValue);
    // The top face lies one thickness above the centre, so this point hits the pie itself and not
    // the region beside it.
    return CPoint(pie.GetCentre().x, pie.GetCentre().y - pie.GetThickness());
  }

  // Slot 0 of each attribute holds the unknown "?" value, so colour's three named values make 4
  // slots and size's two make 3. Blue, in slot 3, has no cases.
  std::unique_ptr<CData> m_pData = testing_support::MakeData(
      {"yes", "no"},
      {{"colour", ATT_DISCRETE, {"red", "green", "blue"}}, {"size", ATT_DISCRETE, {"S", "L"}}},
      {{"red", "S", "yes"}, {"green", "L", "no"}, {"?", "S", "no"}});
  CBayesData m_model;
  CDrawInfo m_settings;
  QWidget m_parent;
  CBayesChart m_chart;
};

TEST_F(BayesChartTest, PlacesRowsAndPiesBySettings) {
  Create(600, 500);
  // At zoom 1.0 the content is 20 + 4 * 79 + ... wide, and two rows of 175 fit well inside 600 by
  // 500.
  EXPECT_EQ(m_chart.GetRowHeight(), 175);
  EXPECT_EQ(m_chart.GetColumnPitch(), 79);
  // Row 1 starts at 10 + 175; its pies' centre line lies 10 + 17 + 50 + 32 below.
  EXPECT_EQ(m_model.getPie(1, 2)->GetCentre(), CPoint(20 + 32 + 2 * 79, 185 + 109));
  // Laying out hands each pie a pointer to the chart's settings, not a copy of them.
  for (CPie* pPie : {m_model.getPie(0, 0), m_model.getPie(1, 2)}) {
    EXPECT_EQ(pPie->GetDrawInfo(), &m_settings);
  }
  // The 361 by 380 content fits the 600 by 500 window, so neither bar appears.
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Horizontal));
  EXPECT_FALSE(m_chart.HasScrollBar(Qt::Vertical));
}

TEST_F(BayesChartTest, SelectsWhatAClickHits) {
  Create(600, 500);
  const CPie* pRed = m_model.getPie(0, 1);
  const struct {
    const char* pszWhere;
    CPoint point;
    const CPie* pSelected;
  } clicks[] = {
      {"a pie", TopOf(0, 1), pRed},
      {"the same pie again", TopOf(0, 1), pRed},
      {"left of the first column", CPoint(5, 100), nullptr},
      {"a pie without cases", TopOf(0, 3), m_model.getPie(0, 3)},
      {"beyond the row's last slot", CPoint(TopOf(1, 2).x + 79, TopOf(1, 2).y), nullptr},
      {"a pie's title", CPoint(TopOf(0, 2).x, m_model.getPie(0, 2)->GetTitleRect().top + 2),
       m_model.getPie(0, 2)},
      {"its cell beside the pie", CPoint(TopOf(0, 1).x + 37, TopOf(0, 1).y - 40), nullptr},
      {"below the last row", CPoint(TopOf(1, 0).x, 3 * 175), nullptr},
  };
  // Each click replaces the previous outcome: a hit moves the mark to the new pie, and a miss
  // clears it.
  for (const auto& click : clicks) {
    m_chart.OnLButtonDown(click.point);
    EXPECT_EQ(m_chart.GetSelectedPie(), click.pSelected) << click.pszWhere;
    int nMarked = 0;
    for (int a = 0; a < m_model.numAtt(); ++a) {
      for (int v = 0; v < m_model.numAttVal(a); ++v) {
        nMarked += m_model.getPie(a, v)->IsSelected() ? 1 : 0;
      }
    }
    // At most one pie in the whole model carries the mark at any time.
    EXPECT_EQ(nMarked, click.pSelected != nullptr ? 1 : 0) << click.pszWhere;
  }
}

TEST_F(BayesChartTest, MovesOnAMarkTheModelKept) {
  // The mark set before the chart exists lives in the model, and Create picks it up as the
  // selection.
  m_model.getPie(1, 0)->SetSelected(true);
  Create(600, 500);
  EXPECT_EQ(m_chart.GetSelectedPie(), m_model.getPie(1, 0));
  m_chart.OnLButtonDown(TopOf(0, 1));
  EXPECT_FALSE(m_model.getPie(1, 0)->IsSelected());
  EXPECT_TRUE(m_model.getPie(0, 1)->IsSelected());
}

TEST_F(BayesChartTest, ScrollsContentLargerThanTheWindow) {
  // The content is 361 by 380.
  Create(200, 300);
  ASSERT_TRUE(m_chart.HasScrollBar(Qt::Horizontal));
  ASSERT_TRUE(m_chart.HasScrollBar(Qt::Vertical));
  // A line step moves by one pixel.
  m_chart.Scroll(Qt::Vertical, ScrollCode::LineDown);
  EXPECT_EQ(m_chart.GetScrollPosition(), CPoint(0, 1));
  // A page step to the right stops at the last position, 361 - 200 = 161.
  m_chart.Scroll(Qt::Horizontal, ScrollCode::PageRight);
  EXPECT_EQ(m_chart.GetScrollPosition(), CPoint(161, 1));
  m_chart.ScrollToAttribute(1);
  // Row 1 on top, beyond the last position the bar offers, until the next step.
  EXPECT_EQ(m_chart.GetScrollPosition(), CPoint(0, 185));
  // The next step clamps back to the last vertical position the bar offers, 380 - 300 = 80, and
  // the horizontal position stays 0.
  m_chart.Scroll(Qt::Vertical, ScrollCode::LineDown);
  EXPECT_EQ(m_chart.GetScrollPosition(), CPoint(0, 80));
}

TEST_F(BayesChartTest, PaintsNothingOfAnUntrainedModel) {
  // A model that was never trained has no pies. Painting leaves the window white, and clicks and
  // zoom changes leave the settings untouched.
  CBayesData empty;
  m_chart.Init(200, 150, &empty, &m_settings, nullptr);
  m_chart.Create(CRect(0, 0, 200, 150), &m_parent, 243);
  const QImage image = m_chart.Render();
  EXPECT_EQ(image.pixelColor(100, 75), QColor(Qt::white));
  m_chart.OnLButtonDown(CPoint(50, 50));
  m_chart.SetZoom(1.5);
  EXPECT_EQ(m_settings.m_dZoom, 1.0);
}

// Every pie title shows whole in its column, or as much of it as fits ending
// in an ellipsis, at every zoom; a line that does not fit below the pie is
// left out, and no title runs into another.
TEST(BayesChartTitlesTest, FitTheirColumnsOrEndInAnEllipsisAtEveryZoom) {
  const auto credit = testing_support::SplitSample("credit-g", 3);
  const auto pCredit = testing_support::LearnBayes(*credit.train, *credit.test);
  // 60 classes and long value names over 6000 cases test titles that are far too long for their
  // columns.
  const auto pLarge = testing_support::LargeData(testing_support::ClassNames(60),
                                                 testing_support::LongValueAttributes(), 6000);
  const auto pMany = testing_support::LearnBayes(*pLarge, *pLarge);
  const struct {
    const char* pszModel;
    CBayesData* pModel;
  } models[] = {{"credit-g", pCredit.get()}, {"60 classes, long values", pMany.get()}};
  for (const auto& model : models) {
    for (const double dZoom : {0.5, 0.75, 1.0, 1.25, 1.5}) {
      SCOPED_TRACE(testing::Message() << model.pszModel << " at zoom " << dZoom);
      QWidget parent;
      CDrawInfo settings;
      settings.m_dZoom = dZoom;
      testing_support::DrawProbe<CBayesChart> chart;
      // A window as large as the content, so that nothing lies outside it.
      chart.Init(100, 100, model.pModel, &settings, nullptr);
      const CSize content = chart.GetContentSize();
      chart.Init(content.cx, content.cy, model.pModel, &settings, nullptr);
      chart.Create(CRect(0, 0, content.cx, content.cy), &parent, 243);
      // Only the text drawing calls are kept, to check each title against its column and against
      // the others.
      const auto texts = ItemsOf(testing_support::RecordChart(chart), DrawnItem::Text);
      ASSERT_FALSE(texts.empty());
      EXPECT_THAT(testing_support::TextsCutShort(texts), testing::IsEmpty());
      EXPECT_THAT(testing_support::OverlappingTexts(texts), testing::IsEmpty());
    }
  }
}

}  // namespace
}  // namespace likelor
