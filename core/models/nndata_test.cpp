/*
 * Tests the archived byte layout of CNNData, its round trip, and its refusal of networks or bytes
 * whose counts disagree. Networks come from the shared test models, and expected bytes are built
 * field by field and compared whole.
 */
#include "core/models/nndata.h"

#include <gtest/gtest.h>

#include "core/models/testmodels.h"

using namespace testing_support;

namespace {

// Names are compared only up to the last index. Value names are compared from 1 to the value count
// for discrete attributes, and at 1 only for the others.
void ExpectSameNetwork(const CNNData& a, const CNNData& b) {
  EXPECT_EQ(a.m_nInputs, b.m_nInputs);
  EXPECT_EQ(a.m_nOutputs, b.m_nOutputs);
  EXPECT_EQ(a.m_nCorrect, b.m_nCorrect);
  EXPECT_EQ(a.m_ppdW1, b.m_ppdW1);
  EXPECT_EQ(a.m_ppdW2, b.m_ppdW2);
  EXPECT_EQ(a.m_pdBias1, b.m_pdBias1);
  EXPECT_EQ(a.m_pdBias2, b.m_pdBias2);
  EXPECT_EQ(a.m_pnClassCount, b.m_pnClassCount);
  ASSERT_EQ(a.m_nLastClass, b.m_nLastClass);
  ASSERT_EQ(a.m_nLastAtt, b.m_nLastAtt);
  EXPECT_EQ(a.m_nMaxValues, b.m_nMaxValues);
  for (int c = 0; c <= a.m_nLastClass; ++c) {
    EXPECT_STREQ(a.m_ppszClassName[c], b.m_ppszClassName[c]);
  }
  for (int att = 0; att <= a.m_nLastAtt; ++att) {
    EXPECT_EQ(a.m_pAttType[att], b.m_pAttType[att]);
    EXPECT_EQ(a.m_pnValueCount[att], b.m_pnValueCount[att]);
    EXPECT_STREQ(a.m_ppszAttName[att], b.m_ppszAttName[att]);
    const int nLast = a.m_pAttType[att] == ATT_DISCRETE ? a.m_pnValueCount[att] : 1;
    for (int v = 1; v <= nLast; ++v) {
      EXPECT_STREQ(a.m_pppszValueName[att][v], b.m_pppszValueName[att][v]);
    }
  }
}

TEST(NNDataTest, TwoByTwoNetworkWithEmptySchemaIs114Bytes) {
  const auto pNet = TwoByTwoNetwork();
  CNNData& net = *pNet;
  net.m_nCorrect = 5;
  // 114 bytes: two 4-byte counts, 12 doubles of 8 (W1 4, W2 4, biases 2 and 2), three 2-byte
  // schema fields and the 4-byte correct count.
  Bytes fields = I32(2) + I32(2);
  for (int v = 1; v <= 12; ++v) {
    fields = fields + F64(v);
  }
  // -1 for the max-values, last-class and last-attribute fields; an empty schema writes no names
  // or tables.
  fields = fields + I16(-1) + I16(-1) + I16(-1) + I32(5);
  EXPECT_EQ(fields.size(), 114u);
  const Bytes stored = StoreObject(&net);
  EXPECT_EQ(stored, NewClass("CNNData") + fields);
  // Two outputs and no classes: loading keeps what the archive holds.
  const auto loaded = LoadObject<CNNData>(stored);
  EXPECT_EQ(loaded->m_nOutputs, 2);
  EXPECT_EQ(loaded->m_nLastClass, -1);
  EXPECT_EQ(StoreObject(loaded.get()), stored);
}

TEST(NNDataTest, LayoutPutsWeightsBiasesSchemaThenCorrectCount) {
  const auto net = SmallNetwork();
  Bytes fields = I32(3) + I32(2);
  for (const auto* pMatrix : {&net->m_ppdW1, &net->m_ppdW2}) {
    for (const auto& row : *pMatrix) {
      for (const double d : row) {
        fields = fields + F64(d);
      }
    }
  }
  for (const double d : {0.25, -0.5, 0.75, 1.0 / 3.0, -2.0}) {
    fields = fields + F64(d);
  }
  fields = fields + I16(2) + I16(1) + I32(12) + I32(8) + Counted("good") + Counted("bad") + I16(2) +
           Bytes{ATT_CONTINUOUS, ATT_IGNORE, ATT_DISCRETE} + I16(0) + I16(0) + I16(2) +
           Counted("size") + Counted("note") + Counted("colour") + Counted("continuous") +
           Counted("ignore") + Counted("red") + Counted("blue") + I32(17);
  EXPECT_EQ(StoreObject(net.get()), NewClass("CNNData") + fields);
}

TEST(NNDataTest, RoundTripKeepsWeightsBitForBitAndTheSchema) {
  const auto net = SmallNetwork();
  const auto loaded = LoadObject<CNNData>(StoreObject(net.get()));
  ExpectSameNetwork(*net, *loaded);
  // Entry 2 of attribute 1's table lies past its keyword and loads as null.
  EXPECT_EQ(loaded->m_pppszValueName[1][2], nullptr);
}

TEST(NNDataTest, FreeEmptiesEverything) {
  auto net = SmallNetwork();
  net->Free();
  EXPECT_EQ(net->m_nLastClass, -1);
  EXPECT_EQ(net->m_nLastAtt, -1);
  EXPECT_EQ(net->m_ppszClassName, nullptr);
  EXPECT_EQ(net->m_pppszValueName, nullptr);
  EXPECT_TRUE(net->m_ppdW1.empty());
  // Free leaves the input and output counts as they were and keeps max-values 2 and correct count
  // 17. The counts are zeroed here so the empty arrays agree with them.
  net->m_nInputs = 0;
  net->m_nOutputs = 0;
  EXPECT_EQ(StoreObject(net.get()),
            NewClass("CNNData") + I32(0) + I32(0) + I16(2) + I16(-1) + I16(-1) + I32(17));
}

TEST(NNDataTest, StoringRefusesArraysThatDisagreeWithTheCounts) {
  // Each change leaves one array out of step with its count, for example three outputs against two
  // second-layer biases.
  const std::function<void(CNNData&)> breaks[] = {
      [](CNNData& n) { n.m_ppdW1[2].pop_back(); },
      [](CNNData& n) { n.m_ppdW2.pop_back(); },
      [](CNNData& n) { n.m_pdBias1.push_back(0); },
      [](CNNData& n) { n.m_nOutputs = 3; },
      [](CNNData& n) { n.m_pnClassCount.pop_back(); },
      [](CNNData& n) {
        std::free(n.m_pppszValueName[0][1]);
        std::free(n.m_pppszValueName[0]);
        n.m_pppszValueName[0] = nullptr;
      },
  };
  for (const auto& breakIt : breaks) {
    auto net = SmallNetwork();
    breakIt(*net);
    EXPECT_THROW(StoreObject(net.get()), CArchiveException);
  }
}

TEST(NNDataTest, LoadRefusesBrokenCountsAndKinds) {
  const auto net = SmallNetwork();
  const Bytes stored = StoreObject(net.get());
  const size_t nStart = NewClass("CNNData").size();
  // The last class follows two 4-byte counts, 20 doubles and the 2-byte max-values field, hence
  // the + 2 below.
  const size_t nSchema = nStart + 8 + (9 + 6 + 5) * 8;
  // The attribute kinds start after max-values and last class (4), two class counts (8), the two
  // class names (9 and 8) and the last attribute (2).
  const size_t nKinds = nSchema + 4 + 8 + 9 + 8 + 2;
  const struct {
    const char* pszName;
    size_t nOffset;
    Bytes patch;
    const char* pszReason;
  } cases[] = {
      {"negative inputs", nStart, I32(-1), "negative"},
      {"huge inputs", nStart, I32(0x40000000), "count of"},
      {"last class below -1", nSchema + 2, I16(-2), "last class"},
      {"unknown kind", nKinds + 1, Bytes{ATT_LISTED}, "kind"},
      {"negative value count", nKinds + 3 + 4, I16(-1), "value count"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    Bytes bytes = stored;
    // Each case overwrites bytes of a valid archive at its offset, and the refusal must name its
    // reason.
    std::copy(c.patch.begin(), c.patch.end(),
              bytes.begin() + static_cast<std::ptrdiff_t>(c.nOffset));
    ExpectLoadRefused<CNNData>(bytes, c.pszReason);
  }
}

TEST(NNDataTest, LoadingReplacesTheNetworkOnlyWhenItSucceeds) {
  const auto net = SmallNetwork();
  const Bytes fields = Fields(*net);
  auto target = SmallNetwork();
  target->Free();
  target->m_nCorrect = 1;
  {
    // The input is six bytes short, so the load throws late, and the target must keep its own
    // state.
    CMemFile file(Bytes(fields.begin(), fields.end() - 6));
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(target->Serialize(ar), CArchiveException);
    EXPECT_EQ(target->m_nCorrect, 1);
    EXPECT_EQ(target->m_nLastClass, -1);
  }
  CMemFile file(fields);
  CArchive ar(&file, CArchive::load);
  target->Serialize(ar);
  ExpectSameNetwork(*net, *target);
}

}  // namespace
