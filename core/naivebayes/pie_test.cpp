/*
 * Tests of CPie laid out at (100, 100) with radius 32 under default drawing settings. The expected
 * numbers follow from those defaults: a pie depth of 40 at zoom 1, a selection margin of 6, 6
 * shadow steps, a label gap of 10, a title block of 24, and no bar height or bar gap. The tests
 * cover cumulative angles, layout rectangles, thickness, hit tests, rounding of slice ends,
 * shadows, copying, the exact archive bytes and the refusal of inconsistent archives.
 */
#include "core/naivebayes/pie.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/naivebayes/bayestesting.h"
#include "core/naivebayes/chartdata.h"
#include "core/naivebayes/drawinfo.h"
#include "testing/archivebytes.h"

namespace {

using testing_support::Bytes;
using testing_support::Hex;
using testing_support::LoadObject;
using testing_support::Patched;
using testing_support::StoreObject;
using testing_support::Text;
using testing_support::operator+;

// A pie of the given class counts (class index = position) at (100, 100)
// with radius 32 under default settings.
class PieTest : public testing::Test {
 protected:
  // Each call assigns a fresh pie over m_pie and lays it out again against the fixture's settings.
  CPie& MakePie(std::initializer_list<int> counts, int nPercent) {
    m_pie = bayes_test::PieOfCounts(counts, nPercent);
    m_pie.SetDrawInfo(&m_info);
    m_pie.Layout(100, 100, 32);
    return m_pie;
  }

