/*
 * Checks the model's counts, adjusted counts, pies, interval lookup and confusion matrix on small
 * built data sets. It also checks the exact archived bytes, and that a corrupt archive throws and
 * leaves the loaded model unchanged. BayesDataTest trains on eight cases over three classes with
 * unknown values in both attributes. TinyModelTest holds a one-case model whose archived bytes are
 * spelled out field by field.
 */
#include "core/naivebayes/bayesdata.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "core/data/data.h"
#include "core/naivebayes/bayestesting.h"
#include "core/platform/memfile.h"
#include "testing/archivebytes.h"
#include "testing/assertions.h"
#include "testing/databuilder.h"

namespace {

using bayes_test::Train;
using testing_support::Bytes;
using testing_support::Hex;
using testing_support::LoadObject;
using testing_support::MakeData;
using testing_support::StoreFields;
using testing_support::StoreObject;
using testing_support::Text;
using testing_support::operator+;

// The raw host bytes of a double, as the archive writes them.
Bytes Double(double dValue) {
  Bytes bytes(sizeof(double));
  std::memcpy(bytes.data(), &dValue, sizeof(double));
  return bytes;
}

// Classes yes, no and maybe; a colour and a size with unknown values; one
// "maybe" case whose colour is unknown.
class BayesDataTest : public testing::Test {
 protected:
  std::unique_ptr<CData> m_pData = MakeData(
      {"yes", "no", "maybe"},
      {{"colour", ATT_DISCRETE, {"red", "green", "blue"}}, {"size", ATT_DISCRETE, {"S", "L"}}},
      {{"red", "S", "yes"},
       {"red", "?", "yes"},
       {"green", "L", "yes"},
       {"?", "S", "no"},
       {"blue", "L", "no"},
       {"red", "L", "no"},
       {"?", "?", "no"},
       {"?", "S", "maybe"}});
  std::unique_ptr<CBayesData> m_pModel = Train(*m_pData);
};

TEST_F(BayesDataTest, CountsClassesAndValues) {
  const CBayesData& model = *m_pModel;
  ASSERT_TRUE(model.hasTrained());
  EXPECT_EQ(model.numClass(), 3);
  EXPECT_EQ(model.numAtt(), 2);
  EXPECT_EQ(model.numItem(), 8);
  EXPECT_EQ(model.numAttVal(0), 4);
  EXPECT_EQ(model.numAttVal(1), 3);
  EXPECT_EQ(model.maxNumAttVal(), 4);
  EXPECT_EQ(model.className(2), "maybe");
  EXPECT_EQ(model.attName(1), "size");
  EXPECT_EQ(model.valueName(0, 0), "?");
  EXPECT_EQ(model.valueName(0, 3), "blue");
  EXPECT_FALSE(model.isContinuous(0));
  // Three "yes" cases and four "no" cases; the remaining "maybe" case makes 8.
  EXPECT_EQ(model.classTotal(0), 3);
  EXPECT_EQ(model.classTotal(1), 4);
  // Per class, the counts of slots ?, red, green, blue, ?, S, L.
  const int counts[3][7] = {{0, 2, 1, 0, 1, 1, 1}, {2, 1, 0, 1, 1, 1, 2}, {1, 0, 0, 0, 0, 1, 0}};
  for (int c = 0; c < 3; ++c) {
    for (int s = 0; s < 7; ++s) {
      const int a = s < 4 ? 0 : 1;
      EXPECT_EQ(model.getCount(c, a, s - (a == 0 ? 0 : 4), false), counts[c][s]) << c << ", " << s;
    }
  }
  // Colour is unknown in two "no" cases and one "maybe" case.
  EXPECT_EQ(model.getValueTotal(0, 0, false), 3);
  // L occurs once under "yes" and twice under "no".
  EXPECT_EQ(model.getValueTotal(1, 2, false), 3);
  for (int a = 0; a < 2; ++a) {
    // Training marks every attribute of the set discrete.
    EXPECT_EQ(m_pData->m_pAttType[a], ATT_DISCRETE);
  }
}

TEST_F(BayesDataTest, SpreadsUnknownValuesOverKnownOnes) {
  const CBayesData& model = *m_pModel;
  // Per class, the adjusted counts of slots ?, red, green, blue, ?, S, L:
  // trunc(u x n / (class total - u)) + n where the class has u unknowns.
  const int adjusted[3][7] = {{0, 0, 0, 0, 0, 1, 1}, {0, 2, 0, 2, 0, 1, 2}, {0, 0, 0, 0, 0, 0, 0}};
  for (int c = 0; c < 3; ++c) {
    for (int s = 0; s < 7; ++s) {
      const int a = s < 4 ? 0 : 1;
      EXPECT_EQ(model.getCount(c, a, s - (a == 0 ? 0 : 4), true), adjusted[c][s]) << c << ", " << s;
    }
  }
}

TEST_F(BayesDataTest, MakesOnePiePerValueSlot) {
  CBayesData& model = *m_pModel;
  const CPie* pUnknown = model.getPie(0, 0);
  EXPECT_EQ(pUnknown->GetTitle(), "?");
  // 3 of 8 cases have an unknown colour: floor(37.5) = 37.
  EXPECT_EQ(pUnknown->GetPercent(), 37);
  ASSERT_EQ(pUnknown->GetSliceCount(), 2);
  EXPECT_EQ(pUnknown->GetSliceClass(1), 1);
  EXPECT_EQ(pUnknown->GetSliceClass(2), 2);
  // The unknown colour's first slice is class "no", with 2 of its 3 cases, so two thirds of a
  // turn.
  EXPECT_DOUBLE_EQ(pUnknown->GetAngle(1), 2 * 3.1415926535 * 2 / 3);
  const CPie* pGreen = model.getPie(0, 2);
  EXPECT_EQ(pGreen->GetTitle(), "green");
  // 1 of 8 cases is green: floor(12.5) = 12; 2 of 8 have an unknown size: 25.
  EXPECT_EQ(pGreen->GetPercent(), 12);
  EXPECT_EQ(pGreen->GetSliceCount(), 1);
  EXPECT_EQ(model.getPie(1, 0)->GetPercent(), 25);
}

TEST(BayesData, FloorsPiePercentagesAndMarksEmptyValues) {
  struct Case {
    int nItems;
    int nWithValue;
    int nPercent;
  };
  // The percentage is floored even when the quotient lands just below a whole number: 29/100×100
  // comes out slightly under 29 in floating point and floors to 28.
  const Case cases[] = {{3, 1, 33}, {3, 2, 66}, {100, 29, 28}, {4, 4, 100}};
  for (const Case& c : cases) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 0; i < c.nItems; ++i) {
      // The first attribute is "a" in the first nWithValue cases and "b" otherwise; the second is
      // always "b".
      rows.push_back({i < c.nWithValue ? "a" : "b", "b", "k"});
    }
    auto pData = MakeData(
        {"k"},
        {{"first", ATT_DISCRETE, {"a", "b", "c"}}, {"second", ATT_DISCRETE, {"a", "b", "c"}}},
        rows);
    const auto pModel = Train(*pData);
    EXPECT_EQ(pModel->getPie(0, 1)->GetPercent(), c.nPercent) << c.nWithValue << " of " << c.nItems;
    // A value no case has: no slices, percentage -1; so too the unknown slot.
    EXPECT_EQ(pModel->getPie(0, 3)->GetPercent(), -1);
    EXPECT_EQ(pModel->getPie(0, 3)->GetSliceCount(), 0);
    EXPECT_EQ(pModel->getPie(1, 0)->GetPercent(), -1);
    // No unknown values: no adjusted counts.
    for (int v = 0; v < 4; ++v) {
      EXPECT_EQ(pModel->getValueTotal(0, v, true), 0);
    }
  }
}

