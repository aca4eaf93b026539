#include "gui/platform/figurelabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>

#include "gui/platform/dialogunits.h"
#include "testing/cuttexts.h"

namespace {

TEST(FigureLabelTest, AFigureTooWideIsDrawnNarrowerButWhole) {
  const struct {
    const char* pszFigure;
    double dShare;  // of the width the figure needs in the label's font
    bool bCondensed;
    bool bSmaller;
  } cases[] = {
      {"5.00", 1.5, false, false},
      {"400133.00", 1.0, false, false},
      {"12000000.00", 0.8, true, false},
      {"12000000.00", 0.3, true, true},
  };
  for (const auto& testCase : cases) {
    CFigureLabel label;
    label.setFont(DialogFont());
    label.setText(QString::fromLatin1(testCase.pszFigure));
    const double dWidth = QFontMetricsF(label.font()).horizontalAdvance(label.text());
    label.resize(static_cast<int>(dWidth * testCase.dShare + 0.999), 16);
    const QFont shown = label.GetShownFont();
    EXPECT_EQ(shown.stretch() != label.font().stretch(), testCase.bCondensed) << testCase.pszFigure;
    EXPECT_EQ(QFontInfo(shown).pixelSize() < QFontInfo(label.font()).pixelSize(), testCase.bSmaller)
        << testCase.pszFigure;
    EXPECT_THAT(testing_support::CutTexts(label), testing::IsEmpty()) << testCase.pszFigure;
    EXPECT_EQ(label.text().toStdString(), testCase.pszFigure);
  }
}

}  // namespace
