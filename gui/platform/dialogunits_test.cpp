/*
 * Checks the unit conversion against worked values, that AddControl parents, numbers and places a
 * control by its edges, and that FitBelowMenuBar grows the dialog and moves controls that already
 * exist.
 */
#include "gui/platform/dialogunits.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QMenuBar>

namespace {

TEST(DialogUnitsTest, FixedBaseUnitsRoundToTheNearestPixel) {
  // Worked rows: 1 unit is 6 / 4 = 1.5, rounded to 2, and 13 / 8 = 1.625, rounded to 2; 511 units
  // are 3066 / 4 = 766.5, rounded to 767, and 6643 / 8 = 830.375, rounded to 830.
  const struct {
    int nUnits;
    int nPixelsX;
    int nPixelsY;
  } cases[] = {{0, 0, 0}, {4, 6, 7},    {8, 12, 13},     {1, 2, 2},
               {3, 5, 5}, {-3, -5, -5}, {511, 767, 830}, {348, 522, 566}};
  for (const auto& c : cases) {
    EXPECT_EQ(DialogUnitsToPixelsX(c.nUnits), c.nPixelsX) << c.nUnits;
    EXPECT_EQ(DialogUnitsToPixelsY(c.nUnits), c.nPixelsY) << c.nUnits;
  }
  EXPECT_EQ(DialogSizeToPixels(511, 348), QSize(767, 566));
}

TEST(DialogUnitsTest, ControlsArePlacedByTheirEdges) {
  QDialog dialog;
  // A template rectangle (7, 51, 459, 98): edges 7..466 and 51..149 in units.
  auto* pFrame = AddControl<QLabel>(&dialog, 9010, 7, 51, 459, 98);
  EXPECT_EQ(pFrame->parentWidget(), &dialog);
  EXPECT_EQ(GetControlId(pFrame), 9010);
  // The size follows from the converted edges: 466 x 6 / 4 = 699 and 149 x 13 / 8 = 242.125,
  // rounded to 242.
  EXPECT_EQ(pFrame->geometry(), QRect(11, 83, 699 - 11, 242 - 83));
  EXPECT_EQ(DialogUnitsToPixels(CRect(7, 51, 466, 149)), CRect(11, 83, 699, 242));
  auto* pLabel = AddControl<QLabel>(&dialog, 0, 0, 0, 10, 10, QStringLiteral("Support View:"));
  EXPECT_EQ(GetControlId(pLabel), 0);
  EXPECT_EQ(pLabel->text(), QStringLiteral("Support View:"));
}

TEST(DialogUnitsTest, MenuBarSitsAboveTheBody) {
  QDialog dialog;
  auto* pMenuBar = new QMenuBar(&dialog);
  pMenuBar->addMenu(QStringLiteral("&File"));
  auto* pLabel = AddControl<QLabel>(&dialog, 0, 2, 4, 20, 8, QStringLiteral("Total:"));
  const int nMenuHeight = FitBelowMenuBar(&dialog, pMenuBar, 511, 348);
  EXPECT_GT(nMenuHeight, 0);
  EXPECT_EQ(dialog.size(), QSize(767, 566 + nMenuHeight));
  EXPECT_EQ(pMenuBar->geometry(), QRect(0, 0, 767, nMenuHeight));
  // The label's origin (2, 4) in units is (3, 7) in pixels, because 4 x 13 / 8 = 6.5 rounds up to
  // 7.
  EXPECT_EQ(pLabel->pos(), QPoint(3, 7 + nMenuHeight)) << "a control made before moves down";
}

}  // namespace