TEST(BayesData, FindsIntervalsByTheirLabelsLowerBounds) {
  auto pData =
      MakeData({"k"}, {{"x", ATT_DISCRETE, {"1.000 - 2.000", "2.010 - 3.000", "3.010 - 4.010"}}},
               {{"1.000 - 2.000", "k"}});
  const auto pModel = Train(*pData);
  const std::pair<double, int> cases[] = {{0.5, 1}, {2.0, 1}, {2.005, 1},       {2.05, 2},
                                          {3.5, 3}, {9.0, 3}, {std::nan(""), 1}};
  for (const auto& [x, nInterval] : cases) {
    EXPECT_EQ(pModel->findInterval(0, x), nInterval) << x;
  }
  EXPECT_EQ(CBayesData::lowerBound("  -5.500 - 3.000"), -5.5);
  EXPECT_EQ(CBayesData::lowerBound("abc - 3.000"), 0);
  EXPECT_EQ(CBayesData::lowerBound(""), 0);
}

TEST_F(BayesDataTest, CountsTheConfusionMatrix) {
  CBayesData& model = *m_pModel;
  // Seven correct predictions spread over the three classes, then three wrong ones.
  for (int i = 0; i < 7; ++i) {
    model.addCF(i % 3, i % 3);
  }
  model.addCF(0, 1);
  model.addCF(2, 1);
  model.addCF(2, 1);
  EXPECT_EQ(model.getCorrectCount(), 7);
  EXPECT_EQ(model.getCF(2, 1), 2);
  EXPECT_EQ(model.getCF(1, 0), 0);
}

