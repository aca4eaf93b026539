/*
 * Checks that each name in kArchiveClasses resolves to a registered class at schema 1 that creates
 * objects of its own type. It also keeps the archive fuzz corpus in step with the code. Each Seed
 * builds one archive, either a single object or an encoded wire message, and the main test
 * compares it, after its kind byte, with the committed seed file, rewriting the files when
 * VELKOR_UPDATE_SEEDS is set. Each archive is then read back as the fuzz target does and stored
 * again, and must give the same bytes, except for the shared-tree result, which grows once and
 * then stays stable.
 */
#include "core/models/modelclasses.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "core/models/ardata.h"
#include "core/models/aroption.h"
#include "core/models/arresultobject.h"
#include "core/models/connectionobject.h"
#include "core/models/dtoption.h"
#include "core/models/dtresultobject.h"
#include "core/models/loginobject.h"
#include "core/models/loginresultobject.h"
#include "core/models/messagecode.h"
#include "core/models/nboption.h"
#include "core/models/nbresultobject.h"
#include "core/models/nnoption.h"
#include "core/models/nnresultobject.h"
#include "core/models/tedge.h"
#include "core/models/testmodels.h"
#include "core/models/treedata.h"
#include "core/models/wiremessage.h"
#include "core/platform/obarray.h"
#include "testing/archiveclasses.h"
#include "testing/databuilder.h"

using namespace testing_support;

