/*
 * Tests of CListCtrl drive it as a caller would and read the results back through its own getters
 * and through the QTreeWidget underneath: header items, item flags, alignment, icons and visual
 * rectangles. Layout and painting tests resize or show the list so Qt lays it out. They then
 * collect the painted texts with the testing helpers, or use a subclass that records the
 * rectangles DrawItem gets. The hot-row tests share a fixture of three rows in a shown list, send
 * mouse moves to its viewport, and then read the cursor and the underlined texts.
 */
#include "gui/platform/listctrl.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QHeaderView>
#include <QSignalSpy>
#include <QtTest/QTest>

#include "gui/platform/imagelist.h"
#include "testing/cuttexts.h"
#include "testing/mouseinput.h"

namespace {

TEST(ListCtrlTest, RowsColumnsAndCheckBoxes) {
  CListCtrl list;
  // The check-box style is set before any row exists; the flag check below expects rows inserted
  // afterwards to be user-checkable.
  list.SetExtendedStyle(CListCtrl::GridLines | CListCtrl::CheckBoxes | CListCtrl::FullRowSelect);
  EXPECT_EQ(list.InsertColumn(0, "Attribute", CListCtrl::ColumnAlign::Left, 100), 0);
  EXPECT_EQ(list.InsertColumn(1, "Attribute Values", CListCtrl::ColumnAlign::Left, 150), 1);
  EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Attribute Values"));
  EXPECT_EQ(list.GetColumnWidth(1), 150);

  EXPECT_EQ(list.InsertItem(0, "outlook"), 0);
  EXPECT_TRUE(list.SetItemText(0, 1, "sunny,overcast,rain"));
  // Index 5 lies past the single row, so the row goes to the end and gets index 1.
  EXPECT_EQ(list.InsertItem(5, "humidity"), 1);
  list.SetItemText(1, 1, "continuous");
  // Only rows 0 and 1 exist, so setting a text on row 2 reports failure.
  EXPECT_FALSE(list.SetItemText(2, 1, "no such row"));
  list.SetCheck(1, true);

  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 1), "sunny,overcast,rain");
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_TRUE(list.topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

  // Once row 0 goes, "humidity" moves up from index 1 to index 0.
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 0), "humidity");
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrlTest, AColumnInsertedBeforeOthersShiftsThem) {
  CListCtrl list;
  list.InsertColumn(0, "Class", CListCtrl::ColumnAlign::Left, 100);
  list.InsertItem(0, "yes");
  // A new column 0 pushes "Class" to index 1. Its heading, width and the row's text go with it,
  // and the new column's cell stays empty.
  EXPECT_EQ(list.InsertColumn(0, "No.", CListCtrl::ColumnAlign::Center, 40), 0);
  // 9 is past the two columns, so "Cases" lands at the end as index 2.
  EXPECT_EQ(list.InsertColumn(9, "Cases"), 2);
  EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Class"));
  EXPECT_EQ(list.GetColumnWidth(1), 100);
  EXPECT_EQ(list.GetItemText(0, 1), "yes");
  EXPECT_EQ(list.GetItemText(0, 0), "");
}

TEST(ListCtrlTest, ADeletedColumnTakesItsTextsAlongAndTheRestMoveLeft) {
  CListCtrl list;
  list.InsertColumn(0, "Node", CListCtrl::ColumnAlign::Left, 50);
  list.InsertColumn(1, "Cases", CListCtrl::ColumnAlign::Right, 60);
  list.InsertColumn(2, "%", CListCtrl::ColumnAlign::Right, 70);
  list.InsertItem(0, "Leaf0");
  list.SetItemText(0, 1, "3.00");
  list.SetItemText(0, 2, "50.00");
  // With column 1 gone only columns 0 and 1 remain, so index 2 no longer exists and deleting it
  // fails.
  EXPECT_TRUE(list.DeleteColumn(1));
  EXPECT_FALSE(list.DeleteColumn(2));
  ASSERT_EQ(list.GetColumnCount(), 2);
  EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("%"));
  EXPECT_EQ(list.GetColumnWidth(1), 70);
  EXPECT_EQ(list.GetItemText(0, 1), "50.00");
  // The right alignment moved with the "%" column to index 1.
  EXPECT_EQ(list.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  // Removing every column leaves the rows in place.
  while (list.GetColumnCount() > 0) {
    list.DeleteColumn(0);
  }
  EXPECT_EQ(list.GetItemCount(), 1);
  // Columns become movable only with the HeaderDragDrop style.
  EXPECT_FALSE(list.header()->sectionsMovable());
  list.SetExtendedStyle(CListCtrl::HeaderDragDrop);
  EXPECT_TRUE(list.header()->sectionsMovable());
}