TEST(BayesData, AssertsOnAnUntrainedModel) {
  SKIP_WITHOUT_ASSERTIONS();
  CBayesData model;
  EXPECT_FALSE(model.hasTrained());
  // With assertions on, the accessors of an untrained model throw logic_error.
  EXPECT_THROW(model.numClass(), std::logic_error);
  EXPECT_THROW(model.getCorrectCount(), std::logic_error);
}

TEST_F(BayesDataTest, ResetLeavesAnEmptyModel) {
  m_pModel->reset();
  EXPECT_FALSE(m_pModel->hasTrained());
  const Bytes empty = StoreObject(m_pModel.get());
  // After the class header come five counts of -1 and a zero trained flag.
  EXPECT_EQ(empty, Hex("FFFF 0100 0A00") + Text("CBayesData") +
                       Hex("FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF 00"));
  EXPECT_FALSE(LoadObject<CBayesData>(empty)->hasTrained());
}

// One class "c", one attribute "a" with the value "v", one case; its test
// pass found the case correct.
class TinyModelTest : public testing::Test {
 protected:
  // One correct test prediction, so the confusion matrix holds 1.
  void SetUp() override { m_pModel->addCF(0, 0); }

  // The bytes of one slot's pie. A negative percentage selects the bytes of a pie with no cases.
  static Bytes PieFields(const char* pszTitle, int nPercent, const Bytes& arrays) {
    return Hex("00000000 00000000") + Hex(nPercent < 0 ? "00000000" : "01000000") + Bytes(16) +
           Hex(nPercent < 0 ? "FFFFFFFF" : "64000000") + Hex("01") + Text(pszTitle) + Bytes(16) +
           Hex("00000000 00") + Bytes(16) + Hex("00000000") + arrays;
  }

  // The model's fields as its Serialize writes them.
  static Bytes Fields() {
    // A single slice covering the whole pie: a full turn, 360 degrees in radians.
    const double dAngle = 1 * (3.1415926535 / 180) / 1 * 360;
    return Hex("01000000 01000000 01000000 02000000 00000000 01") +  // counts, trained
           Hex("00000000 02000000 01") + Text("a") + Hex("00") +     // attribute
           Hex("01") + Text("?") +                                   // slot 0
           PieFields("?", -1,
                     Hex("0100 00000000 0100 000000000000F03F 0100 0000000000000000"
                         "0100 0000000000000000")) +
           Hex("01") + Text("v") +  // slot 1
           PieFields("v", 100,
                     Hex("0200 00000000 00000000 0200 000000000000F03F") +
                         Double(std::cos(dAngle)) + Hex("0200 0000000000000000") +
                         Double(std::sin(dAngle)) + Hex("0200 0000000000000000") + Double(dAngle)) +
           Hex("01") + Text("c") + Hex("01000000") +     // class
           Hex("00000000 00000000 01000000 00000000") +  // counts, adjusted
           Hex("01000000");                              // confusion matrix
  }

