/*
 * Tests the text conversions: valid UTF-8 is kept and round-trips, invalid UTF-8 is read as
 * Windows-1252, and each line-end form becomes one "\n" for display.
 */
#include "gui/platform/qttext.h"

#include <gtest/gtest.h>

namespace {

TEST(QtTextTest, ValidUtf8IsKeptAndRoundTrips) {
  const std::string text = "caf\xC3\xA9 \xE2\x82\xAC";
  EXPECT_EQ(ToQString(text), QString::fromUtf8("café €"));
  EXPECT_EQ(FromQString(ToQString(text)), text);
}

TEST(QtTextTest, OtherBytesAreReadAsWindows1252) {
  EXPECT_EQ(ToQString("caf\xE9"), QString::fromUtf8("café"));
  // \x81 is one of the codes that map to themselves.
  EXPECT_EQ(ToQString("\x80 \x93quoted\x94 \x81"), QString::fromUtf8("€ “quoted” \u0081"));
}

TEST(QtTextTest, DisplayTextMakesEveryLineEndOneBreak) {
  const struct {
    const char* pszText;
    const char* pszShown;
  } cases[] = {
      {"a\r\nb", "a\nb"},   {"a\r\r\nb", "a\nb"}, {"a\rb", "a\nb"},     {"a\nb", "a\nb"},
      {"a\r\rb", "a\n\nb"}, {"end\r\n", "end\n"}, {"\r\n\r\n", "\n\n"}, {"plain", "plain"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToDisplayText(c.pszText), QString::fromUtf8(c.pszShown)) << c.pszText;
  }
}

}  // namespace