TEST(ListCtrlTest, ColumnsAlignTheirRowsAndRowsShowTheirImages) {
  QImage strip(48, 16, QImage::Format_RGB32);
  strip.fill(Qt::red);
  CImageList images;
  // The test expects the 48-pixel strip, cut at 16, to hold images 0 to 2. Row "1" (image 2) then
  // has an icon, and row "2" (image 9, past them) has none.
  images.CreateFromStrip(strip, 16, RGB(255, 0, 255));
  CListCtrl list;
  list.InsertColumn(0, "No.", CListCtrl::ColumnAlign::Center, 40);
  list.InsertColumn(1, "Antecedent");
  list.SetImageList(&images);
  list.InsertItem(0, "1", 2);
  list.InsertItem(1, "2", 9);
  EXPECT_EQ(list.topLevelItem(0)->textAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(list.topLevelItem(0)->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
  EXPECT_FALSE(list.topLevelItem(0)->icon(0).isNull());
  EXPECT_TRUE(list.topLevelItem(1)->icon(0).isNull());
}

TEST(ListCtrlTest, EveryClickOnARowIsReported) {
  CListCtrl list;
  list.InsertColumn(0, "Class", CListCtrl::ColumnAlign::Left, 100);
  list.InsertItem(0, "yes");
  list.InsertItem(1, "no");
  QSignalSpy clicks(&list, &CListCtrl::rowClicked);
  // The signal is emitted directly, twice on the same row, to show that a click on the row already
  // selected is still reported.
  emit list.itemClicked(list.topLevelItem(1), 0);
  emit list.itemClicked(list.topLevelItem(1), 0);
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks.at(1).at(0).toInt(), 1);
}

}  // namespace

namespace {

// A list that notes where each owner-drawn row is painted.
class CNotingList : public CListCtrl {
 public:
  // Mutable because DrawItem is const.
  mutable std::vector<CRect> m_painted;

 protected:
  void DrawItem(QPainter&, const DrawItemInfo& info) const override {
    m_painted.push_back(info.rcItem);
  }
};

TEST(ListCtrlTest, AGridLineGetsAPixelOfItsOwnUnderEveryRow) {
  // A fresh one-row list is built for each style, so both row heights are measured the same way.
  const auto rowHeight = [](unsigned nStyle) {
    CListCtrl list;
    list.SetExtendedStyle(nStyle);
    list.InsertColumn(0, "Attribute");
    list.InsertItem(0, "credit_history");
    return list.visualItemRect(list.topLevelItem(0)).height();
  };
  const int nPlain = rowHeight(0);
  EXPECT_EQ(rowHeight(CListCtrl::GridLines), nPlain + 1);

  // What a row paints ends above its line.
  CNotingList list;
  list.resize(200, 100);
  list.SetExtendedStyle(CListCtrl::GridLines);
  list.SetOwnerDrawFixed(true);
  list.InsertColumn(0, "Attribute");
  list.InsertItem(0, "credit_history");
  // grab renders the list off screen, which runs drawRow and so DrawItem for the owner-drawn row.
  list.grab();
  ASSERT_FALSE(list.m_painted.empty());
  const QRect row = list.visualItemRect(list.topLevelItem(0));
  // The rectangle DrawItem gets is one pixel shorter than the row, leaving out the grid line's
  // pixel, and equals the height of a row without grid lines.
  EXPECT_EQ(list.m_painted.front().Height(), row.height() - 1);
  EXPECT_EQ(list.m_painted.front().Height(), nPlain);
}

}  // namespace

