/*
 * Checks CData against its archive format and its ownership rules. Sets come from MakeData or from
 * raw bytes built with Hex and Text, and StoreObject and LoadObject pass them through a CArchive.
 * ExpectSameData compares two sets field by field. Pinned byte strings fix the format, and
 * malformed, truncated or oversized archives must end in CArchiveException.
 */
#include "core/data/data.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "testing/archivebytes.h"
#include "testing/databuilder.h"

using namespace testing_support;

namespace {

// Every stored CData starts with these bytes ahead of its own fields, so tests build whole
// archives as kDataClass + fields.
const Bytes kDataClass = Hex("FFFF 0100 0500") + Text("CData");

// Three classes and attributes of the discrete, continuous and ignored kinds. The cases mix
// unknown cells ("?"), an empty value name and a float in exponent form, so a round trip meets
// most cell forms.
std::unique_ptr<CData> MixedData() {
  return MakeData({"good", "bad", "ugly"},
                  {{"colour", ATT_DISCRETE, {"red", "green", "blue"}},
                   {"size", ATT_CONTINUOUS, {"continuous"}},
                   {"note", ATT_IGNORE, {"ignore"}},
                   {"shape", ATT_DISCRETE, {"round", ""}}},
                  {{"red", "1.5", "x", "round", "bad"},
                   {"?", "?", "x", "", "good"},
                   {"blue", "-3e4", "x", "?", "ugly"}});
}

// Counts are checked with ASSERT first so the loops never index past the shorter tables. Value
// names start at index 1: a discrete attribute has one per value, other kinds only index 1. The
// loop over cells runs to NumAttributes inclusive, so the class cell is compared too. Cells
// compare by nBits, so floats must match bit for bit.
void ExpectSameData(const CData& a, const CData& b) {
  ASSERT_EQ(a.m_nLastAtt, b.m_nLastAtt);
  ASSERT_EQ(a.m_nLastClass, b.m_nLastClass);
  ASSERT_EQ(a.m_nLastItem, b.m_nLastItem);
  EXPECT_EQ(a.m_nMaxValues, b.m_nMaxValues);
  for (int c = 0; c < a.NumClasses(); ++c) {
    EXPECT_STREQ(a.m_ppszClassName[c], b.m_ppszClassName[c]);
  }
  for (int att = 0; att < a.NumAttributes(); ++att) {
    EXPECT_STREQ(a.m_ppszAttName[att], b.m_ppszAttName[att]);
    EXPECT_EQ(a.m_pAttType[att], b.m_pAttType[att]);
    EXPECT_EQ(a.m_pnValueCount[att], b.m_pnValueCount[att]);
    const int nLast = a.m_pAttType[att] == ATT_DISCRETE ? a.m_pnValueCount[att] : 1;
    for (int v = 1; v <= nLast; ++v) {
      EXPECT_STREQ(a.m_pppszValueName[att][v], b.m_pppszValueName[att][v]);
    }
  }
  for (int i = 0; i < a.NumItems(); ++i) {
    for (int att = 0; att <= a.NumAttributes(); ++att) {
      EXPECT_EQ(a.m_ppItems[i][att].nBits, b.m_ppItems[i][att].nBits) << i << "," << att;
    }
  }
}

// Pins the whole archive of a one-attribute, one-case set, so any format change fails here. It
// then loads the same bytes back.
TEST(DataTest, ArchivesThePinnedExample) {
  const auto data =
      MakeData({"yes", "no"}, {{"t", ATT_CONTINUOUS, {"continuous"}}}, {{"1.5", "no"}});
  const Bytes fields = Hex("FFFF 0100 04000000") + Text("yes") + Hex("00 03000000") + Text("no") +
                       Hex("00 0000 00 0000 02000000 7400 0B000000") + Text("continuous") +
                       Hex("00 00000000 0000C03F 0100");
  EXPECT_EQ(StoreObject(data.get()), kDataClass + fields);
  const auto loaded = LoadObject<CData>(kDataClass + fields);
  ExpectSameData(*data, *loaded);
}

// With no class, attribute or case, only the four counts are written, each as -1: three shorts and
// an int32, 2 + 2 + 2 + 4 bytes.
TEST(DataTest, EmptyDataSetIsTenBytes) {
  CData empty;
  const Bytes fields = Hex("FFFF FFFF FFFF FFFFFFFF");
  EXPECT_EQ(StoreObject(&empty), kDataClass + fields);
  const auto loaded = LoadObject<CData>(kDataClass + fields);
  EXPECT_EQ(loaded->m_nLastAtt, -1);
  EXPECT_EQ(loaded->m_nLastClass, -1);
  EXPECT_EQ(loaded->m_nMaxValues, -1);
  EXPECT_EQ(loaded->m_nLastItem, -1);
}

// The extremes are not archived. A set with an allocated maximum table still loads with both
// tables null, while non-discrete attributes keep their name at index 1.
TEST(DataTest, RoundTripKeepsEveryFieldButTheExtremes) {
  const auto data = MixedData();
  data->m_pfMaxValue = HeapAlloc<float>(4);
  const auto loaded = LoadObject<CData>(StoreObject(data.get()));
  ExpectSameData(*data, *loaded);
  EXPECT_EQ(loaded->m_pfMaxValue, nullptr);
  EXPECT_EQ(loaded->m_pfMinValue, nullptr);
  EXPECT_STREQ(loaded->m_pppszValueName[1][1], "continuous");
  EXPECT_STREQ(loaded->m_pppszValueName[2][1], "ignore");
}

// A listed attribute has no archived cell. Loading still restores its kind and count, keeps only
// the name at index 1, and leaves its cell zero.
TEST(DataTest, ListedAttributesArchiveNoCells) {
  auto data = MakeData(
      {"a", "b"}, {{"kind", ATT_LISTED, {"x", "y", "z"}}, {"n", ATT_CONTINUOUS, {"continuous"}}},
      {{"y", "2", "b"}});
  const Bytes bytes = StoreObject(data.get());
  // ... n's cell 2.0 and class 1 close the archive; no cell for the listed attribute.
  EXPECT_EQ(Bytes(bytes.end() - 10, bytes.end()), Hex("00000000 00000040 0100"));
  const auto loaded = LoadObject<CData>(bytes);
  EXPECT_EQ(loaded->m_pAttType[0], ATT_LISTED);
  EXPECT_EQ(loaded->m_pnValueCount[0], 3);
  EXPECT_STREQ(loaded->m_pppszValueName[0][1], "x");
  EXPECT_EQ(loaded->m_pppszValueName[0][2], nullptr);
  EXPECT_EQ(loaded->m_ppItems[0][0].nBits, 0);
  EXPECT_EQ(loaded->m_ppItems[0][1].fValue, 2.0f);
}

// m_nMaxValues stays -1 when no attribute is discrete, and the archive carries that -1 through.
TEST(DataTest, OnlyContinuousAttributesKeepMaxValuesUnset) {
  const auto data =
      MakeData({"c"}, {{"t", ATT_CONTINUOUS, {"continuous"}}, {"u", ATT_IGNORE, {"ignore"}}}, {});
  EXPECT_EQ(data->m_nMaxValues, -1);
  EXPECT_EQ(LoadObject<CData>(StoreObject(data.get()))->m_nMaxValues, -1);
}

// A copy owns its tables, texts and rows: the pointers differ, and its archive is unchanged after
// the original is destroyed.
TEST(DataTest, CopyIsDeep) {
  auto data = MixedData();
  const CData copy(*data);
  ExpectSameData(*data, copy);
  EXPECT_NE(copy.m_ppszAttName[0], data->m_ppszAttName[0]);
  EXPECT_NE(copy.m_ppItems[0], data->m_ppItems[0]);
  EXPECT_NE(copy.m_pppszValueName[1], data->m_pppszValueName[1]);
  // The copy's rows are its own: they outlive the original's.
  const auto expected = StoreObject(&copy);
  data.reset();
  EXPECT_EQ(StoreObject(&copy), expected);
}

// CopySchema must equal a full copy with its cases freed, compared through their archives.
TEST(DataTest, SchemaCopyIsTheDataSetWithoutItsCases) {
  const auto data = MixedData();
  const auto schema = CData::CopySchema(*data);
  CData expected(*data);
  expected.FreeItems();
  EXPECT_EQ(schema->NumItems(), 0);
  EXPECT_EQ(StoreObject(schema.get()), StoreObject(&expected));
}

// Rows come from shared blocks: many rows of different widths, each written
// whole, must neither overlap nor start out holding anything.
TEST(DataTest, RowsAreZeroedAndApart) {
  CData data;
  std::vector<std::pair<AttValue*, size_t>> rows;
  for (size_t i = 0; i < 20000; ++i) {
    // Widths cycle from 1 to 37 cells. Some 380000 cells overrun the first 1024-cell block many
    // times, so rows fall at block ends and in later, larger blocks.
    const size_t nCells = 1 + i % 37;
    AttValue* pRow = data.NewRow(nCells);
    for (size_t k = 0; k < nCells; ++k) {
      ASSERT_EQ(pRow[k].nBits, 0);
      pRow[k].nBits = static_cast<int32_t>(i);
    }
    rows.emplace_back(pRow, nCells);
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    for (size_t k = 0; k < rows[i].second; ++k) {
      ASSERT_EQ(rows[i].first[k].nBits, static_cast<int32_t>(i));
    }
  }
  // Rows made after FreeItems come from fresh blocks and start zeroed as well.
  data.FreeItems();
  EXPECT_EQ(data.NewRow(3)[2].nBits, 0);
}

// FreeItems and FreeSchema each set their counts back to -1 and their tables to null, as in a new
// CData.
TEST(DataTest, FreeingReturnsToTheEmptyState) {
  auto data = MixedData();
  data->FreeItems();
  EXPECT_EQ(data->m_nLastItem, -1);
  EXPECT_EQ(data->m_ppItems, nullptr);
  data->FreeSchema();
  EXPECT_EQ(data->m_nLastAtt, -1);
  EXPECT_EQ(data->m_nLastClass, -1);
  EXPECT_EQ(data->m_ppszAttName, nullptr);
  EXPECT_EQ(data->m_pAttType, nullptr);
}

// Every prefix of a valid archive, from empty to one byte short, must end in an archive error
// rather than a partial set.
TEST(DataTest, TruncationAtEveryOffsetIsAnArchiveError) {
  const Bytes bytes = StoreObject(MixedData().get());
  for (size_t n = 0; n < bytes.size(); ++n) {
    const Bytes cut(bytes.begin(), bytes.begin() + static_cast<long>(n));
    EXPECT_THROW(LoadObject<CData>(cut), CArchiveException) << "cut at " << n;
  }
}

// Each case holds counts, text lengths, kinds or cell values out of range, and each must be
// refused with CArchiveException.
TEST(DataTest, HostileFieldsAreRefused) {
  const Bytes head = Hex("0200 0000 02000000") + Text("a") + Hex("00");  // one class "a"
  const Bytes oneDiscrete = Hex("0000 02 0200 02000000") + Text("d") + Hex("00") + Hex("02000000") +
                            Text("x") + Hex("00 02000000") + Text("y") + Hex("00");
  const struct {
    const char* what;
    Bytes fields;
  } cases[] = {
      {"class count below -1", Hex("FFFF FEFF")},
      {"attribute count below -1", Hex("FFFF FFFF FEFF")},
      {"absurd class count", Hex("FFFF FF7F 02000000") + Text("a") + Hex("00")},
      {"text length 0", Hex("FFFF 0000 00000000")},
      {"negative text length", Hex("FFFF 0000 FFFFFFFF")},
      {"text longer than the data", Hex("FFFF 0000 FFFFFF7F 6100")},
      {"unknown attribute kind", head + Hex("0000 07 0000 02000000") + Text("d") + Hex("00")},
      {"negative value count", head + Hex("0000 02 FFFF 02000000") + Text("d") + Hex("00")},
      {"absurd case count", head + oneDiscrete + Hex("FFFFFF7F")},
      {"case count below -1", head + oneDiscrete + Hex("FEFFFFFF")},
      {"value index beyond the count", head + oneDiscrete + Hex("00000000 0300 0000")},
      {"negative value index", head + oneDiscrete + Hex("00000000 FFFF 0000")},
      {"class index beyond the classes", head + oneDiscrete + Hex("00000000 0100 0100")},
  };
  for (const auto& c : cases) {
    EXPECT_THROW(LoadObject<CData>(kDataClass + c.fields), CArchiveException) << c.what;
  }
  // The same head with good cells loads.
  const auto good = LoadObject<CData>(kDataClass + head + oneDiscrete + Hex("00000000 0200 0000"));
  // 2 equals the attribute's value count, the largest value a load accepts; the case above with 3
  // is refused.
  EXPECT_EQ(good->m_ppItems[0][0].nValue, 2);
}

TEST(DataTest, RowsNeedMemoryWithinTheLoadsLimit) {
  // 1000 listed attributes archive no cell, so each case is two bytes in the
  // archive but four kilobytes in memory: (1000 + 2) x 4 bytes.
  Bytes fields = Hex("0000 0000 02000000") + Text("a") + Hex("00") + Hex("E703");
  for (int a = 0; a < 1000; ++a) {
    fields = fields + Hex("FE");
  }
  for (int a = 0; a < 1000; ++a) {
    fields = fields + Hex("0000");
  }
  for (int a = 0; a < 2000; ++a) {
    fields = fields + Hex("02000000") + Text("x") + Hex("00");
  }
  // The case count goes in as a last index, copied from nLast's own memory. Each case follows as 2
  // zero bytes, its class being the only cell a case archives here.
  const auto withCases = [&](int32_t nCases) {
    Bytes bytes = kDataClass + fields;
    const int32_t nLast = nCases - 1;
    bytes = bytes + Bytes(reinterpret_cast<const uint8_t*>(&nLast),
                          reinterpret_cast<const uint8_t*>(&nLast) + 4);
    return bytes + Bytes(static_cast<size_t>(nCases) * 2, 0);
  };
  const auto load = [](const Bytes& bytes, uint64_t nMemoryLimit) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetMemoryLimit(nMemoryLimit);
    return std::unique_ptr<CData>(static_cast<CData*>(ar.ReadObject(RUNTIME_CLASS(CData))));
  };
  // 80 MB of rows from an archive of 90 kB: a valid data set.
  EXPECT_EQ(load(withCases(20000), CArchive::kMemoryLimit)->NumItems(), 20000);
  // A caller's lower limit counts the memory of the rows and of the value
  // tables (100 entries each), not their bytes.
  constexpr uint64_t kTables = 1000 * 100 * sizeof(char*);
  // With 8-byte pointers, kTables is 800000 bytes. Adding 100 rows of 1002 × 4 bytes lets exactly
  // 100 cases load; one more case throws.
  EXPECT_EQ(load(withCases(100), kTables + 100 * 1002 * 4)->NumItems(), 100);
  EXPECT_THROW(load(withCases(101), kTables + 100 * 1002 * 4), CArchiveException);
}

