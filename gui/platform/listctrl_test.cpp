#include "gui/platform/listctrl.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPainter>
#include <QSignalSpy>

#include "gui/platform/imagelist.h"
#include "gui/platform/listbox.h"
#include "gui/platform/qtgeometry.h"

namespace {

// A strip of three 16 x 16 images: red, green, blue squares on magenta.
QImage MakeStrip() {
  QImage strip(48, 16, QImage::Format_RGB32);
  strip.fill(QColor(255, 0, 255));
  const QColor colors[] = {Qt::red, Qt::green, Qt::blue};
  for (int i = 0; i < 3; ++i) {
    strip.setPixelColor(16 * i + 8, 8, colors[i]);
  }
  return strip;
}

TEST(ImageListTest, AStripIsCutWithItsKeyColourTransparent) {
  CImageList images;
  ASSERT_TRUE(images.CreateFromStrip(MakeStrip(), 16, RGB(255, 0, 255)));
  EXPECT_EQ(images.GetImageCount(), 3);
  const QImage second = images.GetIcon(1).pixmap(16, 16).toImage();
  EXPECT_EQ(second.pixelColor(8, 8), QColor(Qt::green));
  EXPECT_EQ(second.pixelColor(0, 0).alpha(), 0);
  EXPECT_TRUE(images.GetIcon(3).isNull());
  EXPECT_TRUE(images.GetIcon(-1).isNull());
  EXPECT_FALSE(images.CreateFromStrip(MakeStrip(), 0, RGB(255, 0, 255)));
}

TEST(ListCtrlTest, RowsColumnsAndCheckBoxes) {
  CListCtrl list;
  list.SetExtendedStyle(CListCtrl::GridLines | CListCtrl::CheckBoxes | CListCtrl::FullRowSelect);
  EXPECT_EQ(list.InsertColumn(0, "Attribute", CListCtrl::ColumnAlign::Left, 100), 0);
  EXPECT_EQ(list.InsertColumn(1, "Attribute Values", CListCtrl::ColumnAlign::Left, 150), 1);
  EXPECT_EQ(list.headerItem()->text(1), QStringLiteral("Attribute Values"));
  EXPECT_EQ(list.GetColumnWidth(1), 150);

  EXPECT_EQ(list.InsertItem(0, "outlook"), 0);
  EXPECT_TRUE(list.SetItemText(0, 1, "sunny,overcast,rain"));
  EXPECT_EQ(list.InsertItem(5, "humidity"), 1);
  list.SetItemText(1, 1, "continuous");
  EXPECT_FALSE(list.SetItemText(2, 1, "no such row"));
  list.SetCheck(1, true);

  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetItemText(0, 1), "sunny,overcast,rain");
  EXPECT_FALSE(list.GetCheck(0));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_TRUE(list.topLevelItem(0)->flags() & Qt::ItemIsUserCheckable);

  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemText(0, 0), "humidity");
  list.DeleteAllItems();
  EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(ListCtrlTest, ColumnsAlignTheirRowsAndRowsShowTheirImages) {
  CImageList images;
  images.CreateFromStrip(MakeStrip(), 16, RGB(255, 0, 255));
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
  emit list.itemClicked(list.topLevelItem(1), 0);
  emit list.itemClicked(list.topLevelItem(1), 0);
  ASSERT_EQ(clicks.count(), 2);
  EXPECT_EQ(clicks.at(1).at(0).toInt(), 1);
}

// Notes the rows an owner-drawn list asks to be painted.
class NotingList : public CListBox {
 public:
  NotingList() { SetOwnerDraw(true); }
  mutable std::vector<DrawItemInfo> m_drawn;

 protected:
  void DrawItem(QPainter& painter, const DrawItemInfo& info) const override {
    m_drawn.push_back(info);
    painter.fillRect(ToQRect(info.rcItem), Qt::black);
  }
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
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 35)), 1);
  EXPECT_EQ(list.ItemFromPoint(CPoint(5, 140)), 2) << "below the rows: the last row";

  list.m_drawn.clear();
  const QImage image = list.viewport()->grab().toImage();
  ASSERT_EQ(list.m_drawn.size(), 3u);
  EXPECT_EQ(list.m_drawn[2].nItem, 2);
  EXPECT_EQ(list.m_drawn[2].rcItem, CRect(0, 50, nWidth, 70));
  EXPECT_EQ(image.pixelColor(nWidth - 1, 69), QColor(Qt::black));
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