namespace {

TEST(ModelClassesTest, EveryClassIsRegisteredUnderItsName) {
  for (const char* pszName : kArchiveClasses) {
    const CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
    ASSERT_NE(pClass, nullptr) << pszName;
    // Each class must be at schema 1, as the IMPLEMENT_SERIAL lines in these files declare.
    EXPECT_EQ(pClass->m_wSchema, 1);
    const std::unique_ptr<CObject> pObject(pClass->CreateObject());
    // CreateObject must build the class itself and not a base, or loading would produce the wrong
    // type.
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
  }
}

// Seed inputs of the archive fuzz target: a kind byte, then the archive.
// Kind 0 is one object reference of any class; kind 1 a whole message, an
// object array headed by a connection object.
enum SeedKind : uint8_t { kObject = 0, kMessage = 1 };

// One corpus file: its name in the corpus folder, its kind byte and the function that builds its
// archive.
struct Seed {
  const char* pszFile;
  SeedKind kind;
  std::function<Bytes()> make;
  // Holds a second reference to one object, which reads back as a copy.
  bool bBackReference = false;
};

// Three rows with one discrete and one continuous attribute, one of them holding "?", give the
// message seeds a small data set.
std::unique_ptr<CData> WeatherData() {
  return MakeData({"yes", "no"},
                  {{"outlook", ATT_DISCRETE, {"sunny", "overcast", "rainy"}},
                   {"humidity", ATT_CONTINUOUS, {"continuous"}}},
                  {{"sunny", "85", "no"}, {"overcast", "?", "yes"}, {"rainy", "70.5", "yes"}});
}

// The same tree becomes both raw and pruned, so the stored result holds the second as a back
// reference; this is the seed flagged bBackReference.
Bytes SharedTreeResult() {
  CTreeData holder;
  CTContour* pTree = WeatherTree(true).release();
  holder.SetRawTree(pTree);
  holder.SetPrunedTree(pTree);
  CDTResultObject result;
  result.SetTreeData(&holder);
  return StoreObject(&result);
}

// Each archive built here must match its committed file byte for byte, so changing a class's
// stored form means rerunning with VELKOR_UPDATE_SEEDS set.
std::vector<Seed> Seeds() {
  return {
      {"model-connectionobject", kObject,
       [] {
         CConnectionObject o;
         o.SetCode(1002);
         return StoreObject(&o);
       }},
      {"model-loginobject", kObject,
       [] {
         CLoginObject o;
         o.Set("anna", "secret");
         return StoreObject(&o);
       }},
      {"model-loginresultobject", kObject,
       [] {
         CLoginResultObject o;
         o.SetResult(2);
         return StoreObject(&o);
       }},
      {"model-dtoption", kObject, [] { return StoreObject(std::make_unique<CDTOption>().get()); }},
      {"model-nnoption", kObject, [] { return StoreObject(std::make_unique<CNNOption>().get()); }},
      {"model-nboption", kObject, [] { return StoreObject(std::make_unique<CNBOption>().get()); }},
      {"model-aroption", kObject, [] { return StoreObject(std::make_unique<CAROption>().get()); }},
      {"model-tcontour", kObject, [] { return StoreObject(WeatherTree(true).get()); }},
      {"model-tnode", kObject, [] { return StoreObject(WeatherTree(false)->GetNode(1)); }},
      {"model-tedge", kObject, [] { return StoreObject(WeatherTree(false)->GetEdge(0)); }},
      {"model-treedata", kObject,
       [] {
         CTreeData o;
         o.SetRawTree(WeatherTree(false).release());
         o.SetPrunedTree(WeatherTree(true).release());
         return StoreObject(&o);
       }},
      {"model-dtresultobject", kObject, SharedTreeResult, true},
      {"model-nndata", kObject, [] { return StoreObject(SmallNetwork().get()); }},
      {"model-nnresultobject", kObject,
       [] {
         const auto net = SmallNetwork();
         CNNResultObject o;
         o.SetNNData(net.get());
         return StoreObject(&o);
       }},
      {"model-nbresultobject", kObject,
       [] { return StoreObject(std::make_unique<CNBResultObject>().get()); }},
      {"model-sets", kObject,
       [] {
         const sets o = MakeSet(40, {1, 32, 33, 40});
         return StoreObject(&o);
       }},
      {"model-cfidata", kObject, [] { return StoreObject(SmallRules()->GetCFI(1)); }},
      {"model-ruledata", kObject, [] { return StoreObject(SmallRules().get()); }},
      {"model-ardata", kObject,
       [] {
         CARData o;
         // The CARData takes the released rule model and deletes it when o goes out of scope.
         o.SetRuleData(SmallRules().release());
         return StoreObject(&o);
       }},
      {"model-arresultobject", kObject,
       [] {
         CARData data;
         data.SetRuleData(SmallRules().release());
         CARResultObject o;
         // The result only borrows data, so data has to outlive the StoreObject call.
         o.SetARData(&data);
         return StoreObject(&o);
       }},
      {"message-probe", kMessage, [] { return CWireMessage::Encode(kProbe, {}); }},
      {"message-login", kMessage,
       [] {
         CLoginObject login;
         login.Set("anna", "secret");
         return CWireMessage::Encode(kLogin, {&login});
       }},
      {"message-login-result", kMessage,
       [] {
         CLoginResultObject result;
         result.SetResult(1);
         return CWireMessage::Encode(kLoginResult, {&result});
       }},
      {"message-learn-tree", kMessage,
       [] {
         const auto train = WeatherData();
         const auto test = WeatherData();
         const CDTOption options;
         return CWireMessage::Encode(kLearnTree, {train.get(), &options, test.get()});
       }},
      {"message-learn-rules", kMessage,
       [] {
         const auto train = WeatherData();
         const CAROption options;
         return CWireMessage::Encode(kLearnRules, {train.get(), &options});
       }},
      {"message-tree-result", kMessage,
       [] {
         CTreeData holder;
         holder.SetRawTree(WeatherTree(false).release());
         holder.SetPrunedTree(WeatherTree(true).release());
         CDTResultObject result;
         result.SetTreeData(&holder);
         return CWireMessage::Encode(kTreeLearned, {&result});
       }},
      {"message-network-result", kMessage,
       [] {
         const auto net = SmallNetwork();
         CNNResultObject result;
         result.SetNNData(net.get());
         return CWireMessage::Encode(kNetworkLearned, {&result});
       }},
      {"message-bayes-result", kMessage,
       [] {
         const CNBResultObject result;
         return CWireMessage::Encode(kBayesLearned, {&result});
       }},
      {"message-rules-result", kMessage,
       [] {
         CARData data;
         data.SetRuleData(SmallRules().release());
         CARResultObject result;
         result.SetARData(&data);
         return CWireMessage::Encode(kRulesLearned, {&result});
       }},
  };
}

// Reads a seed as the fuzz target does and stores what it read again.
Bytes ReadAndStoreAgain(SeedKind kind, const Bytes& archive) {
  CMemFile file(archive);
  CArchive ar(&file, CArchive::load);
  if (kind == kObject) {
    // Passing nullptr accepts an object of any registered class, as kind 0 does.
    const std::unique_ptr<CObject> pObject(ar.ReadObject(nullptr));
    // Every byte must be consumed; anything left over means the writer and reader disagree on a
    // layout.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    return StoreObject(pObject.get());
  }
  CObArray message;
  message.Serialize(ar);
  // Handing the loaded elements to unique_ptrs frees them when the function returns.
  std::vector<std::unique_ptr<CObject>> owned(message.begin(), message.end());
  EXPECT_EQ(ar.GetBytesLeft(), 0u);
  // A message must begin with the connection object that carries its code.
  EXPECT_TRUE(message.GetSize() > 0 &&
              message.GetAt(0)->IsKindOf(RUNTIME_CLASS(CConnectionObject)));
  CMemFile out;
  CArchive arOut(&out, CArchive::store);
  message.Serialize(arOut);
  arOut.Close();
  return out.GetBytes();
}

TEST(ModelClassesTest, FuzzSeedsAreCurrentAndReadBackWhatWasWritten) {
  const std::filesystem::path folder =
      std::filesystem::path(VELKOR_TEST_DATA).parent_path().parent_path() / "fuzz/corpus/archive";
  // With the variable set, the seed files are rewritten from the current code before the
  // comparison, which then passes.
  const bool bUpdate = std::getenv("VELKOR_UPDATE_SEEDS") != nullptr;
  for (const Seed& seed : Seeds()) {
    SCOPED_TRACE(seed.pszFile);
    const Bytes archive = seed.make();
    // The kind byte goes first so the fuzz target knows whether to read one object or a whole
    // message.
    const Bytes expected = Bytes{seed.kind} + archive;
    const std::filesystem::path path = folder / seed.pszFile;
    if (bUpdate) {
      std::filesystem::create_directories(folder);
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(expected.data()),
                 static_cast<std::streamsize>(expected.size()));
    }
    std::ifstream in(path, std::ios::binary);
    // A missing file reads as empty and fails the comparison.
    const Bytes committed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(committed, expected) << "rerun with VELKOR_UPDATE_SEEDS=1 to rewrite the seeds";

    // Storing again must give the same bytes, which shows that each Serialize reads exactly what
    // it writes.
    const Bytes again = ReadAndStoreAgain(seed.kind, archive);
    // Only the shared-tree seed sets the flag; its loaded result holds two separate trees, so the
    // second store has no reference to reuse.
    if (seed.bBackReference) {
      // The copy is stored in full the second time; from then on it is stable.
      EXPECT_GT(again.size(), archive.size());
      EXPECT_EQ(ReadAndStoreAgain(seed.kind, again), again);
    } else {
      EXPECT_EQ(again, archive);
    }
  }
}

}  // namespace
