/*
 * Tests CTextInput through ReadAll, which reads a CMemFile with Get until kEnd: only a CR directly
 * before an LF is dropped, bytes above 127 come back unchanged, a CR LF split between blocks still
 * folds, and kEnd keeps coming back.
 */
#include "core/data/textinput.h"

#include <gtest/gtest.h>

#include <string>

#include "core/platform/memfile.h"

namespace {

std::string ReadAll(const std::string& text) {
  CMemFile file(text.data(), text.size());
  CTextInput input(file);
  std::string out;
  for (int c = input.Get(); c != CTextInput::kEnd; c = input.Get()) {
    out += static_cast<char>(c);
  }
  return out;
}

TEST(TextInputTest, DropsOnlyTheCarriageReturnOfALineEnd) {
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\r", "a\rb\r"},
      {"\r\r\n", "\r\n"},
      {"\xff\x80", "\xff\x80"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadAll(c.text), c.expected) << c.text;
  }
}

TEST(TextInputTest, LineEndSplitAcrossBlocksStillReadsAsOne) {
  // 64 KiB less one byte of filler puts the CR last in the first default block and the LF first in
  // the next.
  const std::string filler(64 * 1024 - 1, 'x');
  EXPECT_EQ(ReadAll(filler + "\r\n" + "y"), filler + "\ny");
}

TEST(TextInputTest, EndRepeatsOnceReached) {
  CMemFile file("a", 1);
  CTextInput input(file);
  EXPECT_EQ(input.Get(), 'a');
  EXPECT_EQ(input.Get(), CTextInput::kEnd);
  EXPECT_EQ(input.Get(), CTextInput::kEnd);
}

}  // namespace
