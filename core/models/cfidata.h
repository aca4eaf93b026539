#pragma once

#include <cstdint>
#include <vector>

#include "core/models/sets.h"
#include "core/platform/object.h"

// One closed frequent itemset with the transactions that contain it and the
// rules drawn from it. Rule r splits the itemset into m_pAntecedents[r] and
// m_pConsequents[r]; every per-rule array holds m_nRules entries.
class CCFIData : public CObject {
  DECLARE_SERIAL(CCFIData)

 public:
  // An itemset of k items holds at most 2^k rules, and never more than this.
  static constexpr int32_t kMaxRules = 1024;

  CCFIData() = default;
  CCFIData(const sets& setItems, const sets& setTids, int32_t nParam);

  // Storing refuses per-rule arrays that disagree with m_nRules.
  void Serialize(CArchive& ar) override;

  // Keeps a copy of the consequent, the confidence and both counts truncated
  // toward zero; a rule beyond the itemset's capacity is dropped.
  void AddRule(const sets& setConsequent, double dConfidence, double dAnteCount, double dConsCount);
  // Each rule's antecedent becomes the itemset without its consequent.
  void DeriveAntecedents();

  int32_t GetRuleCount() const { return m_nRules; }
  int32_t GetParam() const { return m_nParam; }
  sets GetConsequent(int32_t nRule) const { return m_pConsequents.at(Slot(nRule)); }
  sets GetAntecedent(int32_t nRule) const { return m_pAntecedents.at(Slot(nRule)); }
  double GetConfidence(int32_t nRule) const { return m_pdConfidence.at(Slot(nRule)); }
  int32_t GetAnteCount(int32_t nRule) const { return m_pnAnteCount.at(Slot(nRule)); }
  int32_t GetConsCount(int32_t nRule) const { return m_pnConsCount.at(Slot(nRule)); }

  sets m_setTids;  // its member count is the itemset's support count
  sets m_setItems;
  std::vector<sets> m_pConsequents;
  std::vector<sets> m_pAntecedents;
  std::vector<double> m_pdConfidence;
  int32_t m_nRules = 0;
  int32_t m_nParam = 0;
  std::vector<int32_t> m_pnAnteCount;  // transactions that contain the antecedent
  std::vector<int32_t> m_pnConsCount;  // transactions that contain the consequent

 private:
  static size_t Slot(int32_t nRule) { return static_cast<size_t>(nRule); }
  void CheckRuleArrays() const;

  int32_t m_nMaxRules = 0;  // the rules the itemset has room for
};