TEST(DataTest, ValueTablesOfListedAttributesNeedMemoryWithinTheLoadsLimit) {
  // 100 listed attributes that count 32767 values each archive one text
  // each, some 1.3 kB in all, but their value tables take 26 MB.
  Bytes fields = Hex("FF7F 0000 02000000") + Text("a") + Hex("00 6300");
  for (int a = 0; a < 100; ++a) {
    fields = fields + Hex("FE");
  }
  for (int a = 0; a < 100; ++a) {
    fields = fields + Hex("FF7F");
  }
  for (int a = 0; a < 200; ++a) {
    fields = fields + Hex("02000000") + Text("x") + Hex("00");
  }
  fields = fields + Hex("FFFFFFFF");
  const auto load = [&](uint64_t nMemoryLimit) {
    const Bytes bytes = kDataClass + fields;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetMemoryLimit(nMemoryLimit);
    return std::unique_ptr<CData>(static_cast<CData*>(ar.ReadObject(RUNTIME_CLASS(CData))));
  };
  EXPECT_EQ(load(CArchive::kMemoryLimit)->m_pnValueCount[99], 32767);
  // The limit admits 100 value tables of 32768 pointers each, one more than the value count. One
  // byte less throws.
  EXPECT_EQ(load(100 * 32768 * sizeof(char*))->NumAttributes(), 100);
  EXPECT_THROW(load(100 * 32768 * sizeof(char*) - 1), CArchiveException);
}

// The block is released with std::free, so it comes from the C heap, as CData's texts must.
TEST(DataTest, DupStringCopiesIntoItsOwnBlock) {
  const char text[] = "outlook";
  char* psz = CData::DupString(text);
  EXPECT_STREQ(psz, text);
  EXPECT_NE(psz, text);
  std::free(psz);
}

}  // namespace
