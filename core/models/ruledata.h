#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/models/sets.h"
#include "core/platform/obarray.h"
#include "core/platform/object.h"
#include "core/platform/stringarray.h"

class CCFIData;

// A learned association-rule model: items numbered 1 to m_nItemSlots - 1,
// transactions numbered 1 to m_nTransactions, and the closed frequent
// itemsets with their rules. Item k's name is entry k of m_saItemNames; its
// transaction set and support are entry k - 1 of m_pItemTidsets and
// m_pnItemSupport. Rules are numbered over the itemsets in list order, then
// in rule order within each itemset.
//
// The model owns its itemsets. Storing refuses a model whose counts disagree
// with its lists; loading refuses one whose itemsets name items or
// transactions out of range.
class CRuleData : public CObject {
  DECLARE_SERIAL(CRuleData)

 public:
  CRuleData() = default;
  CRuleData(int32_t nItemSlots, int32_t nTransactions);
  CRuleData(const CRuleData&) = delete;
  CRuleData& operator=(const CRuleData&) = delete;
  ~CRuleData() override;

  void Serialize(CArchive& ar) override;

  // The model takes ownership of the itemset.
  void AddCFI(CCFIData* pCFI);
  int32_t GetCFICount() const { return m_nCFICount; }
  CCFIData* GetCFI(int32_t nIndex) const;

  void SetItemTidset(int32_t nEntry, const sets& setTids);
  sets GetItemTidset(int32_t nEntry) const;
  void SetItemName(int32_t nItem, const std::string& strName);
  std::string GetItemName(int32_t nItem) const { return m_saItemNames.GetAt(nItem); }
  const CStringArray& GetItemNames() const { return m_saItemNames; }

  int32_t GetItemSlots() const { return m_nItemSlots; }
  int32_t GetTransactionCount() const { return m_nTransactions; }
  int32_t GetRuleCount() const { return m_nRuleCount; }
  const std::vector<int32_t>& GetItemSupport() const { return m_pnItemSupport; }

  // Derives every rule's antecedent, totals the rules and counts each item's
  // support from its transaction set.
  void Finalize();

  int32_t m_nItemSlots = 0;  // one more than the highest item number
  int32_t m_nTransactions = 0;
  CStringArray m_saItemNames;  // m_nItemSlots + 1 entries
  int32_t m_nCFICount = 0;
  int32_t m_nRuleCount = 0;
  CObArray m_arCFI;                      // CCFIData, owned
  std::vector<sets> m_pItemTidsets;      // m_nItemSlots entries
  std::vector<int32_t> m_pnItemSupport;  // m_nItemSlots entries

 private:
  // Member-wise; the itemset list comes across as bare pointers, so the
  // caller settles their ownership at once.
  CRuleData& operator=(CRuleData&&) = default;

  void Validate() const;
  void DeleteCFIs();
};
