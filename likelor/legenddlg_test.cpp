/*
 * Trains small models with one discrete attribute and one case per class, then checks the legend
 * window's size and the pixels it paints with default drawing settings.
 */
#include "likelor/legenddlg.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/parserinterface.h"
#include "gui/platform/qtgeometry.h"
#include "testing/databuilder.h"

namespace likelor {
namespace {

std::unique_ptr<CBayesData> ModelOfClasses(const std::vector<std::string>& classes) {
  std::vector<std::vector<std::string>> cases;
  for (const std::string& strClass : classes) {
    // Each case has value "a" and one class, so every class is learned from exactly one case.
    cases.push_back({"a", strClass});
  }
  const auto pData = testing_support::MakeData(classes, {{"x", ATT_DISCRETE, {"a", "b"}}}, cases);
  CParserInterface parser(pData.get());
  auto pModel = std::make_unique<CBayesData>();
  pModel->train(&parser);
  return pModel;
}

TEST(LegendDlg, SizesItselfToTheClasses) {
  CDrawInfo settings;
  const auto pOne = ModelOfClasses({"x"});
  const auto pLong = ModelOfClasses({"x", "a much longer name of a class"});
  CLegendDlg one;
  one.Init(pOne.get(), &settings);
  CLegendDlg two;
  two.Init(pLong.get(), &settings);
  // The height is 5 + 15 × classes + 35: 55 for one class, 70 for two.
  EXPECT_EQ(one.size().height(), 55);
  EXPECT_EQ(two.size().height(), 70);
  // The long class name alone must widen the window by more than 100 px.
  EXPECT_GT(two.size().width(), one.size().width() + 100);
  EXPECT_EQ(one.windowTitle(), QStringLiteral("Legend"));
}

TEST(LegendDlg, PaintsASquareInEachClassColour) {
  CDrawInfo settings;
  const auto pModel = ModelOfClasses({"yes", "no", "maybe"});
  CLegendDlg legend;
  legend.Init(pModel.get(), &settings);
  // The window is shown so that grab renders its paintEvent.
  legend.show();
  const QImage image = legend.grab().toImage();
  for (int c = 0; c < 3; ++c) {
    // The inside of the square of class c: (5, 5 + 15 c) to (17, 17 + 15 c).
    EXPECT_EQ(FromQColor(image.pixelColor(11, 11 + 15 * c)), settings.GetClassColor(c)) << c;
    // The square's corner pixel is its outline, which the default line pen draws black.
    EXPECT_EQ(FromQColor(image.pixelColor(5, 5 + 15 * c)), RGB(0, 0, 0)) << c;
  }
  // The row after the last class is left white.
  EXPECT_EQ(FromQColor(image.pixelColor(11, 11 + 15 * 3)), RGB(255, 255, 255));
}

}  // namespace
}  // namespace likelor
