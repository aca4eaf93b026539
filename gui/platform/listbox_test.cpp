/*
 * Tests an owner-drawn subclass for row rectangles, hit testing and the rows handed to DrawItem. A
 * plain list checks which clicks and keys raise selChange, and a third test covers texts, data
 * pointers, selection and clearing.
 */
#include "gui/platform/listbox.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QSignalSpy>
#include <QtTest/QTest>
#include <vector>

#include "gui/platform/qtgeometry.h"

namespace {

// Notes the rows an owner-drawn list asks to be painted.
class NotingList : public CListBox {
 public:
  // Owner drawing is enabled before any rows exist.
  NotingList() { EnableOwnerDraw(); }
  mutable std::vector<DrawItemInfo> m_drawn;

 protected:
  void DrawItem(QPainter& painter, const DrawItemInfo& info) const override {
    m_drawn.push_back(info);
    painter.fillRect(ToQRect(info.rcItem), Qt::black);
  }
  // With heights of 30 and then 20, the rows lie at y 0–30, 30–50 and 50–70.
  int MeasureItem(int nItem) const override { return nItem == 0 ? 30 : 20; }
};

TEST(ListBoxTest, OwnerDrawnRowsSpanTheClientWidthAtTheirOwnHeights) {
  NotingList list;
  list.resize(200, 150);
  for (const char* pszText : {"outlook", "humidity", "windy"}) {
    list.AddString(pszText);
  }
  list.show();
  const int nWidth = list.viewport()->width();
  EXPECT_EQ(list.GetItemRect(0), CRect(0, 0, nWidth, 30));
  EXPECT_EQ(list.GetItemRect(1), CRect(0, 30, nWidth, 50));
  EXPECT_EQ(list.GetItemRect(3), CRect());
  // y 35 falls inside row 1, which spans 30–50.
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 35)), 1);
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 140)), 2) << "below the rows: the last row";

  // Clearing just before the grab means only that paint is counted: one DrawItem call for each of
  // the three rows.
  list.m_drawn.clear();
  const QImage image = list.viewport()->grab().toImage();
  ASSERT_EQ(list.m_drawn.size(), 3u);
  EXPECT_EQ(list.m_drawn[2].nItem, 2);
  EXPECT_EQ(list.m_drawn[2].rcItem, CRect(0, 50, nWidth, 70));
  // Pixel (nWidth - 1, 69) is the last pixel of row 2 (50–70). Its black shows that the row was
  // painted across the full width.
  EXPECT_EQ(image.pixelColor(nWidth - 1, 69), QColor(Qt::black));
}

TEST(ListBoxTest, EveryClickOnARowAndEveryKeyThatMovesTheSelectionIsAChoice) {
  CListBox list;
  list.resize(200, 150);
  for (const char* pszText : {"outlook", "humidity", "windy"}) {
    list.AddString(pszText);
  }
  list.show();
  QSignalSpy choices(&list, &CListBox::selChange);
  list.SetCurSel(0);
  EXPECT_EQ(choices.count(), 0) << "not a choice of the user";
  const QPoint row1 = ToQRect(list.GetItemRect(1)).center();
  // The first click selects row 1 and the second clicks it again, so both emit 1.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row1);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row1);
  // Point (5, 140) lies below the three rows, so this click hits no item and emits nothing.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(5, 140));
  // This Down moves from row 1 to row 2 and emits 2; the next one, at the end, changes nothing.
  QTest::keyClick(&list, Qt::Key_Down);
  QTest::keyClick(&list, Qt::Key_Down);
  ASSERT_EQ(choices.count(), 3) << "the click below the rows and the key at the end choose nothing";
  EXPECT_EQ(choices.at(1).at(0).toInt(), 1) << "the selected row again";
  EXPECT_EQ(choices.at(2).at(0).toInt(), 2);
}

TEST(ListBoxTest, RowsCarryDataPointersTheListDoesNotOwn) {
  CListBox list;
  int nValue = 7;
  EXPECT_EQ(list.AddString("a"), 0);
  EXPECT_EQ(list.AddString("b"), 1);
  list.SetItemDataPtr(1, &nValue);
  EXPECT_EQ(list.GetItemDataPtr(1), &nValue);
  EXPECT_EQ(list.GetItemDataPtr(0), nullptr);
  EXPECT_EQ(list.GetText(1), "b");
  EXPECT_EQ(list.GetCurSel(), -1);
  list.SetCurSel(1);
  EXPECT_EQ(list.GetCurSel(), 1);
  list.ResetContent();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.ItemFromPoint(CPoint(0, 0)), -1);
}

}  // namespace
