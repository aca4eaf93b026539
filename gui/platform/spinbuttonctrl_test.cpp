#include "gui/platform/spinbuttonctrl.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

TEST(SpinButtonCtrl, StepsTheBuddysNumberWithinItsRange) {
  QWidget dialog;
  auto* pEdit = new QLineEdit(&dialog);
  auto* pSpin = new CSpinButtonCtrl(&dialog);
  pSpin->SetBuddy(pEdit);
  pSpin->SetRange(1, 99);
  pSpin->SetPos(10);
  EXPECT_EQ(pEdit->text(), QStringLiteral("10"));
  pSpin->Step(1);
  EXPECT_EQ(pEdit->text(), QStringLiteral("11"));
  // A step starts from what the buddy shows.
  pEdit->setText(QStringLiteral("98"));
  pSpin->Step(1);
  pSpin->Step(1);
  EXPECT_EQ(pEdit->text(), QStringLiteral("99"));
  EXPECT_EQ(pSpin->GetPos(), 99);
  pEdit->setText(QStringLiteral("x"));
  pSpin->Step(-1);
  EXPECT_EQ(pEdit->text(), QStringLiteral("98"));
  QTest::keyClick(pEdit, Qt::Key_Down);
  EXPECT_EQ(pEdit->text(), QStringLiteral("97"));
  pSpin->SetPos(0);
  EXPECT_EQ(pEdit->text(), QStringLiteral("1"));
}

}  // namespace
