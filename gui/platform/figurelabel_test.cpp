/*
 * Checks CFigureLabel against figures given a share of their natural width. Each case must come
 * out condensed or smaller exactly as expected, keep its text, leave no text cut, and paint one
 * text run flush with the contents edge on its side.
 */
#include "gui/platform/figurelabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "gui/platform/dialogunits.h"
#include "testing/cuttexts.h"

namespace {

TEST(FigureLabelTest, AFigureTooWideIsDrawnNarrowerButWholeOnItsSide) {
  const struct {
    const char* pszFigure;
    double dShare;  // of the width the figure needs in the label's font
    Qt::Alignment side;
    bool bCondensed;
    bool bSmaller;
  } cases[] = {
      {"5.00", 1.5, Qt::AlignRight, false, false},
      {"5.00", 1.5, Qt::AlignLeft, false, false},
      {"400133.00", 1.0, Qt::AlignRight, false, false},
      {"12000000.00", 0.8, Qt::AlignRight, true, false},
      {"12345678 (100.0 %)", 0.8, Qt::AlignLeft, true, false},
      {"12000000.00", 0.3, Qt::AlignRight, true, true},
  };
  for (const auto& testCase : cases) {
    CFigureLabel label(testCase.side, nullptr);
    label.setFont(DialogFont());
    label.setText(QString::fromLatin1(testCase.pszFigure));
    const double dWidth = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    // Rounds up, so a share of 1.0 never leaves the label narrower than the figure; e.g. a width
    // of 40.2 at share 0.8 gives 32.16 + 0.999 = 33.159, resized to 33.
    label.resize(static_cast<int>(dWidth * testCase.dShare + 0.999), 16);
    const QFont shown = label.GetShownFont();
    EXPECT_EQ(shown.stretch() != label.font().stretch(), testCase.bCondensed) << testCase.pszFigure;
    EXPECT_EQ(QFontInfo(shown).pixelSize() < QFontInfo(label.font()).pixelSize(), testCase.bSmaller)
        << testCase.pszFigure;
    EXPECT_THAT(testing_support::CutTexts(label), testing::IsEmpty()) << testCase.pszFigure;
    EXPECT_EQ(label.text().toStdString(), testCase.pszFigure);
    const std::vector<testing_support::PaintedText> texts = testing_support::PaintTexts(label);
    ASSERT_EQ(texts.size(), 1U) << testCase.pszFigure;
    const QRectF& extent = texts[0].extent;
    if (testCase.side == Qt::AlignLeft) {
      EXPECT_NEAR(extent.left(), label.contentsRect().left(), 1.0) << testCase.pszFigure;
    } else {
      // One is added because QRect::right() lies one pixel left of the rectangle's true right
      // edge.
      EXPECT_NEAR(extent.right(), label.contentsRect().right() + 1, 1.0) << testCase.pszFigure;
    }
  }
}

}  // namespace
