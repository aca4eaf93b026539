/*
 * Checks that no override cursor is set before or after, that the outer object sets the wait
 * shape, and that ending the inner one leaves the outer's cursor in place.
 */
#include "gui/platform/waitcursor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

namespace {

TEST(WaitCursorTest, ShowsTheBusyCursorWhileItLivesAndStacks) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    const CWaitCursor outer;
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    { const CWaitCursor inner; }
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
