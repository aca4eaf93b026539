/*
 * Tests that each archivable class, the session included, stores bytes that load back to an object
 * of the same class and store again to the same bytes. A global environment registers the client
 * classes once before any test, as the program does at start-up. ExpectRoundTrip is the shared
 * check: StoreObject writes the object, LoadAny reads one object and expects no bytes left over,
 * and the reloaded object must store identically. Cases cover default-built objects, sample data
 * sets, text files that fail part-way, learned models and results, degenerate models, repeated
 * references and whole sessions.
 */
#include "client/clientclasses.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "client/minedata.h"
#include "client/resultkinds.h"
#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/cfidata.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/nbresultobject.h"
#include "core/models/nndata.h"
#include "core/models/nnresultobject.h"
#include "core/models/ruledata.h"
#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/testmodels.h"
#include "core/models/tnode.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/parserinterface.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/obarray.h"
#include "core/platform/runtimeclass.h"
#include "testing/archivebytes.h"
#include "testing/archiveclasses.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"
#include "testing/trainedmodels.h"

namespace velkor {
namespace {

using testing_support::Bytes;
using testing_support::StoreObject;

// The client's classes, registered before any test runs as the program
// registers them at start-up.
class ClientClasses : public testing::Environment {
 public:
  // Runs once before the first test; without it FromName cannot find the session class and session
  // archives cannot be loaded.
  void SetUp() override { RegisterClientClasses(); }
};

// Registering at namespace scope hands the environment to gtest before the tests run; gtest owns
// it, and the pointer itself is never used.
testing::Environment* const g_pClientClasses = testing::AddGlobalTestEnvironment(new ClientClasses);

TEST(ClientClassesTest, SessionFilesFindTheSessionByName) {
  // Archives name classes by string, so the lookup by name must give the very same runtime class
  // record the macro gives.
  EXPECT_EQ(CRuntimeClass::FromName("CMineData"), RUNTIME_CLASS(CMineData));
}

// Reads one object of whatever class the archive names, and the caller owns it. Leftover bytes
// mean storing wrote more than loading consumes, which fails the test even when the object looks
// right.
std::unique_ptr<CObject> LoadAny(const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<CObject> pObject(ar.ReadObject(nullptr));
  EXPECT_EQ(ar.GetBytesLeft(), 0u);
  return pObject;
}

// What was stored loads back, and stores again to the same bytes.
void ExpectRoundTrip(const std::string& strWhat, const CObject& object) {
  SCOPED_TRACE(strWhat);
  const Bytes stored = StoreObject(&object);
  std::unique_ptr<CObject> pLoaded;
  // A load that throws is recorded as a failure and ends only this check, so a loop over many
  // objects goes on with the rest.
  try {
    pLoaded = LoadAny(stored);
  } catch (const CArchiveException& e) {
    ADD_FAILURE() << "does not load back: " << e.GetErrorMessage();
    return;
  }
  // This ASSERT returns from the helper only; the calling test continues.
  ASSERT_NE(pLoaded, nullptr);
  EXPECT_EQ(pLoaded->GetRuntimeClass(), object.GetRuntimeClass());
  // Equal bytes after a second store show that every stored field came back; a field dropped on
  // load shows up as a byte difference here.
  EXPECT_EQ(StoreObject(pLoaded.get()), stored);
}

// A result object that carries the model, stored and loaded back.
template <typename Result, typename Model>
void ExpectResultRoundTrip(const std::string& strWhat, void (Result::*pfnSet)(Model*),
                           Model* pModel) {
  // The result is default-built and given only the model, so the round trip checks how the result
  // archives the model it carries.
  Result result;
  (result.*pfnSet)(pModel);
  ExpectRoundTrip(strWhat, result);
}

// A data set read from text files as the workbench reads them: the names
// and one file of cases.
std::unique_ptr<CData> ReadFiles(const std::string& strNames, const std::string& strCases) {
  // The process id keeps this folder apart from that of another test process running at the same
  // time.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velkor-roundtrip-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Each stream is a temporary destroyed at the end of its statement, so the file is flushed and
  // closed before the reader opens it.
  std::ofstream((folder / "set.names").string()) << strNames;
  std::ofstream((folder / "set.data").string()) << strCases;
  auto pData = std::make_unique<CData>();
  CTextReading reader;
  reader.m_strNamesPath = (folder / "set.names").string();
  reader.m_strDataPath = (folder / "set.data").string();
  // The outcome of the read is not checked: some callers pass cases that make the data file fail
  // and want whatever the reader kept.
  reader.Read(pData.get());
  // The folder goes once the data is read, so each call leaves no files behind.
  std::filesystem::remove_all(folder);
  return pData;
}

// A model counted straight from a data set of discrete attributes.
std::unique_ptr<CBayesData> Counted(std::unique_ptr<CData> pData) {
  // The parser holds the data by pointer, so pData must outlive training; it is released only when
  // this function returns.
  CParserInterface parser(pData.get());
  auto pModel = std::make_unique<CBayesData>();
  pModel->train(&parser);
  return pModel;
}

TEST(ClientClassesTest, AnObjectOfEveryClassStoresOnlyWhatLoadsBack) {
  std::vector<const char*> classes(std::begin(testing_support::kArchiveClasses),
                                   std::end(testing_support::kArchiveClasses));
  classes.push_back("CMineData");
  for (const char* pszName : classes) {
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
    ASSERT_NE(pClass, nullptr) << pszName;
    const std::unique_ptr<CObject> pObject(pClass->CreateObject());
    try {
      // A default-built object may refuse to store by throwing; only objects that do store must
      // then load back.
      StoreObject(pObject.get());
    } catch (const CArchiveException&) {
      continue;  // a new object of this class cannot be archived, and says so
    }
    ExpectRoundTrip(std::string("a new ") + pszName, *pObject);
  }
}

TEST(ClientClassesTest, DataSetsStoreWhatLoadsBack) {
  for (const char* pszName : {"weather", "iris", "labor", "vote", "soybean", "credit-g"}) {
    ExpectRoundTrip(pszName, *testing_support::ReadSample(pszName));
  }
  // Listed attributes whose data file failed archive no cells.
  ExpectRoundTrip("a failed data file", *ReadFiles("a, b.\ncolour: red, blue.\nsize: continuous.\n",
                                                   "red, 1, a\ngreen, 2, b\n"));
  // Each file numbers the values of a "discrete N" attribute on its own.
  ExpectRoundTrip("discrete values",
                  *ReadFiles("a, b.\nsize: discrete +3.\n", "big, a\nsmall, b\n"));
  // Many listed attributes and many cases, kept from a data file that failed
  // at its end: cells the archive does not hold.
  std::string strNames = "a, b.\n";
  std::string strCase;
  // Every one of the 300 attributes takes the value p, so one case line is 300 p's followed by its
  // class.
  for (int a = 0; a < 300; ++a) {
    strNames += "x" + std::to_string(a) + ": p, q.\n";
    strCase += "p, ";
  }
  std::string strCases;
  for (int i = 0; i < 3000; ++i) {
    strCases += strCase + "a\n";
  }
  // The last line's class 'c' is neither a nor b, so the file fails at its end, after 3000 good
  // cases.
  const auto pListed = ReadFiles(strNames, strCases + strCase + "c\n");
  // Checks the premise: the cells hold listed values and all 3000 good cases were kept.
  ASSERT_EQ(pListed->m_pAttType[0], ATT_LISTED);
  ASSERT_EQ(pListed->NumItems(), 3000);
  ExpectRoundTrip("many listed attributes", *pListed);
  // The test set a data set without a test file gets: the schema alone.
  const auto pEmpty = CData::CopySchema(*testing_support::ReadSample("soybean"));
  ExpectRoundTrip("a test set of no cases", *pEmpty);
}

TEST(ClientClassesTest, ModelsTheSystemBuildsStoreWhatLoadsBack) {
  // One split of the labor sample feeds trees, network and Bayes with train and test halves; rules
  // are learned from the vote sample.
  const testing_support::Split split = testing_support::SplitSample("labor", 3);
  const auto pTrees = testing_support::LearnTrees(*split.train, *split.test);
  const auto pNetwork = testing_support::LearnNetwork(*split.train, *split.test);
  const auto pBayes = testing_support::LearnBayes(*split.train, *split.test);
  const auto pRules = testing_support::LearnRules(*testing_support::ReadSample("vote"));
  // raw points into the model pTrees owns, which lives for the whole test.
  const CTContour& raw = *pTrees->GetRawTree();
  ExpectRoundTrip("trees", *pTrees);
  ExpectRoundTrip("a raw tree", raw);
  ExpectRoundTrip("a pruned tree", *pTrees->GetPrunedTree());
  // Single parts of the raw tree must archive on their own as well as inside it.
  ExpectRoundTrip("a node", *raw.GetNode(1));
  ExpectRoundTrip("an edge", *raw.GetEdge(0));
  ExpectRoundTrip("a network", *pNetwork);
  ExpectRoundTrip("a naive Bayes model", *pBayes);
  ExpectRoundTrip("a pie", *pBayes->getPie(0, 1));
  ExpectRoundTrip("drawing settings", CDrawInfo());
  ExpectRoundTrip("rules", *pRules);
  ExpectRoundTrip("a rule model", *pRules->GetRuleData());
  ExpectRoundTrip("an itemset", *pRules->GetRuleData()->GetCFI(0));

  // Model is deduced from both the setter and the pointer, so the cast makes the pointer match the
  // const model type SetTreeData takes.
  ExpectResultRoundTrip("a tree result", &CDTResultObject::SetTreeData,
                        static_cast<const CTreeData*>(pTrees.get()));
  ExpectResultRoundTrip("a network result", &CNNResultObject::SetNNData, pNetwork.get());
  ExpectResultRoundTrip("a naive Bayes result", &CNBResultObject::SetBayesData, pBayes.get());
  ExpectResultRoundTrip("a rules result", &CARResultObject::SetARData, pRules.get());

  // Options and messages get values so that set fields, not only defaults, must survive the round
  // trip.
  CDTOption treeOptions;
  treeOptions.Set(12.5f, 4, 1, 0, 0);
  ExpectRoundTrip("tree options", treeOptions);
  CConnectionObject connection;
  connection.SetCode(1002);
  ExpectRoundTrip("a message code", connection);
  CLoginObject login;
  login.Set("anna", "secret");
  ExpectRoundTrip("a login", login);
  CLoginResultObject loginResult;
  loginResult.SetResult(3);
  ExpectRoundTrip("a login result", loginResult);
}

TEST(ClientClassesTest, TheHardCasesStoreWhatLoadsBack) {
  using testing_support::MakeData;
  // Two classes, no attributes and three cases, so the learners have only class counts to work
  // with.
  const auto pPriors = MakeData({"a", "b"}, {}, {{"a"}, {"b"}, {"b"}});
  ExpectRoundTrip("a naive Bayes model without attributes",
                  *testing_support::LearnBayes(*pPriors, *pPriors));
  ExpectRoundTrip("a network without attributes",
                  *testing_support::LearnNetwork(*pPriors, *pPriors));
  // One discrete attribute of two values and no cases at all.
  ExpectRoundTrip("a naive Bayes model of no cases",
                  *Counted(MakeData({"a", "b"}, {{"w", ATT_DISCRETE, {"x", "y"}}}, {})));
  ExpectRoundTrip("a network of two outputs and no classes", *testing_support::TwoByTwoNetwork());
  // A tree from another producer: an index behind a clear flag, and the test
  // flag without a test half.
  const auto pWeather = testing_support::ReadSample("weather");
  // An empty data set as the test set, so the tree gets no test half.
  const auto pTrees = testing_support::LearnTrees(*pWeather, CData());
  // A copy, so the edits below leave the learned tree untouched.
  CTContour tree(*pTrees->GetRawTree());
  // The root gets arbitrary parent and branch indexes, and the test flag is raised though no test
  // set was used.
  tree.GetRoot()->m_nParent = 77;
  tree.GetRoot()->m_nBranchInParent = 3;
  tree.m_bHasTestResult = 1;
  ExpectRoundTrip("a tree of another producer", tree);
}

TEST(ClientClassesTest, AnObjectReferredToManyTimesLoadsAsCopies) {
  const auto pWeather = testing_support::ReadSample("weather");
  const auto pTrees = testing_support::LearnTrees(*pWeather, *pWeather);
  CTContour* pTree = pTrees->GetRawTree();
  CConnectionObject header;
  header.SetCode(1002);
  // The header first, then the same tree four times, all written to one archive.
  CObArray message;
  message.Add(&header);
  for (int i = 0; i < 4; ++i) {
    message.Add(pTree);
  }
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    message.Serialize(ar);
    ar.Close();
  }
  file.SeekToBegin();
  CArchive ar(&file, CArchive::load);
  CObArray loaded;
  loaded.Serialize(ar);
  // owned takes the loaded objects so each one is deleted when the test ends, the header included.
  std::vector<std::unique_ptr<CObject>> owned(loaded.begin(), loaded.end());
  ASSERT_EQ(owned.size(), 5u);
  const Bytes tree = StoreObject(pTree);
  for (size_t i = 1; i < owned.size(); ++i) {
    // Entries 1 to 4 stand for the four references to one tree; each must store as the original
    // did.
    EXPECT_EQ(StoreObject(owned[i].get()), tree) << i;
  }
  // Distinct objects here show that a repeated reference loads as a separate copy, not a shared
  // one.
  EXPECT_NE(owned[1], owned[4]);
  // A result whose two trees are one loads as two trees.
  CTreeData shared;
  // One tree set as both raw and pruned, so the result refers to it twice.
  auto* pCopy = new CTContour(*pTree);
  shared.SetRawTree(pCopy);
  shared.SetPrunedTree(pCopy);
  CDTResultObject result;
  result.SetTreeData(&shared);
  const auto pLoaded = LoadAny(StoreObject(&result));
  const auto& loadedResult = static_cast<const CDTResultObject&>(*pLoaded);
  // Different pointers with equal bytes: the one tree came back as two equal copies.
  EXPECT_NE(loadedResult.GetRawTree(), loadedResult.GetPrunedTree());
  EXPECT_EQ(StoreObject(loadedResult.GetRawTree()), tree);
  EXPECT_EQ(StoreObject(loadedResult.GetPrunedTree()), tree);
}

// A session as the workbench builds it from files whose "discrete N"
// attribute the test file numbers apart, with models of every kind learned
// from its projected sets.
TEST(ClientClassesTest, SessionsStoreWhatLoadsBack) {
  const std::string strNames =
      "yes, no.\nsize: discrete 4.\ncolour: red, green, blue.\nweight: continuous.\n";
  auto pTrain = ReadFiles(strNames,
                          "big, red, 1, yes\nsmall, green, 2, no\nmedium, blue, 3, yes\n"
                          "big, green, 4, no\nsmall, red, 5, yes\nmedium, red, 6, no\n"
                          "big, blue, 7, yes\nsmall, blue, 8, no\n");
  auto pTest = ReadFiles(strNames, "small, red, 2, no\nhuge, blue, 9, yes\n");
  // size has three values in the training file (big, small, medium) and two in the test file
  // (small, huge), so each file numbers them separately.
  ASSERT_EQ(pTrain->m_pnValueCount[0], 3);
  ASSERT_EQ(pTest->m_pnValueCount[0], 2);

  CMineData session;
  session.NewData(std::move(pTrain), std::move(pTest));
  session.InitSelection();
  ExpectRoundTrip("a session without models", session);

  // Building the selection gives the projected train and test sets the models learn from.
  session.SetSelected(2, 0);
  session.BuildSelectedData();
  // References taken after BuildSelectedData, which builds the sets they refer to.
  const CData& train = *session.GetSelTrain();
  const CData& test = *session.GetSelTest();
  // Moves each model into the session and adds its label and tag right after it, one model at a
  // time.
  const auto add = [&session](auto pModel, const char* pszLabel, const char* pszTag) {
    session.AddResult(std::move(pModel));
    session.AddLabel(pszLabel);
    session.AddTag(pszTag);
  };
  auto pTrees = testing_support::LearnTrees(train, test);
  add(std::make_unique<CTContour>(*pTrees->GetRawTree()), "[12:00] Raw Tree (set)", kTagTree);
  add(testing_support::LearnNetwork(train, test), "[12:01] Neural Network (set)", kTagNN);
  add(testing_support::LearnBayes(train, test), "[12:02] Bayes Result (set)", kTagBayes);
  add(testing_support::LearnRules(train, 0.2, 0.5), "[12:03] Association Rules (set)", kTagRules);
  session.SetLog("12:00:00: Velkoran Version 1.0.0\r\n");
  session.m_strNamesFile = "/data/set.names";
  ExpectRoundTrip("a session with a model of each kind", session);

  // Data without a test file: the training set's schema and no cases.
  auto pNoTest = CData::CopySchema(*session.GetTrain());
  // NewData takes ownership of both sets, so the training set is copied out rather than handed
  // back from the session that owns it.
  auto pKept = std::make_unique<CData>(*session.GetTrain());
  session.NewData(std::move(pKept), std::move(pNoTest));
  session.InitSelection();
  ExpectRoundTrip("a session without test cases", session);
}

}  // namespace
}  // namespace velkor
