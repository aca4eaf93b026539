/*
 * Tests the title tip against a Recorder parent that logs the type and position of each mouse or
 * key event the tip hands on to it. The fixture places the parent at 100,100, 300 x 200, then
 * shows, activates and focuses it. It waits until the window is active, because Show does nothing
 * while no window has the focus. Only then does it create the tip for the cell 10,20,60,36. Events
 * the tip hands on are posted, so tests call processEvents before reading the parent's log.
 */
#include "gui/widgets/titletip.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QtTest/QTest>
#include <vector>

namespace {

// A window that notes the events the tip hands on to it.
class Recorder : public QWidget {
 public:
  // Types of the events handed on, in the order they arrived.
  std::vector<QEvent::Type> m_events;
  // Position of the last mouse event, in the parent's own coordinates.
  QPoint m_lastPoint;

 protected:
  void mouseMoveEvent(QMouseEvent* pEvent) override { Note(pEvent); }
  void mousePressEvent(QMouseEvent* pEvent) override { Note(pEvent); }
  void keyPressEvent(QKeyEvent* pEvent) override { m_events.push_back(pEvent->type()); }

 private:
  void Note(QMouseEvent* pEvent) {
    m_events.push_back(pEvent->type());
    m_lastPoint = pEvent->position().toPoint();
  }
};

class TitleTipTest : public testing::Test {
 protected:
  TitleTipTest() {
    m_parent.setGeometry(100, 100, 300, 200);
    m_parent.setFocusPolicy(Qt::StrongFocus);
    m_parent.setMouseTracking(true);
    m_parent.show();
    m_parent.activateWindow();
    m_parent.setFocus();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&m_parent));
    m_tip.Create(&m_parent);
  }

  Recorder m_parent;
  CTitleTip m_tip;
  const CRect m_rcCell{10, 20, 60, 36};
};

TEST_F(TitleTipTest, ATextThatFitsShowsNoTip) {
  m_tip.Show(m_rcCell, QStringLiteral("ab"));
  EXPECT_FALSE(m_tip.isVisible());
  // A cell with no width counts as empty, so even a long text shows nothing.
  m_tip.Show(CRect(10, 20, 10, 36), QStringLiteral("a text far too long for its cell"));
  EXPECT_FALSE(m_tip.isVisible());
}

TEST_F(TitleTipTest, ALongTextShowsOverTheCellAndKeepsTheMouse) {
  const QString text = QStringLiteral("a text far too long for its cell");
  // Offset 2: the title starts at 10 + 2 - 1 = 11 and 20 + 2 = 22, and is the padded text width
  // plus 2 wide. The window starts 3 left and 1 up, at 8,21.
  m_tip.Show(m_rcCell, text, 2);
  ASSERT_TRUE(m_tip.isVisible());
  EXPECT_EQ(QWidget::mouseGrabber(), &m_tip);
  const QPoint origin = m_parent.mapToGlobal(QPoint(0, 0));
  const int nWidth = QFontMetrics(m_parent.font()).horizontalAdvance(u' ' + text + u' ');
  // The text starts at the cell's left edge plus the offset less 1, 2 below
  // its top; the window reaches 3 further left and 1 higher.
  EXPECT_EQ(m_tip.GetTitleRect().left, origin.x() + 10 + 1);
  EXPECT_EQ(m_tip.GetTitleRect().top, origin.y() + 22);
  EXPECT_EQ(m_tip.GetTitleRect().Width(), nWidth + 2);
  EXPECT_EQ(m_tip.geometry().topLeft(), QPoint(origin.x() + 8, origin.y() + 21));
  // The hover rectangle is the cell grown by one right and bottom: 60 becomes 61 and 36 becomes
  // 37.
  EXPECT_EQ(m_tip.GetHoverRect(),
            CRect(origin.x() + 10, origin.y() + 20, origin.x() + 61, origin.y() + 37));
  // Showing again while it shows changes nothing.
  m_tip.Show(CRect(0, 0, 5, 5), text);
  EXPECT_EQ(m_tip.GetHoverRect().left, origin.x() + 10);
  m_tip.Hide();
  EXPECT_FALSE(m_tip.isVisible());
  EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

TEST_F(TitleTipTest, TheMouseLeavingTheCellHidesTheTipAndMovesOnToTheParent) {
  m_tip.Show(m_rcCell, QStringLiteral("a text far too long for its cell"));
  ASSERT_TRUE(m_tip.isVisible());
  const QPoint inside = m_parent.mapToGlobal(QPoint(30, 25));
  QMouseEvent stay(QEvent::MouseMove, m_tip.mapFromGlobal(inside), inside, Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  // Parent point 30,25 is inside the hover rectangle, so the tip stays.
  QApplication::sendEvent(&m_tip, &stay);
  EXPECT_TRUE(m_tip.isVisible());

  const QPoint outside = m_parent.mapToGlobal(QPoint(150, 120));
  QMouseEvent leave(QEvent::MouseMove, m_tip.mapFromGlobal(outside), outside, Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&m_tip, &leave);
  EXPECT_FALSE(m_tip.isVisible());
  QCoreApplication::processEvents();
  ASSERT_EQ(m_parent.m_events.size(), 1u);
  EXPECT_EQ(m_parent.m_events[0], QEvent::MouseMove);
  // The move reaches the parent at its own coordinates, 150,120, mapped back from the screen
  // point.
  EXPECT_EQ(m_parent.m_lastPoint, QPoint(150, 120));
}

TEST_F(TitleTipTest, AButtonOrAKeyHidesTheTipAndIsHandedOn) {
  const QString text = QStringLiteral("a text far too long for its cell");
  m_tip.Show(m_rcCell, text);
  const QPoint inside = m_parent.mapToGlobal(QPoint(30, 25));
  QMouseEvent press(QEvent::MouseButtonPress, m_tip.mapFromGlobal(inside), inside, Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  // A press inside the cell also hides the tip; unlike a move, a press is always handed on.
  QApplication::sendEvent(&m_tip, &press);
  EXPECT_FALSE(m_tip.isVisible());

  m_tip.Show(m_rcCell, text);
  ASSERT_TRUE(m_tip.isVisible());
  QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(&m_tip, &key);
  EXPECT_FALSE(m_tip.isVisible());
  QCoreApplication::processEvents();
  EXPECT_EQ(m_parent.m_events,
            (std::vector<QEvent::Type>{QEvent::MouseButtonPress, QEvent::KeyPress}));
}

}  // namespace
