#pragma once

// Small models and byte helpers shared by the tests of this folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/models/cfidata.h"
#include "core/models/nndata.h"
#include "core/models/ruledata.h"
#include "core/models/sets.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/platform/heapblock.h"
#include "testing/archivebytes.h"

namespace testing_support {

template <typename T>
Bytes Raw(T value) {
  Bytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}
inline Bytes I32(int32_t n) {
  return Raw(n);
}
inline Bytes I16(int16_t n) {
  return Raw(n);
}
inline Bytes F32(float f) {
  return Raw(f);
}
inline Bytes F64(double d) {
  return Raw(d);
}
// A short string in the archive's encoding: a length byte, then the text.
inline Bytes Str(const std::string& text) {
  return Bytes{static_cast<uint8_t>(text.size())} + Text(text);
}
// A counted C text: an int of the length + 1, the text, the NUL.
inline Bytes Counted(const std::string& text) {
  return I32(static_cast<int32_t>(text.size() + 1)) + Text(text) + Bytes{0};
}
inline Bytes NewClass(const std::string& name) {
  return Hex("FFFF 0100") + I16(static_cast<int16_t>(name.size())) + Text(name);
}

// The bytes of an object's fields: what storing writes after its class record.
inline Bytes Fields(const CObject& object) {
  const Bytes stored = StoreObject(&object);
  const size_t nRecord = NewClass(object.GetRuntimeClass()->m_lpszClassName).size();
  return Bytes(stored.begin() + static_cast<std::ptrdiff_t>(nRecord), stored.end());
}

// Replaces the one run of bytes that equals `from`; fails when there is not
// exactly one.
inline Bytes ReplaceOnce(const Bytes& bytes, const Bytes& from, const Bytes& to) {
  auto found = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
  if (found == bytes.end() ||
      std::search(found + 1, bytes.end(), from.begin(), from.end()) != bytes.end()) {
    throw std::runtime_error("the bytes to replace are not there exactly once");
  }
  Bytes out(bytes.begin(), found);
  out.insert(out.end(), to.begin(), to.end());
  out.insert(out.end(), found + static_cast<std::ptrdiff_t>(from.size()), bytes.end());
  return out;
}

inline void PatchI32(Bytes& bytes, size_t nOffset, int32_t n) {
  std::memcpy(bytes.data() + nOffset, &n, 4);
}

// Loading the bytes as a T fails with a reason that mentions strReason.
template <typename T>
void ExpectLoadRefused(const Bytes& bytes, const std::string& strReason) {
  try {
    LoadObject<T>(bytes);
    ADD_FAILURE() << "the bytes loaded";
  } catch (const CArchiveException& e) {
    EXPECT_NE(e.GetErrorMessage().find(strReason), std::string::npos) << e.GetErrorMessage();
  }
}

inline std::vector<int32_t> Members(const sets& set) {
  std::vector<int32_t> members(static_cast<size_t>(set.Count()));
  set.CopyMembers(members.data());
  return members;
}

inline std::vector<const char*> CStrings(const std::vector<std::string>& texts) {
  std::vector<const char*> out;
  for (const std::string& text : texts) {
    out.push_back(text.c_str());
  }
  return out;
}

struct NodeSpec {
  int32_t nType;
  std::string strName;
  float fRelPos;
  float fErrors;
  float fItems;
  std::vector<float> classDist;
  std::vector<float> gains;
  std::vector<int16_t> gainAtts;
  std::vector<std::string> labels;
};

inline CTNode MakeNode(const NodeSpec& spec, int32_t nLevel) {
  CTNode node;
  node.Set(spec.nType, nLevel * 100, spec.strName, nLevel, spec.fRelPos, spec.fErrors, spec.fItems,
           static_cast<int32_t>(spec.labels.size()));
  node.SetClassDist(spec.classDist.data(), static_cast<int16_t>(spec.classDist.size() - 1));
  if (spec.nType != CTNode::kLeaf) {
    node.SetGains(spec.gains.data(), spec.gainAtts.data(),
                  static_cast<int16_t>(spec.gains.size() - 1));
  }
  for (const std::string& label : spec.labels) {
    node.AddBranchLabel(label);
  }
  node.SetTag2(-nLevel);
  return node;
}

// Assembles a tree the way a learner does: the root, then each level's nodes
// in order, then the names and the training result.
inline std::unique_ptr<CTContour> AssembleTree(const std::vector<std::vector<NodeSpec>>& levels,
                                               const std::vector<std::string>& atts,
                                               const std::vector<std::string>& classes) {
  auto tree = std::make_unique<CTContour>(static_cast<int32_t>(levels.size() - 1));
  tree->m_nTreeTag = 7;
  tree->AddRoot(new CTNode(MakeNode(levels[0][0], 0)));
  float fMin = levels[0][0].fRelPos;
  float fMax = fMin;
  for (size_t l = 1; l < levels.size(); ++l) {
    for (const NodeSpec& spec : levels[l]) {
      tree->InsertNode(static_cast<int32_t>(l), MakeNode(spec, static_cast<int32_t>(l)));
      fMin = std::min(fMin, spec.fRelPos);
      fMax = std::max(fMax, spec.fRelPos);
    }
    tree->SetLevelLeft(fMin - static_cast<float>(l), static_cast<int32_t>(l));
    tree->SetLevelRight(fMax + static_cast<float>(l), static_cast<int32_t>(l));
  }
  tree->m_fMinX = fMin;
  tree->m_fMaxX = fMax;
  const auto attNames = CStrings(atts);
  const auto classNames = CStrings(classes);
  tree->SetAttNames(attNames.data(), static_cast<int32_t>(atts.size() - 1));
  tree->SetClassNames(classNames.data(), static_cast<int32_t>(classes.size() - 1));
  const size_t nClasses = classes.size();
  std::vector<int32_t> matrix(nClasses * nClasses);
  std::vector<int32_t> errors(nClasses);
  for (size_t i = 0; i < matrix.size(); ++i) {
    matrix[i] = static_cast<int32_t>(i % (nClasses + 1) == 0 ? 5 + i : i / 2);
  }
  tree->SetTrainResult(1, 7.1f, matrix.data(), errors.data());
  return tree;
}

// An assembled tree with root totals, edges, rules and text.
inline std::unique_ptr<CTContour> BuildTree(const std::vector<std::vector<NodeSpec>>& levels,
                                            const std::vector<std::string>& atts,
                                            const std::vector<std::string>& classes) {
  auto tree = AssembleTree(levels, atts, classes);
  tree->SetRootTotals();
  tree->BuildEdges();
  tree->BuildRules();
  tree->SetText("the tree\r\n");
  return tree;
}

inline const std::vector<std::string> kWeatherAtts = {"outlook", "temperature", "humidity",
                                                      "windy"};
inline const std::vector<std::string> kWeatherClasses = {"yes", "no"};

// The weather tree: outlook at the root, humidity under sunny, windy under
// rainy. Node order: 0 outlook; 1 humidity, 2 yes, 3 windy; 4 yes, 5 no
// (under humidity), 6 no, 7 yes (under windy).
inline std::vector<std::vector<NodeSpec>> WeatherLevels() {
  return {
      {{1,
        "outlook",
        0.0f,
        5.0f,
        14.0f,
        {9, 5},
        {0.1f, 0.05f, 0.2f, 0.25f},
        {1, 3, 2, 0},
        {"=sunny", "=overcast", "=rainy"}}},
      {{2, "humidity", -2.0f, 2.0f, 5.0f, {2, 3}, {0.3f, 0.97f}, {1, 2}, {"<=75", ">75"}},
       {0, "yes", 0.0f, 0.0f, 4.0f, {4, 0}, {}, {}, {}},
       {1, "windy", 2.0f, 2.0f, 5.0f, {3, 2}, {-0.001f, 0.97f}, {1, 3}, {"=true", "=false"}}},
      {{0, "yes", -2.5f, 0.0f, 2.0f, {2, 0}, {}, {}, {}},
       {0, "no", -1.5f, 0.0f, 3.0f, {0, 3}, {}, {}, {}},
       {0, "no", 1.5f, 0.0f, 2.0f, {0, 2}, {}, {}, {}},
       {0, "yes", 2.5f, 0.0f, 3.0f, {3, 0}, {}, {}, {}}},
  };
}

// The weather tree, with test results when bUnseen is set.
inline std::unique_ptr<CTContour> WeatherTree(bool bUnseen) {
  auto tree = BuildTree(WeatherLevels(), kWeatherAtts, kWeatherClasses);
  if (bUnseen) {
    const int32_t matrix[] = {3, 1, 2, 4};
    const int32_t errors[] = {1, 2};
    tree->SetUnseen(1);
    tree->SetTestResult(3, 30.0f, matrix, errors);
  }
  return tree;
}

// The network of 2 inputs and 2 outputs over an empty schema whose weights
// and biases are 1 to 12 in archive order: 114 bytes of fields.
inline std::unique_ptr<CNNData> TwoByTwoNetwork() {
  auto net = std::make_unique<CNNData>();
  net->m_nInputs = 2;
  net->m_nOutputs = 2;
  net->m_ppdW1 = {{1, 2}, {3, 4}};
  net->m_ppdW2 = {{5, 6}, {7, 8}};
  net->m_pdBias1 = {9, 10};
  net->m_pdBias2 = {11, 12};
  return net;
}

// A network of 3 inputs and 2 outputs over a continuous attribute and a
// two-valued discrete one, with an ignored attribute between them.
inline std::unique_ptr<CNNData> SmallNetwork() {
  auto net = std::make_unique<CNNData>();
  net->m_nInputs = 3;
  net->m_nOutputs = 2;
  net->m_nCorrect = 17;
  for (int k = 0; k < 3; ++k) {
    net->m_ppdW1.push_back({0.5 * k, -1.25, 1e-3 + k});
    net->m_ppdW2.push_back({0.1 * k, -0.2 * k});
  }
  net->m_pdBias1 = {0.25, -0.5, 0.75};
  net->m_pdBias2 = {1.0 / 3.0, -2.0};
  net->m_pnClassCount = {12, 8};
  net->m_nMaxValues = 2;
  net->m_nLastClass = 1;
  net->m_ppszClassName = HeapAlloc<char*>(2);
  net->m_ppszClassName[0] = CNNData::DupString("good");
  net->m_ppszClassName[1] = CNNData::DupString("bad");
  net->m_nLastAtt = 2;
  net->m_pAttType = HeapAlloc<unsigned char>(3);
  net->m_pnValueCount = HeapAlloc<int16_t>(3);
  net->m_ppszAttName = HeapAlloc<char*>(3);
  net->m_pppszValueName = HeapAlloc<char**>(3);
  const unsigned char kinds[] = {ATT_CONTINUOUS, ATT_IGNORE, ATT_DISCRETE};
  const char* names[] = {"size", "note", "colour"};
  for (int a = 0; a < 3; ++a) {
    net->m_pAttType[a] = kinds[a];
    net->m_ppszAttName[a] = CNNData::DupString(names[a]);
  }
  net->m_pppszValueName[0] = HeapAlloc<char*>(100);
  net->m_pppszValueName[0][1] = CNNData::DupString("continuous");
  net->m_pppszValueName[1] = HeapAlloc<char*>(100);
  net->m_pppszValueName[1][1] = CNNData::DupString("ignore");
  net->m_pnValueCount[2] = 2;
  net->m_pppszValueName[2] = HeapAlloc<char*>(3);
  net->m_pppszValueName[2][1] = CNNData::DupString("red");
  net->m_pppszValueName[2][2] = CNNData::DupString("blue");
  return net;
}

inline sets MakeSet(int32_t nItems, const std::vector<int32_t>& members) {
  sets set(nItems);
  for (const int32_t nItem : members) {
    set.Add(nItem);
  }
  return set;
}

// Items 1 to 4 (bread, milk, eggs, jam) over 6 transactions, two itemsets
// with 2 and 3 rules.
inline std::unique_ptr<CRuleData> SmallRules() {
  auto rules = std::make_unique<CRuleData>(5, 6);
  const char* names[] = {"", "bread", "milk", "eggs", "jam"};
  for (int k = 1; k <= 4; ++k) {
    rules->SetItemName(k, names[k]);
  }
  const std::vector<std::vector<int32_t>> tids = {{1, 2, 3, 5}, {1, 2, 4}, {2, 3, 6}, {6}, {}};
  for (int k = 0; k < 5; ++k) {
    rules->SetItemTidset(k, MakeSet(6, tids[static_cast<size_t>(k)]));
  }
  auto first = std::make_unique<CCFIData>(MakeSet(5, {1, 2}), MakeSet(6, {1, 2}), 11);
  first->AddRule(MakeSet(5, {2}), 0.5, 4.0, 3.9);
  first->AddRule(MakeSet(5, {1}), 2.0 / 3.0, 3.0, 4.0);
  auto second = std::make_unique<CCFIData>(MakeSet(5, {1, 2, 3}), MakeSet(6, {2}), 12);
  second->AddRule(MakeSet(5, {3}), 0.5, 2.0, 3.0);
  second->AddRule(MakeSet(5, {1, 3}), 1.0, 1.0, 2.0);
  second->AddRule(MakeSet(5, {2, 3}), 0.25, 4.0, 2.0);
  rules->AddCFI(first.release());
  rules->AddCFI(second.release());
  rules->Finalize();
  return rules;
}

}  // namespace testing_support
