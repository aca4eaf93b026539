/*
 * Tests the mining session, which holds a training set and a test set, four option records,
 * results each paired with a label and a tag, a log, three file names and a selection mask with
 * one entry per attribute. The helpers build the weather sets and sample models, and
 * WeatherSession gives the common starting point: NewData followed by InitSelection, so every
 * attribute is selected. The tests pin the archive layout byte by byte. They check that storing
 * and loading refuse sessions whose parts disagree, and that a refused load leaves the target as
 * it was. They also check the projection BuildSelectedData makes from the selection and when the
 * session hook reports.
 */
#include "client/minedata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "client/resultkinds.h"
#include "client/sessionhook.h"
#include "core/data/data.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/dtoption.h"
#include "core/models/nboption.h"
#include "core/models/nnoption.h"
#include "core/models/tcontour.h"
#include "core/models/testmodels.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/parserinterface.h"
#include "testing/databuilder.h"

namespace velkor {
namespace {

using testing_support::Bytes;
using testing_support::ExpectLoadRefused;
using testing_support::Fields;
using testing_support::Hex;
using testing_support::I32;
using testing_support::LoadObject;
using testing_support::MakeData;
using testing_support::NewClass;
using testing_support::StoreObject;
using testing_support::Str;
using testing_support::Text;
using testing_support::operator+;

// The weather data set: four attributes, two classes.
std::unique_ptr<CData> Weather(int nCases = 3) {
  // Rows are taken from the front, so nCases must be 0 to 3. Weather(2) is the two-case test set.
  // The "?" temperature in the third row is an unknown value.
  const std::vector<std::vector<std::string>> cases = {
      {"sunny", "85", "85", "FALSE", "no"},
      {"overcast", "83", "86", "FALSE", "yes"},
      {"rainy", "?", "96", "TRUE", "yes"},
  };
  // The arguments are the class names, then each attribute with its type and value names, then the
  // rows, each ending with its class.
  return MakeData({"yes", "no"},
                  {{"outlook", ATT_DISCRETE, {"sunny", "overcast", "rainy"}},
                   {"temperature", ATT_CONTINUOUS, {"continuous"}},
                   {"humidity", ATT_CONTINUOUS, {"continuous"}},
                   {"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                  std::vector<std::vector<std::string>>(cases.begin(), cases.begin() + nCases));
}

// A model counted from a small data set of discrete attributes.
std::unique_ptr<CBayesData> TrainedBayes() {
  // The third row gives training a case with a missing value.
  const auto pData = MakeData({"yes", "no"}, {{"windy", ATT_DISCRETE, {"TRUE", "FALSE"}}},
                              {{"TRUE", "no"}, {"FALSE", "yes"}, {"?", "yes"}});
  CParserInterface parser(pData.get());
  auto pModel = std::make_unique<CBayesData>();
  // The parser gets a raw pointer into pData, which stays alive until the function returns, past
  // the training.
  pModel->train(&parser);
  return pModel;
}

std::unique_ptr<CARData> Rules() {
  auto pRules = std::make_unique<CARData>();
  // SmallRules returns an owning pointer; release passes the raw pointer on, so the unique_ptr no
  // longer deletes it.
  pRules->SetRuleData(testing_support::SmallRules().release());
  return pRules;
}

// A session holding the weather sets, every attribute selected.
std::unique_ptr<CMineData> WeatherSession() {
  auto pSession = std::make_unique<CMineData>();
  // The test set has two cases against the training set's three, so the two sets can be told apart
  // after a load.
  pSession->NewData(Weather(), Weather(2));
  // Without InitSelection the selection stays empty, and storing refuses that (see the "no
  // selection" case below).
  pSession->InitSelection();
  return pSession;
}

// Every result needs its label and its tag added after it; storing refuses a result count that
// differs from the label count.
void AddTree(CMineData& session, const std::string& strLabel) {
  session.AddResult(testing_support::WeatherTree(false));
  session.AddLabel(strLabel);
  session.AddTag(kTagTree);
}

// A fresh session has no data and no results but already owns all four option records, so their
// getters can be dereferenced before any data is loaded.
TEST(MineDataTest, StartsEmptyWithDefaultOptions) {
  const CMineData session;
  EXPECT_FALSE(session.HasData());
  EXPECT_EQ(session.GetResultCount(), 0);
  ASSERT_NE(session.GetDTOption(), nullptr);
  EXPECT_EQ(session.GetDTOption()->m_fPruningCF, 25.0f);
  EXPECT_EQ(session.GetNBOption()->m_nBins, 10);
  EXPECT_EQ(session.GetNNOption()->m_dLearningRate, 0.05);
  EXPECT_EQ(session.GetAROption()->m_dConfidence, 0.7);
}

TEST(MineDataTest, TheFileHoldsTheFieldsInOrderEndingWithTheMask) {
  const auto pSession = WeatherSession();
  // Deselecting attribute 1 makes the mask at the end of the file read 1, 0, 1, 1 for the four
  // weather attributes.
  pSession->SetSelected(1, 0);
  const std::string strLog(300, 'x');
  pSession->SetLog(strLog);
  pSession->m_strNamesFile = R"(C:\data\golf.names)";
  pSession->m_strDataFile = R"(C:\data\golf.data)";
  pSession->m_strTestFile = R"(C:\data\golf.test)";

  // The archive runs in this order: the session's class record, the training set under a new CData
  // class record, the test set, each option record introduced by its class, the log, the three
  // file names, and last the mask as one 32-bit number per attribute. No results appear because
  // none were added.
  const Bytes expected =
      NewClass("CMineData") + NewClass("CData") + Fields(*pSession->GetTrain()) + Hex("0380") +
      Fields(*pSession->GetTest()) + Hex("0000 0000 0000") + NewClass("CNBOption") +
      Fields(*pSession->GetNBOption()) + NewClass("CNNOption") + Fields(*pSession->GetNNOption()) +
      NewClass("CDTOption") + Fields(*pSession->GetDTOption()) + NewClass("CAROption") +
      Fields(*pSession->GetAROption()) + Hex("FF 2C01") + Text(strLog) +
      Str(R"(C:\data\golf.names)") + Str(R"(C:\data\golf.data)") + Str(R"(C:\data\golf.test)") +
      Hex("00") + I32(1) + I32(0) + I32(1) + I32(1);
  const Bytes stored = StoreObject(pSession.get());
  EXPECT_EQ(stored, expected);
  // The first 15 bytes are six header bytes and the nine letters of the class name.
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 15), Hex("FFFF 0100 0900") + Text("CMineData"));
}

// The weather session with attribute 2 left out and one model of each kind.
std::unique_ptr<CMineData> SessionWithEveryKindOfModel() {
  auto pSession = WeatherSession();
  pSession->SetSelected(2, 0);
  pSession->m_strNamesFile = "/data/weather.names";
  AddTree(*pSession, "[12:00] Raw Tree (weather)");
  pSession->AddResult(testing_support::SmallNetwork());
  pSession->AddLabel("[12:01] Neural Network (weather)");
  pSession->AddTag(kTagNN);
  pSession->AddResult(TrainedBayes());
  pSession->AddLabel("[12:02] Bayes Result (weather)");
  pSession->AddTag(kTagBayes);
  pSession->AddResult(Rules());
  pSession->AddLabel("[12:03] Association Rules (weather)");
  pSession->AddTag(kTagRules);
  return pSession;
}

TEST(MineDataTest, LoadingReplacesEverythingWithWhatWasStored) {
  const auto pSession = SessionWithEveryKindOfModel();
  // One field changed in each of two option records shows that the options are stored and read
  // back, not reset to their defaults.
  pSession->GetDTOption()->m_nMinCases = 7;
  pSession->GetAROption()->m_dSupport = 0.25;
  pSession->SetLog("12:00:00: hello\r\n");

  const auto pLoaded = LoadObject<CMineData>(StoreObject(pSession.get()));
  ASSERT_EQ(pLoaded->GetResultCount(), 4);
  // Each of the four results comes back as its own runtime class, in the order they were added.
  const char* classes[] = {"CTContour", "CNNData", "CBayesData", "CARData"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(pLoaded->GetResult(i)->GetRuntimeClass()->m_lpszClassName, classes[i]);
    EXPECT_EQ(pLoaded->GetLabel(i), pSession->GetLabel(i));
    EXPECT_EQ(pLoaded->GetTag(i), pSession->GetTag(i));
  }
  EXPECT_EQ(pLoaded->GetDTOption()->m_nMinCases, 7);
  EXPECT_EQ(pLoaded->GetAROption()->m_dSupport, 0.25);
  EXPECT_EQ(pLoaded->GetLog(), "12:00:00: hello\r\n");
  EXPECT_EQ(pLoaded->m_strNamesFile, "/data/weather.names");
  EXPECT_EQ(pLoaded->GetTrain()->NumItems(), 3);
  EXPECT_EQ(pLoaded->GetTest()->NumItems(), 2);
  EXPECT_EQ(pLoaded->IsSelected(1), 1);
  // Attribute 2 was deselected in SessionWithEveryKindOfModel, and the mask survives the round
  // trip.
  EXPECT_EQ(pLoaded->IsSelected(2), 0);
  // The projected sets are rebuilt by the main dialog's refresh.
  EXPECT_EQ(pLoaded->GetSelTrain(), nullptr);
}

TEST(MineDataTest, OneTreeListedTwiceLoadsAsTwoTrees) {
  const auto pSession = WeatherSession();
  AddTree(*pSession, "raw");
  const Bytes stored = StoreObject(pSession.get());
  // Rewrite the results as the one tree twice: the second time as a back
  // reference to object 7 (the tree, after the session's and the sets'
  // records).
  const Bytes head = NewClass("CMineData") + NewClass("CData") + Fields(*pSession->GetTrain()) +
                     Hex("0380") + Fields(*pSession->GetTest());
  // These are the label and tag lists as they follow the single tree in the stored bytes; below,
  // each two-byte prefix becomes 0200 when a second string is written.
  const Bytes tail = Hex("0100") + Str("raw") + Hex("0100") + Str(kTagTree);
  const auto tailAt = std::search(stored.begin(), stored.end(), tail.begin(), tail.end());
  ASSERT_NE(tailAt, stored.end());
  // The tree's record lies between the end of the sets plus two bytes and the start of the label
  // list; the rewrite puts Hex("0200") in place of those two bytes.
  const Bytes tree(stored.begin() + static_cast<std::ptrdiff_t>(head.size() + 2), tailAt);
  // The second result is the back reference 0700, with the label "pruned" and the same tag, and
  // everything after the original tag list is kept as it was.
  const Bytes twice = head + Hex("0200") + tree + Hex("0700") + Hex("0200") + Str("raw") +
                      Str("pruned") + Hex("0200") + Str(kTagTree) + Str(kTagTree) +
                      Bytes(tailAt + static_cast<std::ptrdiff_t>(tail.size()), stored.end());

  const auto pLoaded = LoadObject<CMineData>(twice);
  ASSERT_EQ(pLoaded->GetResultCount(), 2);
  // Two distinct pointers show the loader built a separate object for each entry.
  EXPECT_NE(pLoaded->GetResult(0), pLoaded->GetResult(1));
  EXPECT_EQ(pLoaded->GetLabel(1), "pruned");
}

// Replaces the first run of `what` in the bytes by `with`.
Bytes Replaced(Bytes bytes, const Bytes& what, const Bytes& with) {
  // EXPECT is used because ASSERT can only return from a void function; a missing run is reported
  // as a failure of the calling test.
  const auto at = std::search(bytes.begin(), bytes.end(), what.begin(), what.end());
  EXPECT_NE(at, bytes.end());
  // The offset is taken before erase, since erase invalidates iterators at and after the erased
  // range.
  const auto nAt = at - bytes.begin();
  bytes.erase(at, at + static_cast<std::ptrdiff_t>(what.size()));
  bytes.insert(bytes.begin() + nAt, with.begin(), with.end());
  return bytes;
}

TEST(MineDataTest, StoringRefusesASessionThatWouldNotLoad) {
  // Each case spoils a fresh weather session in one way and names a phrase the refusal's message
  // must contain.
  const struct {
    const char* pszCase;
    std::function<void(CMineData&)> spoil;
    const char* pszReason;
  } cases[] = {
      {"no data", [](CMineData& s) { s.NewData(nullptr, nullptr); }, "no training or test set"},
      {"no test set",
       [](CMineData& s) {
         // A training set without a test set is refused with the same message as no data at all.
         s.NewData(Weather(), nullptr);
         s.InitSelection();
       },
       "no training or test set"},
      {"sets of other attributes",
       [](CMineData& s) {
         // A test set holding only outlook has 1 attribute against the training set's four.
         s.NewData(Weather(), MakeData({"yes", "no"}, {{"outlook", ATT_DISCRETE, {"sunny"}}}, {}));
         s.InitSelection();
       },
       "test set has 1 attributes"},
      {"no selection", [](CMineData& s) { s.NewData(Weather(), Weather()); },
       "selection has 0 entries"},
      {"a model without its entry",
       [](CMineData& s) { s.AddResult(testing_support::WeatherTree(false)); }, "1 models"},
      {"a tag of another kind",
       [](CMineData& s) {
         s.AddResult(testing_support::WeatherTree(false));
         s.AddLabel("tree");
         s.AddTag(kTagNN);
       },
       "does not match its tag"},
      {"rules without a rule model",
       [](CMineData& s) {
         // An empty rule model carries the rules tag but no rule set, and the tag check catches
         // it.
         s.AddResult(std::make_unique<CARData>());
         s.AddLabel("rules");
         s.AddTag(kTagRules);
       },
       "does not match its tag"},
      {"an untrained naive Bayes model",
       [](CMineData& s) {
         // An untrained Bayes model fails the same tag check.
         s.AddResult(std::make_unique<CBayesData>());
         s.AddLabel("bayes");
         s.AddTag(kTagBayes);
       },
       "does not match its tag"},
      {"a tree that cannot be archived",
       [](CMineData& s) {
         // A default-constructed tree is refused with its class name in the message.
         s.AddResult(std::make_unique<CTContour>());
         s.AddLabel("tree");
         s.AddTag(kTagTree);
       },
       "CTContour"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    const auto pSession = WeatherSession();
    c.spoil(*pSession);
    // A store that succeeds fails the case. Only CArchiveException is caught, so any other
    // exception ends the test.
    try {
      StoreObject(pSession.get());
      ADD_FAILURE() << "the session stored";
    } catch (const CArchiveException& e) {
      EXPECT_NE(e.GetErrorMessage().find(c.pszReason), std::string::npos) << e.GetErrorMessage();
    }
  }
}

TEST(MineDataTest, LoadingRefusesASessionThatIsNotWhole) {
  // Without models, so that leaving an object out renumbers nothing after it.
  const auto pSession = WeatherSession();
  const Bytes plain = StoreObject(pSession.get());
  // testSet is the test set's bytes as they appear in plain, and serves as the run to replace in
  // the first two cases.
  const Bytes testSet = Hex("0380") + Fields(*pSession->GetTest());
  AddTree(*pSession, "raw");
  const Bytes stored = StoreObject(pSession.get());
  const auto pNarrow = MakeData({"yes", "no"}, {{"outlook", ATT_DISCRETE, {"sunny"}}}, {});
  const struct {
    const char* pszCase;
    Bytes bytes;
    const char* pszReason;
  } cases[] = {
      {"no test set", Replaced(plain, testSet, Hex("0000")), "no training or test set"},
      {"sets of other attributes", Replaced(plain, testSet, Hex("0380") + Fields(*pNarrow)),
       "test set has 1 attributes"},
      {"a model without its entry", Replaced(stored, Hex("0100") + Str("raw"), Hex("0000")),
       "1 models with 0 entries"},
      {"a tag of another kind", Replaced(stored, Str(kTagTree), Str(kTagNN)),
       "does not match its tag"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    ExpectLoadRefused<CMineData>(c.bytes, c.pszReason);
  }
  // Dropping the final byte cuts into the last entry of the mask, which ends the file with one
  // entry for each of the four weather attributes. The message must mention a count of 4.
  Bytes truncated = StoreObject(WeatherSession().get());
  truncated.pop_back();
  ExpectLoadRefused<CMineData>(truncated, "a count of 4");
}

TEST(MineDataTest, SetsThatNumberTheirValuesApartLoadBack) {
  // Each file numbers the values of a "discrete N" attribute as they come:
  // the training set met three sizes, the test set one.
  const auto make = [](const std::vector<std::string>& values) {
    // Each value gets one case with weight 1.5 and class yes, so the training set meets three
    // values and the test set one.
    std::vector<std::vector<std::string>> cases;
    for (const std::string& value : values) {
      cases.push_back({value, "1.5", "yes"});
    }
    return MakeData({"yes", "no"},
                    {{"size", ATT_DISCRETE, values}, {"weight", ATT_CONTINUOUS, {"continuous"}}},
                    cases);
  };
  CMineData session;
  session.NewData(make({"small", "big", "huge"}), make({"huge"}));
  session.InitSelection();
  const Bytes stored = StoreObject(&session);
  const auto pLoaded = LoadObject<CMineData>(stored);
  // Each set keeps its own value count: 3 for training, 1 for test.
  EXPECT_EQ(pLoaded->GetTrain()->m_pnValueCount[0], 3);
  EXPECT_EQ(pLoaded->GetTest()->m_pnValueCount[0], 1);
  pLoaded->BuildSelectedData();
  // Value names are numbered from 1, so the projected test set's only value, "huge", sits at index
  // 1.
  EXPECT_STREQ(pLoaded->GetSelTest()->m_pppszValueName[0][1], "huge");
  // Loading and projecting leave the session storing to the very same bytes.
  EXPECT_EQ(StoreObject(pLoaded.get()), stored);
}

// The archive fuzzer's seed of a session file is that session after the
// kind byte 2; VELKOR_UPDATE_SEEDS=1 rewrites it. The seed loads and projects,
// and every shorter piece of it is refused.
TEST(MineDataTest, TheFuzzSeedIsCurrentAndEveryShorterPieceIsRefused) {
  // The seed is the session with all four kinds of result, so it contains every kind of result
  // record.
  const Bytes archive = StoreObject(SessionWithEveryKindOfModel().get());
  const Bytes expected = Hex("02") + archive;
  const std::filesystem::path path =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() /
      "fuzz/corpus/archive/session";
  // Only the variable's presence is tested, so any value, even an empty one, rewrites the file.
  if (std::getenv("VELKOR_UPDATE_SEEDS") != nullptr) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(expected.data()),
               static_cast<std::streamsize>(expected.size()));
  }
  std::ifstream in(path, std::ios::binary);
  const Bytes committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_EQ(committed, expected) << "rerun with VELKOR_UPDATE_SEEDS=1 to rewrite the seed";

  const auto pLoaded = LoadObject<CMineData>(archive);
  pLoaded->BuildSelectedData();
  // Attribute 2 is deselected, so the projection keeps three of the four weather attributes.
  EXPECT_EQ(pLoaded->GetSelTrain()->NumAttributes(), 3);
  // Every prefix, from zero bytes up to one byte short of the whole, must throw.
  for (size_t nLength = 0; nLength < archive.size(); ++nLength) {
    const Bytes piece(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(nLength));
    EXPECT_THROW(LoadObject<CMineData>(piece), CArchiveException) << nLength << " bytes";
  }
}

TEST(MineDataTest, ARefusedLoadLeavesTheSessionAsItWas) {
  const auto pSession = WeatherSession();
  AddTree(*pSession, "kept");
  // The training set pointer is kept to show that the failed load did not swap in a new set.
  const CData* pTrain = pSession->GetTrain();
  // A whole archive of a session without its test set.
  const auto pWhole = WeatherSession();
  // The bytes are the session's own fields with the test set cut out, so reading stops partway
  // with a refusal.
  CMemFile file(Replaced(Fields(*pWhole), Hex("0380") + Fields(*pWhole->GetTest()), Hex("0000")));
  CArchive ar(&file, CArchive::load);
  // Serialize is called directly on a session that already holds data and a result, rather than
  // loading into a new object.
  EXPECT_THROW(pSession->Serialize(ar), CArchiveException);
  EXPECT_EQ(pSession->GetTrain(), pTrain);
  EXPECT_EQ(pSession->GetResultCount(), 1);
  EXPECT_EQ(pSession->GetLabel(0), "kept");
}

// Attributes: a continuous size, a discrete colour and an ignored note.
class ProjectionTest : public testing::Test {
 protected:
  // Both sets are built alike: two rows, the second with an unknown size, and classes good (0) and
  // bad (1).
  ProjectionTest() {
    const auto make = [] {
      return MakeData({"good", "bad"},
                      {{"size", ATT_CONTINUOUS, {"continuous"}},
                       {"colour", ATT_DISCRETE, {"red", "blue"}},
                       {"note", ATT_IGNORE, {"ignore"}}},
                      {{"1.5", "blue", "x", "bad"}, {"?", "red", "y", "good"}});
    };
    m_session.NewData(make(), make());
    m_session.InitSelection();
  }

  CMineData m_session;
};

TEST_F(ProjectionTest, KeepsTheSelectedCellsInOrderAndTheClass) {
  // Deselecting colour leaves size and note, so each projected row holds size, note and class in
  // columns 0, 1 and 2.
  m_session.SetSelected(1, 0);
  m_session.BuildSelectedData();
  for (const CData* pSel : {m_session.GetSelTrain(), m_session.GetSelTest()}) {
    ASSERT_NE(pSel, nullptr);
    ASSERT_EQ(pSel->NumAttributes(), 2);
    EXPECT_STREQ(pSel->m_ppszAttName[0], "size");
    EXPECT_STREQ(pSel->m_ppszAttName[1], "note");
    // The names are copied into the projection, not pointed to.
    EXPECT_NE(pSel->m_ppszAttName[0], m_session.GetTrain()->m_ppszAttName[0]);
    EXPECT_EQ(pSel->m_pAttType[1], ATT_IGNORE);
    EXPECT_STREQ(pSel->m_pppszValueName[0][1], "continuous");
    ASSERT_EQ(pSel->NumItems(), 2);
    EXPECT_EQ(pSel->m_ppItems[0][0].fValue, 1.5f);
    EXPECT_EQ(pSel->m_ppItems[1][0].fValue, UNKNOWN_VALUE);
    EXPECT_EQ(pSel->m_ppItems[0][1].nBits, 0);  // an ignored attribute's cell
    // Class values are numbered from 0: row 0's "bad" is 1 and row 1's "good" is 0.
    EXPECT_EQ(pSel->m_ppItems[0][2].nValue, 1);
    EXPECT_EQ(pSel->m_ppItems[1][2].nValue, 0);
    EXPECT_EQ(pSel->NumClasses(), 2);
    EXPECT_STREQ(pSel->m_ppszClassName[1], "bad");
  }
}

TEST_F(ProjectionTest, CopiesADiscreteAttributesValues) {
  // Only colour stays, so column 0 holds its value and column 1 holds the class.
  m_session.SetSelected(0, 0);
  m_session.SetSelected(2, 0);
  m_session.BuildSelectedData();
  const CData* pSel = m_session.GetSelTrain();
  ASSERT_EQ(pSel->NumAttributes(), 1);
  EXPECT_EQ(pSel->m_pnValueCount[0], 2);
  EXPECT_STREQ(pSel->m_pppszValueName[0][1], "red");
  EXPECT_STREQ(pSel->m_pppszValueName[0][2], "blue");
  // Discrete values are numbered from 1 in declared order: row 0's "blue" is 2 and row 1's "red"
  // is 1.
  EXPECT_EQ(pSel->m_ppItems[0][0].nValue, 2);
  EXPECT_EQ(pSel->m_ppItems[0][1].nValue, 1);
  // The projection archives like any data set.
  const auto pCopy = LoadObject<CData>(StoreObject(pSel));
  // Row 1's class, "good", is still 0 after the copy is reloaded.
  EXPECT_EQ(pCopy->m_ppItems[1][1].nValue, 0);
}

TEST_F(ProjectionTest, NothingSelectedLeavesRowsOfTheClassAlone) {
  for (int a = 0; a < 3; ++a) {
    m_session.SetSelected(a, 0);
  }
  m_session.BuildSelectedData();
  const CData* pSel = m_session.GetSelTest();
  // With nothing selected the last attribute index is -1 and column 0 holds the class: 1 for
  // "bad", 0 for "good".
  EXPECT_EQ(pSel->m_nLastAtt, -1);
  ASSERT_EQ(pSel->NumItems(), 2);
  EXPECT_EQ(pSel->m_ppItems[0][0].nValue, 1);
  EXPECT_EQ(pSel->m_ppItems[1][0].nValue, 0);
}

// Notes what the hook tells, with what the session held at that moment.
class HookTest : public testing::Test {
 protected:
  // The data callback reads m_pHeld rather than m_pSession, because unique_ptr::reset clears its
  // pointer before it deletes the old object.
  HookTest() {
    m_pSession->SetHook(&m_hook);
    m_subscription = m_hook.Subscribe(
        [this](const CObject* pModel) {
          m_events.push_back(Held(pModel) ? "model held" : "model gone");
        },
        [this] { m_events.push_back(m_pHeld->HasData() ? "data held" : "data gone"); });
  }

  // A linear search over the results tells whether the session still holds the model at the moment
  // the hook reports it.
  bool Held(const CObject* pModel) const {
    for (int i = 0; i < m_pHeld->GetResultCount(); ++i) {
      if (m_pHeld->GetResult(i) == pModel) {
        return true;
      }
    }
    return false;
  }

  // Members are destroyed in reverse order, so the hook, declared before the session, outlives it.
  CSessionHook m_hook;
  std::unique_ptr<CMineData> m_pSession = WeatherSession();
  // The session, also while it is being destroyed.
  const CMineData* m_pHeld = m_pSession.get();
  CSessionHook::CSubscription m_subscription;
  std::vector<std::string> m_events;
};

TEST_F(HookTest, TellsBeforeAModelOrTheDataGo) {
  AddTree(*m_pSession, "first");
  AddTree(*m_pSession, "second");
  AddTree(*m_pSession, "third");
  // Removing the middle of three trees reports it once while it is still held, and the third tree
  // moves to index 1.
  m_pSession->RemoveResult(1);
  EXPECT_EQ(m_events, std::vector<std::string>{"model held"});
  EXPECT_EQ(m_pSession->GetLabel(1), "third");

  m_pSession->BuildSelectedData();
  // With two trees left, there is one data report and a report for each tree, each made while the
  // tree is still held.
  m_pSession->FreeResults();
  EXPECT_EQ(m_events,
            (std::vector<std::string>{"model held", "data held", "model held", "model held"}));

  m_events.clear();
  AddTree(*m_pSession, "again");
  // Replacing the data reports the old data first and then the one result.
  m_pSession->NewData(Weather(), Weather());
  EXPECT_EQ(m_events, (std::vector<std::string>{"data held", "model held"}));

  m_events.clear();
  // A session with no results reports only its data while it is being destroyed, and m_pHeld still
  // reaches it then.
  m_pSession.reset();
  EXPECT_EQ(m_events, std::vector<std::string>{"data held"});
}

}  // namespace
}  // namespace velkor
