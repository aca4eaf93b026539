/*
 * Builds a menu bar in a dialog, with a View menu holding item 552 and a sub-menu holding item
 * 542. Against it, the tests check lookup by id, check marks, greying and where a pop-up lands.
 */
#include "gui/platform/menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>

#include "gui/platform/controls.h"

namespace {

// A menu bar with a "View" menu and a sub-menu, as the visualizers have.
class MenuTest : public testing::Test {
 protected:
  MenuTest() {
    m_pView = m_pBar->addMenu(QStringLiteral("&View"));
    AppendMenuItem(m_pView, 552, QStringLiteral("Mini Node"));
    QMenu* pOptions = m_pView->addMenu(QStringLiteral("Node Options"));
    AppendMenuItem(pOptions, 542, QStringLiteral("Name"));
  }

  // Declared before m_pBar, so the dialog exists when the bar is made with it as parent; the
  // dialog then deletes the bar and menus along with itself.
  QDialog m_window;
  QMenuBar* m_pBar = new QMenuBar(&m_window);
  QMenu* m_pView;
};

TEST_F(MenuTest, ItemsAreFoundByTheirIdAlsoInSubMenus) {
  QAction* pName = FindMenuItem(m_pView, 542);
  ASSERT_NE(pName, nullptr);
  EXPECT_EQ(pName->text(), QStringLiteral("Name"));
  // The id also finds the action from the dialog, since the actions hang under the bar and its
  // menus.
  EXPECT_EQ(m_window.findChild<QAction*>(QStringLiteral("542")), pName);
  EXPECT_EQ(FindMenuItem(m_pView, 999), nullptr);
}

TEST_F(MenuTest, CheckMarksAndGreyingFollowTheCalls) {
  QAction* pName = FindMenuItem(m_pView, 542);
  EXPECT_FALSE(pName->isCheckable());
  CheckMenuItem(m_pView, 542, true);
  EXPECT_TRUE(pName->isChecked());
  CheckMenuItem(m_pView, 542, false);
  EXPECT_FALSE(pName->isChecked());
  EXPECT_FALSE(pName->isCheckable());
  EnableMenuItem(m_pView, 542, false);
  EXPECT_FALSE(pName->isEnabled());
  EnableMenuItem(m_pView, 542, true);
  EXPECT_TRUE(pName->isEnabled());
  // An id the menu lacks changes nothing.
  CheckMenuItem(m_pView, 999, true);
  EnableMenuItem(m_pView, 999, false);
}

TEST_F(MenuTest, APopUpIsCentredOnThePoint) {
  TrackPopupMenu(m_pView, QPoint(300, 200));
  ASSERT_TRUE(m_pView->isVisible());
  EXPECT_EQ(m_pView->y(), 200);
  // Allowed to be off by one pixel, because the half width is rounded down.
  EXPECT_NEAR(m_pView->x() + m_pView->width() / 2, 300, 1);
  m_pView->close();
}

}  // namespace
