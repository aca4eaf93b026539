/*
 * Checks that a label too narrow for its text shows an elided text no wider than the label but
 * keeps the full text, and that a wide label shows its text whole.
 */
#include "gui/platform/ellipsislabel.h"

#include <gtest/gtest.h>

#include "gui/platform/controls.h"

namespace {

TEST(EllipsisLabelTest, ALongTextEndsInAnEllipsisAndKeepsItsWhole) {
  CEllipsisLabel label(QStringLiteral("a name far too long for the narrow label"));
  label.resize(60, 16);
  const QString shown = label.GetShownText();
  // U+2026 is the single ellipsis character that elidedText appends.
  EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
  EXPECT_LT(label.fontMetrics().horizontalAdvance(shown), 61);
  // The control's text stays whole while only the painted text is cut.
  EXPECT_EQ(GetControlText(&label), "a name far too long for the narrow label");

  label.setText(QStringLiteral("Name"));
  label.resize(200, 16);
  EXPECT_EQ(label.GetShownText(), QStringLiteral("Name"));
}

}  // namespace
