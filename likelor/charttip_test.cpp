/*
 * Checks the tip's text, box height and placement against a 400 × 300 client area with default
 * drawing settings.
 */
#include "likelor/charttip.h"

#include <gtest/gtest.h>

#include "core/naivebayes/drawinfo.h"

namespace likelor {
namespace {

TEST(ChartTip, WritesTheSharesOfAValueAndAClass) {
  const CDrawInfo settings;
  CChartTip tip;
  EXPECT_TRUE(tip.GetBox().IsRectEmpty());
  tip.ShowCount(settings, CPoint(10, 10), CRect(0, 0, 400, 300), 12.5, 5);
  EXPECT_EQ(tip.GetLines(), std::vector<std::string>{"Count: 12.50 % (5)"});
  EXPECT_EQ(tip.GetBox().Height(), 26);
  tip.ShowClass(settings, CPoint(10, 10), CRect(0, 0, 400, 300), "yes", 0.25, 3);
  EXPECT_EQ(tip.GetLines(), (std::vector<std::string>{"Class: yes", "Count: 0.25% (3)"}));
  EXPECT_EQ(tip.GetBox().Height(), 44);
  tip.Hide();
  EXPECT_TRUE(tip.GetBox().IsRectEmpty());
}

TEST(ChartTip, StaysInsideTheClientArea) {
  const CDrawInfo settings;
  const CRect rcClient(0, 0, 400, 300);
  CChartTip tip;
  tip.ShowCount(settings, CPoint(10, 10), rcClient, 50, 1);
  // The box fits, so it sits 20 px right of and 30 px below the point: (10 + 20, 10 + 30).
  EXPECT_EQ(tip.GetBox().TopLeft(), CPoint(30, 40));
  tip.ShowCount(settings, CPoint(395, 295), rcClient, 50, 1);
  // Near the corner both directions flip: 395 − 20 = 375 and 295 − 30 = 265.
  EXPECT_EQ(tip.GetBox().BottomRight(), CPoint(375, 265));
  tip.ShowClass(settings, CPoint(10, 10), rcClient, "yes", 0.5, 1);
  // ShowClass keeps x at the point when the box fits, and y is 10 + 20.
  EXPECT_EQ(tip.GetBox().TopLeft(), CPoint(10, 30));
  tip.ShowClass(settings, CPoint(395, 295), rcClient, "yes", 0.5, 1);
  EXPECT_EQ(tip.GetBox().right, 400);
  // The right edge is pushed back to the client edge. The box flips above the point: 295 − 20 =
  // 275.
  EXPECT_EQ(tip.GetBox().bottom, 275);
}

}  // namespace
}  // namespace likelor