namespace {

using testing::IsEmpty;
using testing_support::CutTexts;
using testing_support::PaintTexts;

TEST(ListCtrlTest, AHeadingTooWideForItsColumnEndsInAnEllipsisWhateverItsAlignment) {
  const std::string strHeading = "As no-recurrence-events";
  using Align = CListCtrl::ColumnAlign;
  CListCtrl list;
  list.resize(400, 120);
  // This width holds only "As no-recurr", so the full heading fits none of the three columns.
  const int nNarrow = QFontMetrics(list.header()->font()).horizontalAdvance("As no-recurr");
  for (const Align align : {Align::Left, Align::Center, Align::Right}) {
    list.InsertColumn(list.GetColumnCount(), strHeading, align, nNarrow);
  }
  // "Node" at 80 pixels fits its column and serves as the case that stays whole.
  list.InsertColumn(3, "Node", Align::Right, 80);
  list.show();
  // The size hint, read after show, shows the heading still asks for its full width despite the
  // narrow section.
  const int nFullWidth = list.header()->sectionSizeHint(0);

  std::vector<QString> painted;
  // Collects the texts the header paints, in column order.
  for (const testing_support::PaintedText& text : PaintTexts(*list.header())) {
    painted.push_back(text.text);
  }
  ASSERT_EQ(painted.size(), 4U);
  for (size_t nCol = 0; nCol < 3; ++nCol) {
    EXPECT_TRUE(painted[nCol].startsWith(QStringLiteral("As no-"))) << painted[nCol].toStdString();
    EXPECT_TRUE(painted[nCol].endsWith(QChar(0x2026))) << painted[nCol].toStdString();
  }
  EXPECT_EQ(painted[3], QStringLiteral("Node")) << "a heading that fits stays whole";
  EXPECT_THAT(CutTexts(list), IsEmpty());
  // The heading keeps its whole text, and the width it asks for.
  EXPECT_EQ(list.headerItem()->text(2).toStdString(), strHeading);
  EXPECT_GE(nFullWidth, QFontMetrics(list.header()->font()).horizontalAdvance(strHeading.c_str()));
}

// Three rows of rules; the mouse over the second.
class HotItemTest : public testing::Test {
 protected:
  HotItemTest() {
    // At 150 pixels tall the view leaves room below the three rows, which the move below them
    // relies on.
    m_list.resize(300, 150);
    m_list.InsertColumn(0, "Rule", CListCtrl::ColumnAlign::Left, 200);
    for (const char* pszRule : {"{bread} -> {milk}", "{milk} -> {eggs}", "{eggs} -> {bread}"}) {
      m_list.InsertItem(m_list.GetItemCount(), pszRule);
    }
    m_list.show();
  }
  // The centre of a row in viewport coordinates, where the mouse moves are sent.
  QPoint RowCentre(int nItem) const {
    return m_list.visualItemRect(m_list.topLevelItem(nItem)).center();
  }
  // The texts of the rows painted with an underline.
  std::vector<QString> Underlined() {
    std::vector<QString> texts;
    // Paints the viewport and keeps only the texts drawn in an underlined font.
    for (const testing_support::PaintedText& text : PaintTexts(*m_list.viewport())) {
      if (text.font.underline()) {
        texts.push_back(text.text);
      }
    }
    return texts;
  }

  CListCtrl m_list;
};

TEST_F(HotItemTest, TheRowUnderTheMouseShowsAHandAndIsUnderlined) {
  m_list.SetExtendedStyle(CListCtrl::GridLines | CListCtrl::OneClickActivate |
                          CListCtrl::UnderlineHot);
  // Moving onto row 1 makes it hot: the cursor becomes a hand and only that row's text is
  // underlined.
  testing_support::SendMouseMove(*m_list.viewport(), RowCentre(1));
  EXPECT_EQ(m_list.viewport()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(Underlined(), std::vector<QString>{QStringLiteral("{milk} -> {eggs}")});

  // Moving to another row moves the underline with it, and row 1 is no longer underlined.
  testing_support::SendMouseMove(*m_list.viewport(), RowCentre(2));
  EXPECT_EQ(Underlined(), std::vector<QString>{QStringLiteral("{eggs} -> {bread}")});

  // Below the rows, and out of the list, no row is hot.
  testing_support::SendMouseMove(*m_list.viewport(), QPoint(5, m_list.viewport()->height() - 2));
  EXPECT_EQ(m_list.viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_THAT(Underlined(), IsEmpty());
  // Row 0 is made hot first, so the Leave event has a hot row to clear.
  testing_support::SendMouseMove(*m_list.viewport(), RowCentre(0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(m_list.viewport(), &leave);
  EXPECT_THAT(Underlined(), IsEmpty());
}

TEST_F(HotItemTest, WithoutTheStylesNoRowIsHot) {
  // Neither no style nor UnderlineHot alone makes a row hot, so nothing is underlined.
  for (const unsigned nStyle : {0U, unsigned{CListCtrl::UnderlineHot}}) {
    m_list.SetExtendedStyle(nStyle);
    testing_support::SendMouseMove(*m_list.viewport(), RowCentre(1));
    EXPECT_THAT(Underlined(), IsEmpty()) << nStyle;
  }
  // One-click activation alone shows the hand but underlines nothing.
  m_list.SetExtendedStyle(CListCtrl::OneClickActivate);
  testing_support::SendMouseMove(*m_list.viewport(), RowCentre(1));
  EXPECT_EQ(m_list.viewport()->cursor().shape(), Qt::PointingHandCursor);
  EXPECT_THAT(Underlined(), IsEmpty());
}

TEST_F(HotItemTest, OneClickOnAHotRowIsReportedOnce) {
  m_list.SetExtendedStyle(CListCtrl::OneClickActivate | CListCtrl::UnderlineHot);
  QSignalSpy clicks(&m_list, &CListCtrl::rowClicked);
  testing_support::SendMouseMove(*m_list.viewport(), RowCentre(1));
  // The move before the click makes row 1 hot; the click on it must still give exactly one
  // rowClicked.
  QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, RowCentre(1));
  ASSERT_EQ(clicks.count(), 1);
  EXPECT_EQ(clicks.at(0).at(0).toInt(), 1);
}

}  // namespace
