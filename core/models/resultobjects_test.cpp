/*
 * Tests how result objects and the model holders behind them share and hand over models. It covers
 * what a setter lends, what a loaded result owns until it is taken, how a tree used twice is
 * written, and how a reference of the wrong class is refused.
 */
#include <gtest/gtest.h>

#include "core/models/ardata.h"
#include "core/models/arresultobject.h"
#include "core/models/dtresultobject.h"
#include "core/models/nbresultobject.h"
#include "core/models/nnresultobject.h"
#include "core/models/tedge.h"
#include "core/models/testmodels.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"

using namespace testing_support;

namespace {

TEST(DTResultObjectTest, SharedTreeIsWrittenOnceAndReadAsTwoIndependentTrees) {
  CTreeData holder;
  holder.SetRawTree(WeatherTree(true).release());
  CDTResultObject alone;
  alone.SetTreeData(&holder);
  // Raw and pruned now point at one tree, so the shared result must write it once.
  holder.SetPrunedTree(holder.GetRawTree());
  CDTResultObject shared;
  shared.SetTreeData(&holder);
  EXPECT_EQ(shared.GetRawTree(), shared.GetPrunedTree());

  // Object indices: 1 the result's class, 2 the result, 3 the tree's class, 4 the tree.
  Bytes bytes = StoreObject(&alone);
  // The last two bytes are the null pruned-tree reference. Patching them to 4 makes that reference
  // point back to the raw tree.
  ASSERT_EQ(Bytes(bytes.end() - 2, bytes.end()), Hex("0000"));
  bytes.back() = 0x00;
  bytes[bytes.size() - 2] = 0x04;
  EXPECT_EQ(StoreObject(&shared), bytes);

  // Loading the back-reference still gives the result two distinct trees with the same stored
  // bytes.
  auto loaded = LoadObject<CDTResultObject>(bytes);
  ASSERT_NE(loaded->GetRawTree(), nullptr);
  ASSERT_NE(loaded->GetPrunedTree(), nullptr);
  EXPECT_NE(loaded->GetRawTree(), loaded->GetPrunedTree());
  EXPECT_EQ(StoreObject(loaded->GetRawTree()), StoreObject(holder.GetRawTree()));
  EXPECT_EQ(StoreObject(loaded->GetPrunedTree()), StoreObject(holder.GetRawTree()));
}

TEST(DTResultObjectTest, LoadedResultOwnsItsTreesUntilTheyAreTaken) {
  CTreeData holder;
  holder.SetRawTree(WeatherTree(false).release());
  holder.SetPrunedTree(WeatherTree(true).release());
  CDTResultObject sent;
  sent.SetTreeData(&holder);
  const Bytes bytes = StoreObject(&sent);

  // Not taken: deleting the result frees both trees.
  LoadObject<CDTResultObject>(bytes).reset();

  auto received = LoadObject<CDTResultObject>(bytes);
  CTContour* pRaw = received->GetRawTree();
  // Taking hands over that very tree and clears the slot, so a second take yields null.
  const std::unique_ptr<CTContour> raw = received->TakeRawTree();
  EXPECT_EQ(raw.get(), pRaw);
  EXPECT_EQ(received->GetRawTree(), nullptr);
  EXPECT_EQ(received->TakeRawTree(), nullptr);
  const std::unique_ptr<CTContour> pruned = received->TakePrunedTree();
  // Deleting the result after both takes must leave the taken trees alive.
  received.reset();
  EXPECT_EQ(raw->m_bUnseen, 0);
  EXPECT_EQ(pruned->m_bUnseen, 1);
}

TEST(DTResultObjectTest, ResultFilledBySetterOwnsNothing) {
  CTreeData holder;
  holder.SetRawTree(WeatherTree(false).release());
  holder.SetPrunedTree(WeatherTree(true).release());
  {
    CDTResultObject result;
    result.SetTreeData(&holder);
    EXPECT_EQ(result.GetRawTree(), holder.GetRawTree());
    // A setter only lends, so nothing can be taken and the holder's trees outlive the result.
    EXPECT_EQ(result.TakeRawTree(), nullptr);
    EXPECT_EQ(result.GetPrunedTree(), holder.GetPrunedTree());
  }
  EXPECT_EQ(holder.GetRawTree()->GetNodeCount(), 8);
  EXPECT_EQ(holder.GetPrunedTree()->GetNodeCount(), 8);
  CDTResultObject empty;
  empty.SetTreeData(nullptr);
  // Two null references of 2 bytes each.
  EXPECT_EQ(StoreObject(&empty), NewClass("CDTResultObject") + Hex("0000 0000"));
}

TEST(DTResultObjectTest, ReferenceOfAnotherClassIsRefused) {
  CTEdge edge;
  // An object of another class where a tree belongs must be refused.
  const Bytes bytes = NewClass("CDTResultObject") + Hex("0000") + StoreObject(&edge);
  EXPECT_THROW(LoadObject<CDTResultObject>(bytes), CArchiveException);
}

TEST(TreeDataTest, OwnsBothTreesAndDeletesASharedTreeOnce) {
  auto holder = std::make_unique<CTreeData>();
  CTContour* pTree = WeatherTree(false).release();
  holder->SetRawTree(pTree);
  // Raw and pruned share one tree. Replacing the raw tree must keep it alive for the pruned slot,
  // and resetting the holder must delete it only once.
  holder->SetPrunedTree(pTree);
  holder->SetText("shared");
  EXPECT_EQ(pTree->GetText(), "shared");
  // Setting the pointer already held must not delete it.
  holder->SetRawTree(pTree);
  holder->SetRawTree(WeatherTree(true).release());
  EXPECT_EQ(holder->GetPrunedTree(), pTree);
  EXPECT_EQ(pTree->GetText(), "shared");
  holder->SetText("both");
  EXPECT_EQ(holder->GetRawTree()->GetText(), "both");
  holder->SetPrunedTree(nullptr);
  holder->SetPrunedTree(WeatherTree(false).release());
  holder.reset();
}

TEST(TreeDataTest, RoundTripReadsASharedTreeAsTwo) {
  CTreeData holder;
  CTContour* pTree = WeatherTree(true).release();
  holder.SetRawTree(pTree);
  holder.SetPrunedTree(pTree);
  const Bytes bytes = StoreObject(&holder);
  const auto loaded = LoadObject<CTreeData>(bytes);
  // A tree written for both slots loads as two separate trees.
  EXPECT_NE(loaded->GetRawTree(), loaded->GetPrunedTree());
  EXPECT_EQ(StoreObject(loaded->GetPrunedTree()), StoreObject(pTree));
}

TEST(NNResultObjectTest, CarriesTheNetworkAndHandsItOver) {
  const auto net = SmallNetwork();
  CNNResultObject sent;
  sent.SetNNData(net.get());
  // A lent network cannot be taken.
  EXPECT_EQ(sent.TakeNNData(), nullptr);
  const Bytes bytes = StoreObject(&sent);
  // The result writes nothing of its own beyond its class record; the network follows exactly as
  // it stores alone.
  EXPECT_EQ(bytes, NewClass("CNNResultObject") + StoreObject(net.get()));
  // Not taken, the loaded network is deleted together with the result.
  LoadObject<CNNResultObject>(bytes).reset();
  auto received = LoadObject<CNNResultObject>(bytes);
  const std::unique_ptr<CNNData> taken = received->TakeNNData();
  received.reset();
  EXPECT_EQ(taken->m_nCorrect, 17);
  // A null reference loads as no network.
  EXPECT_EQ(LoadObject<CNNResultObject>(NewClass("CNNResultObject") + Hex("0000"))->GetNNData(),
            nullptr);
}

TEST(ARResultObjectTest, CarriesTheRulesInsideARData) {
  auto arData = std::make_unique<CARData>();
  arData->SetRuleData(SmallRules().release());
  CARResultObject sent;
  sent.SetARData(arData.get());
  const Bytes bytes = StoreObject(&sent);
  const Bytes head = NewClass("CARResultObject") + NewClass("CARData") + NewClass("CRuleData");
  // The result, its CARData and the rule data each open with a new-class record.
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size())), head);
  LoadObject<CARResultObject>(bytes).reset();
  auto received = LoadObject<CARResultObject>(bytes);
  std::unique_ptr<CARData> taken = received->TakeARData();
  received.reset();
  ASSERT_NE(taken->GetRuleData(), nullptr);
  EXPECT_EQ(taken->GetRuleData()->GetRuleCount(), 5);
  EXPECT_EQ(StoreObject(taken.get()), StoreObject(arData.get()));
}

