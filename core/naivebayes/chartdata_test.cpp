/*
 * Tests that a chart drops empty slices, returns the rest in order with their totals, clears back
 * to empty, and asserts on an unset slice or an index out of range.
 */
#include "core/naivebayes/chartdata.h"

#include <gtest/gtest.h>

#include "testing/assertions.h"

namespace {

TEST(ChartData, KeepsOnlySlicesWithCases) {
  CChartData chart("red");
  chart.AddSlice(CSliceData("yes", 12, 0));
  chart.AddSlice(CSliceData("no", 0, 1));
  chart.AddSlice(CSliceData("maybe", 3, 2));
  EXPECT_EQ(chart.GetTitle(), "red");
  // The zero-count slice is gone, so slice 1 is "maybe" even though its class index stays 2.
  ASSERT_EQ(chart.GetCount(), 2);
  EXPECT_EQ(chart.GetTotal(), 15);
  const CSliceData slice = chart.GetSlice(1);
  EXPECT_EQ(slice.GetName(), "maybe");
  EXPECT_EQ(slice.GetCountText(), "3");
  EXPECT_EQ(slice.GetIndex(), 2);
  EXPECT_EQ(chart.GetSlice(0).GetCountText(), "12");
  chart.Clear();
  EXPECT_EQ(chart.GetTitle(), "");
  EXPECT_EQ(chart.GetCount(), 0);
  EXPECT_EQ(chart.GetTotal(), 0);
}

TEST(ChartData, AssertsOnAnUnsetSliceOrIndex) {
  // Skipped when assertions are off, because the expected throws come from them.
  SKIP_WITHOUT_ASSERTIONS();
  const CSliceData unset;
  EXPECT_THROW(unset.GetCount(), std::logic_error);
  const CChartData chart;
  EXPECT_THROW(chart.GetSlice(0), std::logic_error);
}

}  // namespace