  static Bytes Header() { return Hex("FFFF 0100 0A00") + Text("CBayesData"); }

  std::unique_ptr<CData> m_pData = MakeData({"c"}, {{"a", ATT_DISCRETE, {"v"}}}, {{"v", "c"}});
  std::unique_ptr<CBayesData> m_pModel = Train(*m_pData);
};

TEST_F(TinyModelTest, ArchivesItsFieldsInOrder) {
  const Bytes expected = Header() + Fields();
  EXPECT_EQ(StoreObject(m_pModel.get()), expected);
  const auto pLoaded = LoadObject<CBayesData>(expected);
  EXPECT_EQ(pLoaded->getCorrectCount(), 1);
  EXPECT_EQ(pLoaded->valueName(0, 1), "v");
  EXPECT_EQ(StoreObject(pLoaded.get()), expected);
}

TEST_F(TinyModelTest, AModelOfNoCasesOrNoAttributesLoadsAsWritten) {
  // The case count alone says none.
  Bytes noCases = Header() + Fields();
  // The 16-byte header plus 8 puts this at m_nItems. A model of zero cases loads and stores the
  // same bytes.
  std::fill(noCases.begin() + 16 + 8, noCases.begin() + 16 + 12, uint8_t{0});
  EXPECT_EQ(StoreObject(LoadObject<CBayesData>(noCases).get()), noCases);
  // The class priors alone: no attributes, no value slots.
  const auto pPriors = Train(*MakeData({"c", "d"}, {}, {{"c"}, {"d"}, {"d"}}));
  EXPECT_EQ(pPriors->numAtt(), 0);
  EXPECT_EQ(pPriors->maxNumAttVal(), 0);
  const Bytes priors = StoreObject(pPriors.get());
  const auto pLoaded = LoadObject<CBayesData>(priors);
  EXPECT_EQ(pLoaded->classTotal(1), 2);
  EXPECT_EQ(StoreObject(pLoaded.get()), priors);
}

TEST_F(TinyModelTest, RejectsInconsistentModelsAndKeepsItsOwn) {
  const Bytes good = Fields();
  const auto patched = [&good](size_t nAt, const char* pszHex) {
    return testing_support::Patched(good, nAt, pszHex);
  };
  // Counting makes no more slices than classes.
  const auto pTwoSlices = Train(*m_pData);
  // Two slices for a one-class model, so loading the stored model fails validation.
  CChartData chart("v");
  chart.AddSlice(CSliceData("c", 1, 0));
  chart.AddSlice(CSliceData("c", 1, 0));
  CPie& pie = *pTwoSlices->getPie(0, 1);
  pie.Reset();
  pie.SetData(chart, 100);
  // Offsets: counts 0 to 20, attribute 21, slot 0 at 32, its pie at 34 (111
  // bytes), slot 1 at 145, its pie at 147 with its classes from 222, the
  // class at 286 and its count at 288, the matrices from 292.
  const std::pair<const char*, Bytes> corruptions[] = {
      {"no classes", patched(0, "00000000")},
      {"negative cases", patched(8, "FFFFFFFF")},
      {"most values at attribute 1", patched(16, "01000000")},
      {"untrained but not empty", patched(20, "00")},
      {"offset 1", patched(21, "01000000")},
      {"three value slots", patched(25, "03000000")},
      {"slice of class 1", patched(228, "01000000")},
      {"two slices for one class", StoreFields(*pTwoSlices)},
      {"negative class count", patched(288, "FFFFFFFF")},
      {"negative value count", patched(300, "FFFFFFFF")},
      {"more slots than bytes", patched(12, "FFFFFF7F")},
      {"truncated", Bytes(good.begin(), good.end() - 1)},
  };
  // Each corrupt archive must throw, and the fixture's model must still store exactly its original
  // bytes.
  for (const auto& [pszWhat, bytes] : corruptions) {
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    EXPECT_THROW(m_pModel->Serialize(ar), CArchiveException) << pszWhat;
    EXPECT_EQ(StoreObject(m_pModel.get()), Header() + good) << pszWhat;
  }
}

}  // namespace
