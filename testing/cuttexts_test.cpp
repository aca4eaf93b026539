/*
 * Tests CutTexts and PaintTexts on small dialogs, one control per case: labels with each
 * alignment, a read-only and an editable line edit, an eliding label, and a tree list's heading.
 * Each control is sized to half its text's advance or given room. The table test counts the
 * reports for each case. The next test checks what a report names and that widening the label
 * clears it. The last checks that a painted run comes back in the label's coordinates with its
 * font.
 */
#include "testing/cuttexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

#include "gui/platform/controls.h"
#include "gui/platform/ellipsislabel.h"

namespace testing_support {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

const QString kFigure = QStringLiteral("400133.00");
const QString kHeading = QStringLiteral("As recurrence-events");

// Half the width the text needs in the widget's font.
int HalfWidth(const QWidget& widget, const QString& text) {
  // Integer division floors: an advance of 61 px gives 30 px of room, well under what the text
  // needs.
  return QFontMetrics(widget.font()).horizontalAdvance(text) / 2;
}

// Id 5043 is what the name test looks for; a negative width means half the figure's advance, any
// other is taken in pixels.
QLabel* Label(QDialog& dialog, Qt::Alignment alignment, int nWidth) {
  auto* pLabel = new QLabel(kFigure, &dialog);
  SetControlId(pLabel, 5043);
  pLabel->setAlignment(alignment | Qt::AlignVCenter);
  pLabel->setGeometry(10, 10, nWidth < 0 ? HalfWidth(*pLabel, kFigure) : nWidth, 20);
  return pLabel;
}

// A list 300 pixels wide whose second column has a right-aligned heading.
void List(QDialog& dialog, int nFirstWidth, int nSecondWidth) {
  auto* pList = new QTreeWidget(&dialog);
  pList->setGeometry(10, 10, 300, 100);
  // Otherwise the header stretches the last column to fill the list, overriding the widths set
  // below.
  pList->header()->setStretchLastSection(false);
  pList->setHeaderLabels({QStringLiteral("Node"), kHeading});
  pList->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
  pList->setColumnWidth(0, nFirstWidth);
  pList->setColumnWidth(1, nSecondWidth);
}

// Each case builds one control in a fresh 400 by 200 dialog and expects one report or none. In the
// last case, a 280 px first column in a 300 px list leaves most of the 200 px heading beyond the
// edge, yet it must not count as cut.
TEST(CutTextsTest, FindsTheControlsWhoseTextsRunOutOfTheirRoom) {
  const struct {
    const char* pszCase;
    std::function<void(QDialog&)> build;
    bool bCut;
  } cases[] = {
      {"a label cut at its end", [](QDialog& d) { Label(d, Qt::AlignLeft, -1); }, true},
      {"a right-aligned label cut at its start", [](QDialog& d) { Label(d, Qt::AlignRight, -1); },
       true},
      {"a centred label cut at both ends", [](QDialog& d) { Label(d, Qt::AlignHCenter, -1); },
       true},
      {"a label with room", [](QDialog& d) { Label(d, Qt::AlignRight, 200); }, false},
      {"a label hidden in the window", [](QDialog& d) { Label(d, Qt::AlignRight, -1)->hide(); },
       false},
      {"a label that ends in an ellipsis",
       [](QDialog& d) {
         auto* pLabel = new CEllipsisLabel(QStringLiteral("As no-recurrence-events"), &d);
         // Only half its text's width, yet no report is expected: what is judged is the painted
         // run, not the text the label holds.
         pLabel->setGeometry(10, 10, HalfWidth(*pLabel, pLabel->text()), 20);
       },
       false},
      {"a read-only field too narrow",
       [](QDialog& d) {
         auto* pEdit = new QLineEdit(kFigure, &d);
         pEdit->setReadOnly(true);
         pEdit->setGeometry(10, 10, HalfWidth(*pEdit, kFigure), 20);
       },
       true},
      {"an edit field, which scrolls",
       [](QDialog& d) {
         auto* pEdit = new QLineEdit(kFigure, &d);
         pEdit->setGeometry(10, 10, HalfWidth(*pEdit, kFigure), 20);
       },
       false},
      {"a heading wider than its column", [](QDialog& d) { List(d, 60, HalfWidth(d, kHeading)); },
       true},
      {"a heading that runs past the list's edge, to be scrolled to",
       [](QDialog& d) { List(d, 280, 200); }, false},
  };
  for (const auto& testCase : cases) {
    QDialog dialog;
    dialog.resize(400, 200);
    testCase.build(dialog);
    dialog.show();
    EXPECT_EQ(CutTexts(dialog).size(), testCase.bCut ? 1U : 0U) << testCase.pszCase;
  }
}

TEST(CutTextsTest, NamesTheControlTheTextAndItsRoom) {
  QDialog dialog;
  QLabel* pLabel = Label(dialog, Qt::AlignRight, -1);
  // Run on the label itself, never shown; the report must carry the id, the quoted figure and the
  // label's width.
  EXPECT_THAT(CutTexts(*pLabel),
              ElementsAre(AllOf(HasSubstr("5043"), HasSubstr("\"400133.00\""),
                                HasSubstr(QString::number(pLabel->width()).toStdString()))));
  // 200 px is room enough for the figure, so the whole dialog then reports nothing.
  pLabel->setFixedWidth(200);
  EXPECT_THAT(CutTexts(dialog), IsEmpty());
}

TEST(CutTextsTest, TextsComeInTheWidgetsCoordinatesWithTheirFont) {
  QDialog dialog;
  QLabel* pLabel = Label(dialog, Qt::AlignRight, 200);
  QFont font = pLabel->font();
  font.setUnderline(true);
  pLabel->setFont(font);
  const std::vector<PaintedText> texts = PaintTexts(*pLabel);
  ASSERT_EQ(texts.size(), 1U);
  EXPECT_EQ(texts[0].text, kFigure);
  // contentsRect().right() is the last pixel inside, so the right-aligned run should end one past
  // it.
  EXPECT_NEAR(texts[0].extent.right(), pLabel->contentsRect().right() + 1, 1.0);
  EXPECT_NEAR(texts[0].extent.width(), QFontMetricsF(font).horizontalAdvance(kFigure), 1.0);
  EXPECT_TRUE(texts[0].font.underline());
}

}  // namespace
}  // namespace testing_support