  CDrawInfo m_info;
  CPie m_pie;
};

// The class with count 0 gets no slice, so two slices carry classes 0 and 2.
TEST_F(PieTest, StoresCumulativeAnglesOfItsSlices) {
  const CPie& pie = MakePie({1, 0, 3}, 40);
  ASSERT_EQ(pie.GetSliceCount(), 2);
  EXPECT_EQ(pie.GetAngle(0), 0);
  EXPECT_DOUBLE_EQ(pie.GetAngle(1), 1.57079632675);
  EXPECT_DOUBLE_EQ(pie.GetAngle(2), 6.283185307);
  EXPECT_LT(pie.GetAngle(2), 2 * M_PI);
  EXPECT_EQ(pie.GetSliceClass(1), 0);
  EXPECT_EQ(pie.GetSliceClass(2), 2);
}

// The bar is empty at the default settings, so the title starts 10 below the pie at row 135.
TEST_F(PieTest, LaysOutPieBarAndTitle) {
  const CPie& pie = MakePie({1, 3}, 100);
  EXPECT_EQ(pie.GetThickness(), 40);
  EXPECT_EQ(pie.GetCentre(), CPoint(100, 100));
  EXPECT_EQ(pie.GetRadius(), 32);
  EXPECT_EQ(pie.GetPieRect(), CRect(68, 74, 132, 125));
  EXPECT_EQ(pie.GetBarRect(), CRect(68, 125, 132, 125));
  EXPECT_EQ(pie.GetTitleRect(), CRect(68, 135, 132, 159));
  EXPECT_EQ(pie.GetTitleRegion(), CRect(68, 60, 132, 159));
  EXPECT_EQ(pie.GetBoundingRect(), CRect(62, 68, 138, 131));
}

// 40 * 1 / 100 = 0.4 floors to 0; at zoom 1.5 the depth is 60.
TEST_F(PieTest, ThicknessFollowsThePercentage) {
  EXPECT_EQ(MakePie({1}, 1).GetThickness(), 0);
  m_pie.Reset();
  m_info.m_dZoom = 1.5;
  EXPECT_EQ(MakePie({1}, 100).GetThickness(), 60);
}

// Point (100, 70) lies below the raised centre, so its angle falls in the last slice. (100, 150)
// lies beyond the radius but inside the title region (68, 60, 132, 159).
TEST_F(PieTest, HitTestsSlicesTitleAndOutside) {
  const CPie& pie = MakePie({1, 0, 3}, 100);
  struct Hit {
    int x;
    int y;
    int nResult;
  };
  // The raised top face is centred at (100, 60).
  const Hit hits[] = {
      {100, 60, 0},  // centre: angle 0, first slice
      {132, 60, 0},  // exactly on the radius
      {133, 60, CPie::kHitOutside},
      {110, 50, 0},                 // up and right: first quarter
      {80, 60, 2},                  // left: second slice
      {100, 70, 2},                 // below the centre: fourth quarter
      {100, 150, CPie::kHitTitle},  // on the title
      {100, 200, CPie::kHitOutside},
  };
  for (const Hit& hit : hits) {
    EXPECT_EQ(pie.HitTest(hit.x, hit.y), hit.nResult) << hit.x << ", " << hit.y;
  }
}

// With no cases the pie has no slices. A point 55 pixels below the centre lies beyond the radius
// once divided by the ratio, but it is still inside the title region.
TEST_F(PieTest, AValueWithoutCasesHitsAsEmptyPie) {
  const CPie& pie = MakePie({0, 0}, -1);
  EXPECT_EQ(pie.GetSliceCount(), 0);
  EXPECT_EQ(pie.HitTest(100, 100), CPie::kHitEmptyPie);
  EXPECT_EQ(pie.HitTest(100, 155), CPie::kHitTitle);
}

// Without Layout the radius is 0 and the title region empty, so (5, 5) is outside.
TEST(Pie, HitTestBeforeLayoutFindsNothing) {
  CDrawInfo info;
  CChartData chart("v");
  chart.AddSlice(CSliceData("c", 2, 0));
  CPie pie;
  pie.SetData(chart, 50);
  pie.SetDrawInfo(&info);
  EXPECT_EQ(pie.HitTest(5, 5), CPie::kHitOutside);
}

// The end of the full pie is rounded up from about -1 to -1 in the vertical, giving row 61. The
// front wall of the full pie runs from the left extreme, since the slice starts above pi.
TEST_F(PieTest, RoundsSliceEndsTowardsTheSlice) {
  const CPie& full = MakePie({5}, 100);
  CPoint ptStart;
  CPoint ptEnd;
  full.GetSliceEnds(1, ptStart, ptEnd);
  EXPECT_EQ(ptStart, CPoint(132, 60));
  // A full turn from angle 0 ends one pixel below its start.
  EXPECT_EQ(ptEnd, CPoint(132, 61));
  CPoint ptFrom;
  CPoint ptTo;
  ASSERT_TRUE(full.GetFrontWall(1, ptFrom, ptTo));
  EXPECT_EQ(ptFrom, CPoint(68, 60));
  EXPECT_EQ(ptTo, CPoint(132, 61));

  m_pie.Reset();
  const CPie& quarter = MakePie({1, 3}, 100);
  quarter.GetSliceEnds(1, ptStart, ptEnd);
  EXPECT_EQ(ptStart, CPoint(132, 60));
  EXPECT_EQ(ptEnd, CPoint(100, 35));
  EXPECT_FALSE(quarter.GetFrontWall(1, ptFrom, ptTo));
  // The last slice starts past the first quarter, so its end keeps the row of
  // the first slice's start.
  quarter.GetSliceEnds(2, ptStart, ptEnd);
  EXPECT_EQ(ptStart, CPoint(101, 34));
  EXPECT_EQ(ptEnd, CPoint(132, 60));
}

// Thicknesses 15, 10 and 0 fall in the three shadow bands. The rings step by (255 - 120) / 6 = 22.
TEST_F(PieTest, CastsAShadowByItsThickness) {
  struct ShadowCase {
    int nPercent;  // thickness 15, 10 and 0
    CRect rcShadow;
  };
  const ShadowCase cases[] = {
      {38, {65, 65, 141, 124}},
      {25, {67, 68, 137, 123}},
      {1, {68, 71, 134, 124}},
  };
  for (const ShadowCase& c : cases) {
    m_pie.Reset();
    EXPECT_EQ(MakePie({1}, c.nPercent).GetShadowRect(), c.rcShadow) << c.nPercent;
  }
  const int rings[] = {255, 233, 211, 189, 167, 145};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m_pie.GetShadowColor(i), RGB(rings[i], rings[i], rings[i]));
  }
}

