/*
 * Tests CSpinButtonCtrl with a buddy edit: stepping from typed numbers, clamping at the range
 * ends, falling back to the last position for unusable text, and stepping by the arrow buttons and
 * arrow keys.
 */
#include "gui/platform/spinbuttonctrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

namespace {

TEST(SpinButtonCtrlTest, StepsWithinTheRangeFromWhatTheBuddyShows) {
  QWidget dialog;
  QLineEdit edit(&dialog);
  CSpinButtonCtrl spin(&dialog);
  spin.SetBuddy(&edit);
  spin.SetRange(1, 90);
  spin.SetPos(10);
  EXPECT_EQ(edit.text(), QStringLiteral("10"));

  // Cases run in order, each starting from the position the previous one left; "90" plus one stays
  // 90 at the upper bound, and "1" minus one stays 1.
  const struct {
    const char* pszShown;
    int nDelta;
    int nPos;
  } cases[] = {
      {"10", 1, 11},  {"10", -1, 9},   {"90", 1, 90}, {"1", -1, 1}, {"45", 1, 46},  // typed
      {"abc", 1, 47}, {"500", -1, 46},  // not a number in the range: from the last position
  };
  for (const auto& c : cases) {
    edit.setText(QString::fromUtf8(c.pszShown));
    spin.Step(c.nDelta);
    EXPECT_EQ(spin.GetPos(), c.nPos) << c.pszShown << " " << c.nDelta;
    EXPECT_EQ(edit.text(), QString::number(c.nPos));
  }
}

TEST(SpinButtonCtrlTest, TheArrowsStep) {
  QWidget dialog;
  QLineEdit edit(&dialog);
  CSpinButtonCtrl spin(&dialog);
  // Sized so that resizeEvent gives both buttons an area to click.
  spin.resize(16, 24);
  spin.SetBuddy(&edit);
  spin.SetRange(1, 90);
  spin.SetPos(10);
  const auto buttons = spin.findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 2);
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  EXPECT_EQ(spin.GetPos(), 11);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  EXPECT_EQ(spin.GetPos(), 9);
  // The arrow keys in the buddy step too.
  QTest::keyClick(&edit, Qt::Key_Up);
  QTest::keyClick(&edit, Qt::Key_Up);
  QTest::keyClick(&edit, Qt::Key_Down);
  // Two steps up and one down from 9.
  EXPECT_EQ(spin.GetPos(), 10);
  EXPECT_EQ(edit.text(), QStringLiteral("10"));
}

}  // namespace
