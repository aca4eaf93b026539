#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/object.h"
#include "core/platform/stringarray.h"

// One node of a decision tree: its drawing position, its counts, the gains of
// the attributes it considered, its branches and the rule conditions that
// lead to it from the root. Each per-entry array holds exactly the entries
// its count says; storing refuses a node whose arrays disagree.
//
// Parent, child and branch indices are -1 until set. They mean something
// only while their flag (m_bHasParent, m_bHasChildren) is set: a loaded node
// keeps whatever its writer left there, so a reader checks the flag first.
class CTNode : public CObject {
  DECLARE_SERIAL(CTNode)

 public:
  // The type of a leaf; 1 is a test on a discrete attribute, 2 a threshold
  // test on a continuous one.
  static constexpr int32_t kLeaf = 0;

  CTNode() = default;
  CTNode(const CTNode& other) = default;
  CTNode& operator=(const CTNode&) = default;
  ~CTNode() override = default;

  void Serialize(CArchive& ar) override;

  // Sets the node's values and makes room for nBranches child indices.
  void Set(int32_t nType, int32_t nTag, const std::string& strName, int32_t nLevel, float fRelPos,
           float fErrors, float fItems, int32_t nBranches);
  void SetClassDist(const float* pfClassDist, int16_t nLastClass);
  void SetGains(const float* pfGain, const int16_t* pnGainAtt, int16_t nLastGain);
  void AddBranchLabel(const std::string& strLabel);
  std::string GetBranchLabel(int32_t nBranch) const { return m_saBranchLabels.GetAt(nBranch); }
  void AddCondition(const std::string& strCondition);
  void SetChild(int32_t nBranch, int32_t nNode);
  void SetParent(int32_t nParent, int32_t nBranch);
  void SetTag2(int32_t nTag2) { m_nTag2 = nTag2; }

  float m_fRelPos = 0.0f;  // horizontal position in tree units
  int32_t m_nLevel = 0;    // 0 for the root
  float m_fErrors = 0.0f;  // training cases here that the node misclassifies
  float m_fItems = 0.0f;   // training cases that reach the node
  std::string m_strName;   // the tested attribute, or a leaf's class
  int32_t m_nType = kLeaf;
  int32_t m_nTag = 0;
  int32_t m_nBranches = 0;
  int16_t m_nLastClass = -1;
  int16_t m_nLastGain = -1;          // test nodes only
  std::vector<float> m_pfClassDist;  // m_nLastClass + 1 entries
  // m_nLastGain + 1 entries each; the last is the tested attribute's gain, and
  // -0.001 marks a candidate without a usable gain.
  std::vector<float> m_pfGain;
  std::vector<int16_t> m_pnGainAtt;
  int32_t m_nTag2 = 0;
  int32_t m_nConditions = 0;
  // The conditions of the branches from the root to here, outermost first:
  // each the parent's name followed directly by the branch's label.
  CStringArray m_saConditions;
  int32_t m_nParent = -1;
  std::vector<int32_t> m_pnChildren;  // m_nBranches entries
  int32_t m_nBranchInParent = -1;
  float m_fRootItems = 0.0f;
  float m_fRootErrors = 0.0f;
  CStringArray m_saBranchLabels;  // m_nBranches entries
  int32_t m_bHasParent = 0;
  int32_t m_bHasChildren = 0;
  int32_t m_bHasConditions = 0;

 private:
  void CheckLists() const;
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);
};