// Once the title height is set to match, the copy archives byte for byte like its source, so every
// other archived field was taken over.
TEST_F(PieTest, CopiesAllButTheTitleHeight) {
  CPie& source = MakePie({2, 1}, 75);
  source.SetSelected(true);
  source.SetTitleHeight(24);
  CPie copy;
  copy.Copy(source);
  EXPECT_EQ(copy.GetTitleHeight(), 0);
  EXPECT_TRUE(copy.IsSelected());
  EXPECT_EQ(copy.GetDrawInfo(), &m_info);
  EXPECT_EQ(copy.GetTitleRegion(), source.GetTitleRegion());
  copy.SetTitleHeight(24);
  EXPECT_EQ(StoreObject(&copy), StoreObject(&source));
  EXPECT_TRUE(copy.SetSelected(false));
  copy.Reset();
  EXPECT_EQ(copy.GetSliceCount(), 0);
  EXPECT_EQ(copy.GetDrawInfo(), nullptr);
  EXPECT_EQ(copy.GetTitle(), "");
  EXPECT_TRUE(copy.GetPieRect().IsRectEmpty());
}

// An empty chart leaves one entry per array: the start with class 0, cosine of 0, and sine and
// angle 0. Each array therefore stores a count of 1.
TEST_F(PieTest, ArchivesItsFieldsInOrder) {
  CChartData chart("?");
  m_pie.SetData(chart, -1);
  m_pie.SetDrawInfo(&m_info);
  m_pie.Layout(100, 100, 32);
  m_pie.SetSelected(true);
  m_pie.SetTitleHeight(24);
  const Bytes expected = Hex("FFFF 0100 0400") + Text("CPie") +
                         Hex("64000000 64000000"                    // centre
                             "00000000"                             // slices
                             "44000000 7D000000 84000000 7D000000"  // bar
                             "FFFFFFFF 01 3F"                       // percentage, title
                             "44000000 4A000000 84000000 7D000000"  // pie
                             "20000000 01"                          // radius, selected
                             "44000000 87000000 84000000 9F000000"  // title
                             "18000000"                             // title height
                             "0100 00000000"                        // classes
                             "0100 000000000000F03F"                // cosines
                             "0100 0000000000000000"                // sines
                             "0100 0000000000000000");              // angles
  EXPECT_EQ(StoreObject(&m_pie), expected);
  const auto loaded = LoadObject<CPie>(expected);
  EXPECT_EQ(loaded->GetDrawInfo(), nullptr);
  EXPECT_EQ(loaded->GetTitleHeight(), 24);
  EXPECT_EQ(StoreObject(loaded.get()), expected);
}

// Each patch changes a single stored field. The negative class patches the top byte of entry 1 (2
// count bytes plus 4 for entry 0, plus 3), since entry 0 is not checked. The accepted shares must
// load and store back unchanged.
TEST_F(PieTest, RefusesInconsistentSlicesAndSharesOutsideAWhole) {
  MakePie({1, 2}, 30);
  const Bytes good = StoreObject(&m_pie);
  // Offsets into the bytes: 10 of class record, then the slice count at 18,
  // the percentage at 38 and the class array's count at
  // 10 + 8 + 4 + 16 + 4 + 6 + 16 + 4 + 1 + 16 + 4.
  const size_t nSlicesAt = 18;
  const size_t nPercentAt = 10 + 8 + 4 + 16;
  const size_t nClassesAt = 10 + 8 + 4 + 16 + 4 + 6 + 16 + 4 + 1 + 16 + 4;
  const struct {
    const char* pszWhat;
    Bytes bytes;
    bool bRefused;
  } cases[] = {
      {"more slices", Patched(good, nSlicesAt, "03"), true},
      {"a negative class", Patched(good, nClassesAt + 2 + 4 + 3, "FF"), true},
      {"truncated", Bytes(good.begin(), good.end() - 1), true},
      {"101 %", Patched(good, nPercentAt, "65000000"), true},
      {"2000000000 %", Patched(good, nPercentAt, "00943577"), true},
      {"-2 %", Patched(good, nPercentAt, "FEFFFFFF"), true},
      {"no share", Patched(good, nPercentAt, "FFFFFFFF"), false},
      {"0 %", Patched(good, nPercentAt, "00000000"), false},
      {"100 %", Patched(good, nPercentAt, "64000000"), false},
      {"as stored", good, false},
  };
  for (const auto& c : cases) {
    if (c.bRefused) {
      EXPECT_THROW(LoadObject<CPie>(c.bytes), CArchiveException) << c.pszWhat;
    } else {
      EXPECT_EQ(StoreObject(LoadObject<CPie>(c.bytes).get()), c.bytes) << c.pszWhat;
    }
  }
}

}  // namespace
