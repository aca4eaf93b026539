/*
 * Tests the text reader of C4.5-style data sets: how tokens are split and cleaned, which schema a
 * names file gives, which cases a data file gives, the exact error messages and counts, and that
 * reading in windows of chunks on threads matches reading case by case. DescribeSchema and
 * DescribeCases turn a CData into plain strings, so each expectation is a string or a list of
 * strings. The fixture sends message boxes into m_messages, sets the process-wide error count to
 * zero and writes its files into a fresh temporary directory that it removes afterwards. Tests
 * that expect errors compare the captured texts and s_nErrorCount, which they reset themselves
 * because the reader never does.
 */
#include "core/data/textreading.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/data/textinput.h"
#include "core/platform/memfile.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"

namespace {

namespace fs = std::filesystem;

// The schema in one line: classes; then each attribute with its kind and
// values; then m_nMaxValues.
std::string DescribeSchema(const CData& data) {
  // Classes are joined by commas with no leading separator, so a data set with no classes begins
  // with an empty text, as in "; max -1".
  std::string text;
  for (int c = 0; c < data.NumClasses(); ++c) {
    text += (c > 0 ? "," : "") + std::string(data.m_ppszClassName[c]);
  }
  for (int a = 0; a < data.NumAttributes(); ++a) {
    text += std::string("; ") + data.m_ppszAttName[a];
    // Each attribute gets the letter of its kind; any kind other than the three named ones, such
    // as ATT_LISTED, shows as L.
    switch (data.m_pAttType[a]) {
      case ATT_CONTINUOUS:
        text += " C";
        break;
      case ATT_IGNORE:
        text += " I";
        break;
      case ATT_DISCRETE:
        text += " D";
        break;
      default:
        text += " L";
        break;
    }
    // Value names start at index 1. When the count is 0 or below, name 1 is still printed, and the
    // expectations show that it holds the kind's keyword ("continuous", "ignore", "discrete 5")
    // until data adds values.
    const int nValues = data.m_pnValueCount[a];
    for (int v = 1; v <= (nValues > 0 ? nValues : 1); ++v) {
      text += (v > 1 ? "," : " ") + std::string(data.m_pppszValueName[a][v]);
    }
  }
  // The expectations show -1 here when no attribute has listed or limited values.
  return text + "; max " + FormatInt(data.m_nMaxValues);
}

// Each case as its values by name or number ("?" when unknown), then the class.
std::vector<std::string> DescribeCases(const CData& data) {
  std::vector<std::string> cases;
  for (int i = 0; i < data.NumItems(); ++i) {
    // A row holds one cell per attribute, then the class in the cell after the last attribute.
    const AttValue* pRow = data.m_ppItems[i];
    std::string text;
    for (int a = 0; a < data.NumAttributes(); ++a) {
      const AttValue cell = pRow[a];
      if (data.m_pAttType[a] == ATT_CONTINUOUS) {
        // A continuous cell equal to UNKNOWN_VALUE prints as "?"; any other value is printed by
        // FormatGeneral, so -1.5e1 gives "-15".
        text += cell.fValue == UNKNOWN_VALUE ? "?" : FormatGeneral(cell.fValue);
      } else if (data.m_pAttType[a] == ATT_IGNORE) {
        text += "-";
      } else {
        // Value number 0 marks an unknown discrete or listed value; known values are numbered from
        // 1.
        text += cell.nValue == 0 ? "?" : data.m_pppszValueName[a][cell.nValue];
      }
      text += " ";
    }
    cases.push_back(text + data.m_ppszClassName[pRow[data.NumAttributes()].nValue]);
  }
  return cases;
}

class TextReadingTest : public testing::Test {
 protected:
  void SetUp() override {
    // The count is static and shared by every reader, so each test starts it at zero to make
    // counts and the "Error limit exceeded" switch predictable.
    CTextReading::s_nErrorCount = 0;
    // Every message box text is captured and answered with Ok, so no dialog waits for input and
    // the tests can compare the exact texts.
    m_previousSink =
        SetMessageBoxSink([this](const std::string& text, MessageButtons, MessageIcon) {
          m_messages.push_back(text);
          return MessageAnswer::Ok;
        });
    // mkdtemp replaces the trailing XXXXXX in place, which is why it gets the string's writable
    // buffer and the result is read back from the same string.
    std::string pattern = (fs::temp_directory_path() / "velkor-reader-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }

  void TearDown() override {
    // The previous sink is put back so later tests see the handler that was there before.
    SetMessageBoxSink(m_previousSink);
    fs::remove_all(m_dir);
  }

  std::string Write(const std::string& name, const std::string& text) const {
    const std::string path = (m_dir / name).string();
    // Binary mode keeps "\r\n" and NUL bytes in the file exactly as the test text holds them.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Every call overwrites the same two files and uses a fresh reader, so reading again into one
  // CData replaces what it held.
  bool ReadPair(const std::string& names, const std::string& cases, CData& data) {
    CTextReading reader;
    reader.m_strNamesPath = Write("set.names", names);
    reader.m_strDataPath = Write("set.data", cases);
    return reader.Read(&data);
  }

  // The names file alone, as the reader leaves the data set before any case.
  std::string ReadSchema(const std::string& names) {
    CData data;
    CTextReading reader;
    reader.m_strNamesPath = Write("set.names", names);
    // ReadNamesFile is called without Read, so the data set must be set here by hand.
    reader.m_pDataSet = &data;
    EXPECT_EQ(reader.ReadNamesFile(), 1) << names;
    return DescribeSchema(data);
  }

  fs::path m_dir;
  std::vector<std::string> m_messages;
  MessageBoxSink m_previousSink;
};

using Tokens = std::vector<std::pair<std::string, int>>;

Tokens ReadTokens(const std::string& text, size_t nBlockSize = 64 * 1024) {
  // The text is read from memory in blocks of nBlockSize bytes; a block of one byte makes every
  // token go through the character-by-character rules.
  CMemFile file(text.data(), text.size());
  CTextInput input(file, nBlockSize);
  CTextReading reader;
  std::array<char, CTextReading::kNameBufferSize> token{};
  Tokens tokens;
  while (reader.ReadToken(input, token)) {
    // The buffer is used as a C string, so whatever follows a NUL inside a token is not compared.
    tokens.emplace_back(token.data(), reader.m_cDelimiter);
  }
  // The end leaves the last token in the buffer.
  EXPECT_EQ(reader.m_cDelimiter, 255);
  EXPECT_STREQ(token.data(), tokens.empty() ? "" : tokens.back().first.c_str());
  return tokens;
}

// The cases show the rules: a period ends a token only before a blank, a tab, a line end or the
// end of the file; runs of blanks shrink to one and are trimmed at both ends; a backslash keeps
// the next character; '|' starts a comment that runs to the line end; "\r\n" counts as a line end
// while a lone "\r" stays in the token; an empty text gives no tokens.
TEST(TextReadingTokenTest, SplitsAndCleansTokens) {
  // 255 is the delimiter that the header gives for the end of the file.
  constexpr int end = 255;
  const struct {
    std::string text;
    Tokens expected;
  } cases[] = {
      {"yes, no.\n", {{"yes", ','}, {"no", '\n'}}},
      {"yes,no", {{"yes", ','}, {"no", end}}},
      {"outlook: sunny.", {{"outlook", ':'}, {"sunny", end}}},
      {"3.5,rain.\n", {{"3.5", ','}, {"rain", '\n'}}},
      {"rain.\tx", {{"rain", '\t'}, {"x", end}}},
      {"a.,b\n", {{"a.,b", '\n'}}},
      {"a.:b", {{"a.:b", end}}},
      {"a..b.", {{"a..b", end}}},
      {"  New  York ,a\\,b,\\|c\\\\\n", {{"New York", ','}, {"a,b", ','}, {"|c\\", '\n'}}},
      {"a\\\nb,x\\", {{"a\nb", ','}, {"x", end}}},
      // An escaped blank is no run of blanks: the blanks after it stay.
      {"a\\  b,a \\ b,a\\ \\ b\n", {{"a  b", ','}, {"a  b", ','}, {"a  b", '\n'}}},
      {"a,,b\n", {{"a", ','}, {"", ','}, {"b", '\n'}}},
      {"a\tb\t \n", {{"a\tb", '\n'}}},
      {"| comment\n\n  x | more\n|\ny", {{"x", '\n'}, {"y", end}}},
      {"rain. | wet days\nz", {{"rain", ' '}, {"z", end}}},
      {"rain.| wet days\nz", {{"rain", '\n'}, {"z", end}}},
      {"a | last line", {{"a", '\n'}}},
      {"a,b\r\nc\r\n", {{"a", ','}, {"b", '\n'}, {"c", '\n'}}},
      {"a\rb\n", {{"a\rb", '\n'}}},
      {"", {}},
      {" \n\t| only a comment", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadTokens(c.text), c.expected) << c.text;
  }
}

// Tokens read straight from a large block must be the ones that the general
// rules give character by character (a block of one byte).
TEST(TextReadingTokenTest, BlockSizeDoesNotChangeTokens) {
  // The NUL byte is appended on its own because a string built from a character pointer stops at
  // the first NUL.
  const std::string alphabet = std::string("ab9.,:|\\ \t\n\r?") + '\0';
  // A fixed seed makes every run test the same 5000 texts.
  std::mt19937 random(1);
  for (int i = 0; i < 5000; ++i) {
    std::string text;
    const size_t nLength = random() % 40;
    for (size_t k = 0; k < nLength; ++k) {
      text += alphabet[random() % alphabet.size()];
    }
    // One-byte blocks are the reference; a 5-byte block puts block ends inside tokens, where the
    // direct read must fall back to the general rules.
    ASSERT_EQ(ReadTokens(text, 64 * 1024), ReadTokens(text, 1)) << text;
    ASSERT_EQ(ReadTokens(text, 5), ReadTokens(text, 1)) << text;
  }
}

TEST(TextReadingTokenTest, FindNameTakesTheFirstMatchInRange) {
  const char* const names[] = {"a", "b", "a", "c"};
  EXPECT_EQ(CTextReading::FindName("a", names, 0, 3), 0);
  // The search starts at nFirst, so with range 1 to 3 the second "a" at index 2 is found.
  EXPECT_EQ(CTextReading::FindName("a", names, 1, 3), 2);
  // When no name in the range matches, the result is nFirst - 1, here 0 - 1 = -1.
  EXPECT_EQ(CTextReading::FindName("c", names, 0, 2), -1);
  // Matching is case-sensitive: "A" matches nothing from 1 to 3, so the result is nFirst - 1 = 0,
  // the same as a match at index 0 would give.
  EXPECT_EQ(CTextReading::FindName("A", names, 1, 3), 0);
}

// The attribute kind follows its first value word: continuous, ignore, discrete with an optional
// limit, or else a list of values. "discrete" with no number gives a limit of 0, and "7x" still
// gives 7 while the whole keyword text is kept.
TEST_F(TextReadingTest, NamesFilesDeclareClassesAndAttributes) {
  const struct {
    std::string names;
    std::string expected;
  } cases[] = {
      {"yes, no.\noutlook: sunny, overcast, rain.\ntemp: continuous.\n",
       "yes,no; outlook L sunny,overcast,rain; temp C continuous; max 3"},
      {"| classes\nyes,\n no.\n\n| attributes\na: x,y. | two\nb: ignore\n",
       "yes,no; a L x,y; b I ignore; max 2"},
      {"c.\nsize: discrete 5.\n", "c; size D discrete 5; max 5"},
      {"c.\nsize: discrete.\n", "c; size D discrete; max 0"},
      {"c.\nsize: discrete\t 7x.\nk: a, b.\n", "c; size D discrete\t 7x; k L a,b; max 7"},
      {"c.\nt: continuous.\n", "c; t C continuous; max -1"},
      {"a, b,", "a,b,b; max -1"},
      {"", "; max -1"},
      {"c\r\nv: x, y\r\n", "c; v L x,y; max 2"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReadSchema(c.names), c.expected) << c.names;
  }
  // None of these names files shows a message.
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TextReadingTest, DataFilesFillTheCases) {
  const std::string names = "yes, no.\noutlook: sunny, overcast, rain.\ntemp: continuous.\n";
  const struct {
    std::string cases;
    std::vector<std::string> expected;
  } cases[] = {
      {"sunny, 85, no.\nrain,-1.5e1,yes\n", {"sunny 85 no", "rain -15 yes"}},
      {"?, ?, yes\novercast, -999, no\n", {"? ? yes", "overcast ? no"}},
      {"sunny, 1, no, rain, 2, yes", {"sunny 1 no", "rain 2 yes"}},
      {"sunny,\n 1,\n no | a case over three lines\n", {"sunny 1 no"}},
      {"sunny,.5,no\r\nrain,0,yes.\r\n", {"sunny 0.5 no", "rain 0 yes"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    CData data;
    EXPECT_TRUE(ReadPair(names, c.cases, data)) << c.cases;
    EXPECT_EQ(DescribeCases(data), c.expected) << c.cases;
    // After a successful read the listed attribute outlook has become discrete.
    EXPECT_EQ(data.m_pAttType[0], ATT_DISCRETE);
  }
  EXPECT_TRUE(m_messages.empty());
}

// "discrete 3" numbers the values in the order they first appear: big is 1 and small is 2, "?"
// stays 0 and takes no number, and the schema reports the limit 3 rather than the 2 values seen.
TEST_F(TextReadingTest, DiscreteAttributesNumberValuesAsTheyAppear) {
  CData data;
  ASSERT_TRUE(ReadPair("c.\nsize: discrete 3.\nk: ignore.\n",
                       "big,x,c\n?,y,c\nsmall,z,c\nbig,x,c\n", data));
  EXPECT_EQ(DescribeSchema(data), "c; size D big,small; k I ignore; max 3");
  EXPECT_EQ(DescribeCases(data),
            (std::vector<std::string>{"big - c", "? - c", "small - c", "big - c"}));
  EXPECT_EQ(data.m_ppItems[2][0].nValue, 2);
  // A cell of an ignored attribute is left with all bits zero.
  EXPECT_EQ(data.m_ppItems[2][1].nBits, 0);
}

// A limit written as "+2" is read as 2, so a third distinct value fails with that limit in the
// message.
TEST_F(TextReadingTest, APlusSignedLimitIsThatLimit) {
  CData data;
  ASSERT_TRUE(ReadPair("c.\nsize: discrete +2.\n", "big, c\nsmall, c\n", data));
  EXPECT_EQ(DescribeSchema(data), "c; size D big,small; max 2");
  CData over;
  EXPECT_FALSE(ReadPair("c.\nsize: discrete +2.\n", "big, c\nsmall, c\nhuge, c\n", over));
  EXPECT_EQ(m_messages.front(), "ERROR: Too many values for size (max 2)\n");
}

TEST_F(TextReadingTest, LargeValueLimitsGrowWithTheData) {
  std::string cases;
  // Case v gives "wide" the new value v and "exact" the value v % 150 + 1, which runs through 1 to
  // 150 (v = 150 gives v1), so exactly 150 distinct values fit the limit.
  for (int v = 1; v <= 300; ++v) {
    cases += "v" + std::to_string(v) + ", v" + std::to_string(v % 150 + 1) + ", c\n";
  }
  CData data;
  ASSERT_TRUE(ReadPair("c.\nwide: discrete 32767.\nexact: discrete 150.\n", cases, data));
  EXPECT_EQ(data.m_pnValueCount[0], 300);
  EXPECT_STREQ(data.m_pppszValueName[0][300], "v300");
  EXPECT_EQ(data.m_pnValueCount[1], 150);
  EXPECT_EQ(data.m_ppItems[299][0].nValue, 300);
  // m_nMaxValues takes the largest limit declared, 32767, not the number of values seen.
  EXPECT_EQ(data.m_nMaxValues, 32767);
  std::string overflowing;
  for (int v = 1; v <= 151; ++v) {
    overflowing += "v" + std::to_string(v) + ", c\n";
  }
  CData over;
  // With 151 distinct values, case 151 overflows the limit of 150; the 150 cases before it stay in
  // the data set.
  EXPECT_FALSE(ReadPair("c.\nexact: discrete 150.\n", overflowing, over));
  EXPECT_EQ(m_messages.front(), "ERROR: Too many values for exact (max 150)\n");
  EXPECT_EQ(over.NumItems(), 150);
}

// Duplicate names resolve to their first entry: class "c" is 0 because classes count from 0, and
// value "a" is 1 because values count from 1.
TEST_F(TextReadingTest, RepeatedNamesMatchTheFirst) {
  CData data;
  ASSERT_TRUE(ReadPair("c, d, c.\nv: a, b, a.\n", "a, c\nb, d\n", data));
  EXPECT_EQ(data.m_ppItems[0][0].nValue, 1);
  EXPECT_EQ(data.m_ppItems[0][1].nValue, 0);
  EXPECT_EQ(data.m_ppItems[1][0].nValue, 2);
  EXPECT_EQ(data.m_ppItems[1][1].nValue, 1);
}

TEST_F(TextReadingTest, ReadingAgainReplacesWhatTheDataSetHeld) {
  CData data;
  ASSERT_TRUE(ReadPair("a, b.\nv: x, y.\n", "x, a\ny, b\n", data));
  ASSERT_TRUE(ReadPair("c.\nt: continuous.\n", "1, c\n", data));
  // The second read leaves nothing of the first one's classes, attributes or cases.
  EXPECT_EQ(DescribeSchema(data), "c; t C continuous; max -1");
  EXPECT_EQ(DescribeCases(data), std::vector<std::string>{"1 c"});
}

// A malformed pair of files and the exact messages it shows. "{names}" and
// "{data}" stand for the two paths.
struct MalformedCase {
  std::string what;
  std::string names;
  std::string cases;
  // Every message box in order, including the follow-up box "Get name error" or "Get data error".
  std::vector<std::string> messages;
  // Not every shown error is counted: the cases with too many values for a limit show their
  // message while the count stays 0.
  int nCounted;        // reported errors among the messages
  int nCasesKept = 0;  // cases read before the failing one
};

const std::string kWeather = "yes, no.\noutlook: sunny, rain.\ntemp: continuous.\n";

std::vector<MalformedCase> MalformedCases() {
  std::string manyClasses;
  std::string manyAttributes = "c.\n";
  std::string manyValues = "c.\nv: ";
  // The loop runs from 0 to kMaxCount inclusive, so each list holds kMaxCount + 1 = 32768 names,
  // one more than allowed.
  for (int i = 0; i <= CTextReading::kMaxCount; ++i) {
    manyClasses += "c" + std::to_string(i) + ",";
    manyAttributes += "a" + std::to_string(i) + ": continuous.\n";
    manyValues += "v" + std::to_string(i) + ",";
  }
  // Each is one character longer than its buffer allows: names hold at most 999 characters and
  // data values 499.
  const std::string longName(1000, 'n');
  const std::string longValue(500, 'v');
  // An empty names text stands for a names file that does not exist, and a data text of
  // "{missing}" for a missing data file; errors in the names file end with "Get name error",
  // errors in the data file with "Get data error", and nCasesKept counts the cases read before the
  // failing one.
  return {
      {"names file missing", "", "", {"ERROR: cannot open file {missing}\n", "Get name error"}, 1},
      {"colon missing",
       "c.\ncolour red, green.\n",
       "",
       {"ERROR: colon expected after attribute name colour red\n", "Get name error"},
       1},
      {"one value",
       "c.\ncolour: red.\n",
       "",
       {"ERROR: attribute colour has only one value\n", "Get name error"},
       1},
      {"values end at eof",
       "c.\ncolour:",
       "",
       {"ERROR: unexpected eof while reading attribute colour\n", "Get name error"},
       1},
      {"negative value limit",
       "c.\nsize: discrete -3.\n",
       "",
       {"ERROR: attribute size has an illegal value limit 'discrete -3' (0 to 32767)\n",
        "Get name error"},
       1},
      {"absurd value limit",
       "c.\nsize: discrete 99999999999.\n",
       "",
       {"ERROR: attribute size has an illegal value limit 'discrete 99999999999' (0 to 32767)\n",
        "Get name error"},
       1},
      {"too many classes",
       manyClasses,
       "",
       {"ERROR: too many classes (max 32767)\n", "Get name error"},
       1},
      {"too many attributes",
       manyAttributes,
       "",
       {"ERROR: too many attributes (max 32767)\n", "Get name error"},
       1},
      {"too many values listed",
       manyValues,
       "",
       {"ERROR: too many values listed for attribute v (max 32767)\n", "Get name error"},
       1},
      {"name too long",
       "c.\n" + longName + ": x, y.\n",
       "",
       {"ERROR: name longer than 999 characters in file {names}\n", "Get name error"},
       1},
      {"data file missing",
       kWeather,
       "{missing}",
       {"ERROR: cannot open file {missing}\n", "Get data error"},
       1},
      {"value not listed",
       kWeather,
       "sunny, 1, yes\nfog, 2, no\n",
       {"ERROR: case 2's value of 'fog' for attribute outlook is illegal\n", "Get data error"},
       1,
       1},
      {"number with letters",
       kWeather,
       "sunny, 12abc, yes\n",
       {"ERROR: case 1's value of '12abc' for attribute temp is illegal\n", "Get data error"},
       1},
      {"number beyond the float range",
       kWeather,
       "sunny, 1e39, yes\n",
       {"ERROR: case 1's value of '1e39' for attribute temp is illegal\n", "Get data error"},
       1},
      {"no number grammar for inf",
       kWeather,
       "sunny, inf, yes\n",
       {"ERROR: case 1's value of 'inf' for attribute temp is illegal\n", "Get data error"},
       1},
      {"class not declared",
       kWeather,
       "sunny, 1, yes\nrain, 2, yes\nrain, 3, maybe\n",
       {"ERROR: case 3's class of 'maybe' is illegal\n", "Get data error"},
       1,
       2},
      {"too many values",
       "c.\nsize: discrete 2.\n",
       "a, c\nb, c\na, c\nd, c\n",
       {"ERROR: Too many values for size (max 2)\n", "Get data error"},
       0,
       3},
      {"no values allowed",
       "c.\nsize: discrete.\n",
       "a, c\n",
       {"ERROR: Too many values for size (max 0)\n", "Get data error"},
       0},
      {"eof inside a case",
       kWeather,
       "sunny, 1, yes\nrain",
       {"ERROR: unexpected eof in case 2 while reading attribute temp\n", "Get data error"},
       1,
       1},
      {"eof before the class",
       kWeather,
       "sunny, 1, yes\nrain, 2,\n",
       {"ERROR: unexpected eof in case 2 while reading its class\n", "Get data error"},
       1,
       1},
      {"value too long",
       kWeather,
       "sunny, 1, yes\n" + longValue + ", 2, no\n",
       {"ERROR: case 2 holds a value longer than 499 characters\n", "Get data error"},
       1,
       1},
      {"class too long",
       kWeather,
       "sunny, 1, " + longValue + "\n",
       {"ERROR: case 1 holds a value longer than 499 characters\n", "Get data error"},
       1},
  };
}

std::string Substitute(std::string text, const std::string& key, const std::string& value) {
  // The search goes on after the inserted text, so a replacement that contains the key is not
  // replaced again.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
    text.replace(at, key.size(), value);
    at += value.size();
  }
  return text;
}

TEST_F(TextReadingTest, MalformedFilesShowTheirError) {
  const std::string missing = (m_dir / "missing").string();
  for (const MalformedCase& c : MalformedCases()) {
    // Each case starts from a zero count and no messages, so its counts and texts are its own.
    CTextReading::s_nErrorCount = 0;
    m_messages.clear();
    CData data;
    CTextReading reader;
    reader.m_strNamesPath = c.names.empty() ? missing : Write("bad.names", c.names);
    reader.m_strDataPath = c.cases == "{missing}" ? missing : Write("bad.data", c.cases);
    EXPECT_FALSE(reader.Read(&data)) << c.what;
    std::vector<std::string> expected;
    for (const std::string& message : c.messages) {
      // The paths are only known now, so the placeholders in the expected texts are replaced with
      // the missing path and the names path the reader used.
      expected.push_back(
          Substitute(Substitute(message, "{missing}", missing), "{names}", reader.m_strNamesPath));
    }
    EXPECT_EQ(m_messages, expected) << c.what;
    EXPECT_EQ(CTextReading::s_nErrorCount.load(), c.nCounted) << c.what;
    EXPECT_EQ(data.NumItems(), c.nCasesKept) << c.what;
  }
}

// Listed attributes become discrete only after both files are read without error, so a failed data
// file leaves outlook listed; the one case read before the error stays.
TEST_F(TextReadingTest, AFailedDataFileKeepsListedKinds) {
  CData data;
  EXPECT_FALSE(ReadPair(kWeather, "sunny, 1, yes\nfog, 2, no\n", data));
  EXPECT_EQ(data.m_pAttType[0], ATT_LISTED);
  EXPECT_EQ(DescribeCases(data), std::vector<std::string>{"sunny 1 yes"});
}

TEST_F(TextReadingTest, TokensUpToTheBufferFit) {
  const std::string name(999, 'n');
  const std::string value(499, 'v');
  CData data;
  // Blanks and tabs before ':' and ',' are trimmed away, so the name of 999 characters and the
  // value of 499 characters still fit their buffers.
  ASSERT_TRUE(ReadPair("c.\n" + name + "  \t : " + value + ", b.\n", value + "    , c\n", data));
  EXPECT_EQ(data.m_ppszAttName[0], name);
  EXPECT_EQ(data.m_ppItems[0][0].nValue, 1);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(TextReadingTest, ErrorLimitEndsTheReadButNotTheProgram) {
  // Starting at kErrorLimit - 2 = 9, the next failed read reports error 10, still below the limit,
  // so it ends with "Get name error".
  CTextReading::s_nErrorCount = CTextReading::kErrorLimit - 2;
  const std::string bad = "c.\ncolour: red.\n";
  const std::string error = "ERROR: attribute colour has only one value\n";
  CData tenth;
  EXPECT_FALSE(ReadPair(bad, "", tenth));
  EXPECT_EQ(m_messages, (std::vector<std::string>{error, "Get name error"}));
  // The next two reports bring the count to 11 and 12; from the limit on, "Error limit exceeded"
  // replaces "Get name error", while the reading itself only returns false.
  for (int nRead = 0; nRead < 2; ++nRead) {
    m_messages.clear();
    CData later;
    EXPECT_FALSE(ReadPair(bad, "", later));
    EXPECT_EQ(m_messages, (std::vector<std::string>{error, "Error limit exceeded"}));
  }
  EXPECT_EQ(CTextReading::s_nErrorCount.load(), CTextReading::kErrorLimit + 1);
  m_messages.clear();
  CData good;
  // A good pair is still read after the limit, with no messages.
  EXPECT_TRUE(ReadPair(kWeather, "sunny, 1, yes\n", good));
  EXPECT_TRUE(m_messages.empty());
  m_messages.clear();
  CData overflowing;
  // An overflow of a value limit is not counted, so even above the limit it ends with "Get data
  // error".
  EXPECT_FALSE(ReadPair("c.\nsize: discrete 0.\n", "a, c\n", overflowing));
  EXPECT_EQ(m_messages, (std::vector<std::string>{"ERROR: Too many values for size (max 0)\n",
                                                  "Get data error"}));
}

// A random data file for the names file below: mostly plain cases, now and
// then something that only the general token rules read, or an error.
std::string RandomCases(std::mt19937& random) {
  const auto pick = [&random](std::initializer_list<const char*> texts) {
    // pick chooses one of the texts uniformly at random; chance(n) is true about once in n calls.
    return std::string(texts.begin()[random() % texts.size()]);
  };
  const auto chance = [&random](int nIn) { return random() % nIn == 0; };
  std::string text;
  // Each file has 20 to 419 lines, and nOddIn (1 to 60) sets how often a line gets an odd cell, so
  // some files are almost plain and others odd on nearly every line.
  const int nLines = 20 + static_cast<int>(random() % 400);
  const int nOddIn = 1 + static_cast<int>(random() % 60);
  for (int nLine = 0; nLine < nLines; ++nLine) {
    // Cells follow the names file of the test below: a fixed-point number or "?", a colour, a size
    // s0 to s4 that rarely becomes s5 or s6 and so can exceed the limit of 5, a tag v0 to v39
    // under its limit of 1000, a note for the ignored attribute with blanks, an empty text or a
    // period, then the class.
    std::vector<std::string> cells = {
        chance(20) ? "?" : FormatFixed(static_cast<int>(random() % 20000) / 100.0 - 50, 2),
        pick({"red", "green", "blue", "?"}),
        "s" + FormatInt(random() % (chance(200) ? 7 : 5)),
        "v" + FormatInt(random() % 40),
        pick({"x", "y z", "", "w.w"}),
        pick({"a", "b", "c"}),
    };
    if (chance(nOddIn)) {
      std::string& cell = cells[random() % cells.size()];
      // Each edit exercises another rule: comments, escapes, double blanks, periods inside a
      // token, illegal numbers or values, a value longer than the buffer, NUL, carriage return,
      // tab, an exponent, and blanks around a cell.
      switch (random() % 14) {
        case 0:
          cell += " | a comment";
          break;
        case 1:
          cell = "re\\d";
          break;
        case 2:
          cell = "New  York";
          break;
        case 3:
          cell += ".x";
          break;
        case 4:
          cell = "a..b";
          break;
        case 5:
          cell = "12abc";
          break;
        case 6:
          cell = "purple";
          break;
        case 7:
          cell = std::string(600, 'z');
          break;
        case 8:
          cell += std::string(1, '\0');
          break;
        case 9:
          cell += "\r";
          break;
        case 10:
          cell = "zzz";
          break;
        case 11:
          cell += "\t";
          break;
        case 12:
          cell = "1e5";
          break;
        default:
          cell = " " + cell + " ";
          break;
      }
    }
    for (size_t k = 0; k < cells.size(); ++k) {
      text += cells[k];
      if (k + 1 < cells.size()) {
        // About once in 300 separators a line end replaces the comma, so a case runs over two
        // lines.
        text += chance(300) ? "\n" : ", ";
      }
    }
    // The ending ", " makes the next case begin on the same line, so a case can start in the
    // middle of a line.
    text += pick({"\n", "\n", "\n", ".\n", "\r\n", ".\r\n", ", "});
    if (chance(nOddIn * 4)) {
      text += pick({"| a comment line\n", "\n", "  \t\n", "\\\n"});
    }
  }
  // About one file in four is cut at a random byte, so it may end inside a case or a token.
  if (chance(4)) {
    text.resize(random() % (text.size() + 1));
  }
  return text;
}

// Reading in windows of chunks on several threads must give what reading
// case by case gives: the same cases, value numbers, messages, counted errors
// and stopping point, wherever the windows and chunks fall.
TEST_F(TextReadingTest, WindowsReadWhatReadingCaseByCaseReads) {
  const std::string names =
      "a, b, c.\nt: continuous.\ncolour: red, green, blue.\nsize: discrete 5.\n"
      "tag: discrete 1000.\nnote: ignore.\n";
  const std::string namesPath = Write("random.names", names);
  std::mt19937 random(2545);
  // The last rounds read files large enough for several threads.
  for (int nRound = 0; nRound < 304; ++nRound) {
    std::string cases = RandomCases(random);
    while (nRound >= 300 && cases.size() < 400 * 1024) {
      cases += RandomCases(random);
    }
    const std::string dataPath = Write("random.data", cases);
    const auto read = [&](size_t nWindowBytes) {
      // Each reading starts from a zero error count and no messages, so the reference and the
      // windowed readings can be compared line by line.
      CTextReading::s_nErrorCount = 0;
      m_messages.clear();
      CData data;
      CTextReading reader;
      reader.m_strNamesPath = namesPath;
      reader.m_strDataPath = dataPath;
      reader.m_nWindowBytes = nWindowBytes;
      const bool bRead = reader.Read(&data);
      std::vector<std::string> result = DescribeCases(data);
      result.push_back(DescribeSchema(data));
      // Success and the error count are compared as well, since a windowed read must stop and
      // count exactly where the case-by-case read does.
      result.push_back(FormatInt(bRead) + " " + FormatInt(CTextReading::s_nErrorCount.load()));
      result.insert(result.end(), m_messages.begin(), m_messages.end());
      return result;
    };
    // A window of 0 bytes reads every case on its own; that result is the reference.
    const std::vector<std::string> expected = read(0);
    for (const size_t nWindowBytes :
         {size_t{1}, size_t{64} + random() % 1000, size_t{4096} + random() % 100000,
          CTextReading::kWindowBytes}) {
      const std::vector<std::string> actual = read(nWindowBytes);
      // mismatch finds the first line that differs, so the failure shows that line from both
      // readings, then the whole data text.
      const auto differ =
          std::mismatch(actual.begin(), actual.end(), expected.begin(), expected.end());
      ASSERT_TRUE(differ.first == actual.end() && differ.second == expected.end())
          << "round " << nRound << ", window " << nWindowBytes << ", line "
          << differ.first - actual.begin() << ": "
          << (differ.first != actual.end() ? *differ.first : "(none)") << " instead of "
          << (differ.second != expected.end() ? *differ.second : "(none)") << "\n"
          << cases;
    }
  }
}

TEST_F(TextReadingTest, ExtremesSkipUnknownValues) {
  CData data;
  ASSERT_TRUE(
      ReadPair(kWeather, "sunny, 3, yes\nrain, ?, no\nrain, -2.5, no\nsunny, 7, no\n", data));
  CTextReading reader;
  reader.m_pDataSet = &data;
  reader.ComputeMaxValues();
  reader.ComputeMinValues();
  // Index 1 is temp: its extremes 7 and -2.5 come from the known values only, and the "?" case is
  // skipped.
  EXPECT_EQ(data.m_pfMaxValue[1], 7.0f);
  EXPECT_EQ(data.m_pfMinValue[1], -2.5f);
  // outlook is not continuous, so its maximum stays at the lowest float and its minimum at the
  // largest float.
  EXPECT_EQ(data.m_pfMaxValue[0], std::numeric_limits<float>::lowest());
  EXPECT_EQ(data.m_pfMinValue[0], std::numeric_limits<float>::max());
}

TEST_F(TextReadingTest, ReadsEverySampleDataSet) {
  const struct {
    std::string name;
    int nClasses;
    int nAttributes;
    int nContinuous;
    int nItems;
    std::string firstCase;
  } sets[] = {
      {"iris", 3, 4, 4, 150, "5.1 3.5 1.4 0.2 Iris-setosa"},
      {"weather", 2, 4, 2, 14, "sunny 85 85 FALSE no"},
      {"labor", 2, 16, 8, 57, "1 5 ? ? ? 40 ? ? 2 ? 11 average ? ? yes ? good"},
      {"vote", 2, 16, 0, 435, "n y n y y y n n n y ? y y y n y republican"},
      {"credit-g", 2, 20, 7, 1000,
       "<0 6 critical/other existing credit radio/tv 1169 no known savings >=7 4 male single none "
       "4 real estate 67 none own 2 skilled 1 yes yes good"},
      {"soybean", 19, 35, 0, 683, ""},
  };
  for (const auto& set : sets) {
    // VELKOR_TEST_DATA names the directory that holds the sample .names and .data files.
    const std::string base = std::string(VELKOR_TEST_DATA) + "/" + set.name;
    CData data;
    CTextReading reader;
    reader.m_strNamesPath = base + ".names";
    reader.m_strDataPath = base + ".data";
    ASSERT_TRUE(reader.Read(&data)) << set.name;
    EXPECT_EQ(data.NumClasses(), set.nClasses) << set.name;
    EXPECT_EQ(data.NumAttributes(), set.nAttributes) << set.name;
    EXPECT_EQ(data.NumItems(), set.nItems) << set.name;
    int nContinuous = 0;
    for (int a = 0; a < data.NumAttributes(); ++a) {
      nContinuous += data.m_pAttType[a] == ATT_CONTINUOUS;
      // After a successful read every attribute that is not continuous must be discrete, so no
      // listed attribute remains.
      if (data.m_pAttType[a] != ATT_CONTINUOUS) {
        EXPECT_EQ(data.m_pAttType[a], ATT_DISCRETE) << set.name;
      }
    }
    EXPECT_EQ(nContinuous, set.nContinuous) << set.name;
    // An empty firstCase means that only the counts of this set are checked.
    if (!set.firstCase.empty()) {
      EXPECT_EQ(DescribeCases(data)[0], set.firstCase) << set.name;
    }
  }
  EXPECT_TRUE(m_messages.empty());
}

}  // namespace
