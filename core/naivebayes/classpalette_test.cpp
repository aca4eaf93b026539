/*
 * Tests that ClassColor and ClassPalette agree on 101 indices, including known colours at and past
 * the end of the fixed table. It also checks that shorter palettes are prefixes of longer ones and
 * that neither function moves the C library's rand sequence.
 */
#include "core/naivebayes/classpalette.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

TEST(ClassPalette, FollowsTheClassicGeneratorPastAnyTable) {
  const struct {
    int nIndex;
    COLORREF color;
  } cases[] = {
      {0, RGB(75, 100, 197)},   {10, RGB(66, 185, 134)}, {11, RGB(41, 35, 190)},
      {12, RGB(132, 225, 108)}, {13, RGB(214, 174, 82)}, {49, RGB(126, 197, 153)},
      {50, RGB(213, 233, 128)}, {99, RGB(121, 254, 82)}, {100, RGB(219, 37, 67)},
  };
  const std::vector<COLORREF> palette = ClassPalette(101);
  ASSERT_EQ(palette.size(), 101u);
  for (const auto& c : cases) {
    EXPECT_EQ(ClassColor(c.nIndex), c.color) << c.nIndex;
    EXPECT_EQ(palette[static_cast<size_t>(c.nIndex)], c.color) << c.nIndex;
  }
  for (int i = 0; i < 101; ++i) {
    EXPECT_EQ(ClassColor(i), palette[static_cast<size_t>(i)]) << i;
  }
  // A short palette is the start of a long one.
  EXPECT_EQ(ClassPalette(50), std::vector<COLORREF>(palette.begin(), palette.begin() + 50));
  EXPECT_EQ(ClassPalette(5).size(), 5u);
  EXPECT_TRUE(ClassPalette(0).empty());
}

TEST(ClassPalette, LeavesTheLibraryGeneratorAlone) {
  std::srand(77);
  const int nFirst = std::rand();
  const int nSecond = std::rand();
  std::srand(77);
  EXPECT_EQ(std::rand(), nFirst);
  // After one library draw, making colours must leave the next library draw where it was before.
  ClassPalette(100);
  ClassColor(4000);
  EXPECT_EQ(std::rand(), nSecond);
}

}  // namespace