TEST(ARDataTest, OwnsItsModelAndReplacesIt) {
  CARData arData;
  EXPECT_EQ(StoreObject(&arData), NewClass("CARData") + Hex("0000"));
  CRuleData* pRules = SmallRules().release();
  arData.SetRuleData(pRules);
  // Setting the same rules twice must keep them, and setting new rules replaces them.
  arData.SetRuleData(pRules);
  EXPECT_EQ(arData.GetRuleData(), pRules);
  arData.SetRuleData(new CRuleData(1, 1));
  EXPECT_EQ(arData.GetRuleData()->GetItemSlots(), 1);
}

TEST(NBResultObjectTest, NullModelIsTwoBytes) {
  const CNBResultObject empty;
  // A null model writes only the 2-byte null reference after the class record.
  const Bytes bytes = NewClass("CNBResultObject") + Hex("0000");
  EXPECT_EQ(StoreObject(&empty), bytes);
  const auto loaded = LoadObject<CNBResultObject>(bytes);
  EXPECT_EQ(loaded->GetBayesData(), nullptr);
  EXPECT_EQ(loaded->TakeBayesData(), nullptr);
}

TEST(NBResultObjectTest, ModelFollowsAsAnObjectReference) {
  CBayesData model;
  CNBResultObject sent;
  sent.SetBayesData(&model);
  EXPECT_EQ(sent.GetBayesData(), &model);
  EXPECT_EQ(sent.TakeBayesData(), nullptr);
  const Bytes bytes = StoreObject(&sent);
  const auto nRecord = static_cast<long>(NewClass("CNBResultObject").size());
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + nRecord), NewClass("CNBResultObject"));
  // The model's bytes follow the class record exactly as the model stores alone.
  EXPECT_EQ(Bytes(bytes.begin() + nRecord, bytes.end()), StoreObject(&model));
  LoadObject<CNBResultObject>(bytes).reset();  // a model nobody took goes with the result
  auto received = LoadObject<CNBResultObject>(bytes);
  const auto taken = received->TakeBayesData();
  received.reset();
  ASSERT_NE(taken, nullptr);
  // The default, untrained model survives the trip and outlives the result's deletion.
  EXPECT_FALSE(taken->hasTrained());
}

TEST(NBResultObjectTest, ModelOfAnotherClassIsRefused) {
  CTEdge edge;
  // A reference to another class in the model's place is an archive error.
  EXPECT_THROW(LoadObject<CNBResultObject>(NewClass("CNBResultObject") + StoreObject(&edge)),
               CArchiveException);
}

}  // namespace
