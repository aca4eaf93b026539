/*
 * Builds, checks and archives an association-rule model. The constructor sizes the name,
 * transaction-set and support lists from the slot count, and AddCFI takes ownership of each
 * itemset. Finalize fills in the rule total and the supports, so it needs the itemsets and
 * transaction sets already in place. Validate ties the counts to the lists and runs before every
 * store and after every load. Loading fills a separate model, checks it and only then moves it
 * into this one, so a refused archive leaves the current model as it was.
 */
#include "core/models/ruledata.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/models/cfidata.h"
#include "core/models/ownedlist.h"
#include "core/platform/archive.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(CRuleData, CObject, 1)

namespace {

// Every refusal raised here is an archive exception whose text starts with "CRuleData: ", so
// callers meet it like any other bad-archive error.
[[noreturn]] void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "CRuleData: " + strReason);
}

}  // namespace

CRuleData::CRuleData(int32_t nItemSlots, int32_t nTransactions)
    : m_nItemSlots(std::max(nItemSlots, 0)),
      m_nTransactions(nTransactions),
      m_pItemTidsets(static_cast<size_t>(m_nItemSlots)),
      m_pnItemSupport(static_cast<size_t>(m_nItemSlots)) {
  VASSERT(nItemSlots >= 0);
  // Adds m_nItemSlots + 1 empty names, one more than the transaction-set and support lists get,
  // because names are indexed by item number from 1.
  for (int32_t i = 0; i <= m_nItemSlots; ++i) {
    m_saItemNames.Add({});
  }
}

CRuleData::~CRuleData() {
  DeleteCFIs();
}

void CRuleData::DeleteCFIs() {
  DeleteElements(m_arCFI);
}

void CRuleData::AddCFI(CCFIData* pCFI) {
  // The unique_ptr holds the itemset until Add returns, so it is deleted rather than leaked if Add
  // throws; only then does the list own it.
  std::unique_ptr<CCFIData> pOwned(pCFI);
  m_arCFI.Add(pOwned.get());
  pOwned.release();
  ++m_nCFICount;
}

CCFIData* CRuleData::GetCFI(int32_t nIndex) const {
  return static_cast<CCFIData*>(m_arCFI.GetAt(nIndex));
}

void CRuleData::SetItemTidset(int32_t nEntry, const sets& setTids) {
  m_pItemTidsets.at(static_cast<size_t>(nEntry)) = setTids;
}

sets CRuleData::GetItemTidset(int32_t nEntry) const {
  return m_pItemTidsets.at(static_cast<size_t>(nEntry));
}

void CRuleData::SetItemName(int32_t nItem, const std::string& strName) {
  m_saItemNames.SetAt(nItem, strName);
}

void CRuleData::Finalize() {
  m_nRuleCount = 0;
  for (int32_t i = 0; i < m_arCFI.GetSize(); ++i) {
    CCFIData* pCFI = GetCFI(i);
    pCFI->DeriveAntecedents();
    m_nRuleCount += pCFI->GetRuleCount();
  }
  // Supports are counted from the stored transaction sets, so SetItemTidset calls must come before
  // Finalize; bounding by both sizes keeps the loop inside each vector.
  for (size_t k = 0; k < m_pItemTidsets.size() && k < m_pnItemSupport.size(); ++k) {
    m_pnItemSupport[k] = m_pItemTidsets[k].Count();
  }
}

void CRuleData::Validate() const {
  // Clamped so that a negative slot count, refused just below, does not become a huge size_t in
  // the size comparisons.
  const size_t nSlots = static_cast<size_t>(std::max(m_nItemSlots, 0));
  if (m_nItemSlots < 0 || m_nTransactions < 0) {
    Throw("a negative item or transaction count");
  }
  if (m_saItemNames.GetSize() != m_nItemSlots + 1 || m_pItemTidsets.size() != nSlots ||
      m_pnItemSupport.size() != nSlots) {
    Throw(std::to_string(m_nItemSlots) + " item slots but " +
          std::to_string(m_saItemNames.GetSize()) + " names, " +
          std::to_string(m_pItemTidsets.size()) + " transaction sets and " +
          std::to_string(m_pnItemSupport.size()) + " supports");
  }
  if (m_nCFICount != m_arCFI.GetSize()) {
    Throw(std::to_string(m_nCFICount) + " itemsets counted but " +
          std::to_string(m_arCFI.GetSize()) + " held");
  }
  // Items run from 1 to m_nItemSlots - 1: with 5 slots, an itemset holding item 5 is refused as
  // naming an "item above 4".
  const int32_t nLastItem = m_nItemSlots - 1;
  // Summed in 64 bits so that large per-itemset counts cannot overflow before the comparison with
  // m_nRuleCount.
  int64_t nRules = 0;
  for (const CObject* pObject : m_arCFI) {
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CCFIData))) {
      Throw("an itemset list entry that is not an itemset");
    }
    const auto* pCFI = static_cast<const CCFIData*>(pObject);
    nRules += pCFI->m_nRules;
    const auto inRange = [nLastItem](const sets& set) { return !set.HasMembersAbove(nLastItem); };
    if (!inRange(pCFI->m_setItems) ||
        !std::all_of(pCFI->m_pConsequents.begin(), pCFI->m_pConsequents.end(), inRange) ||
        !std::all_of(pCFI->m_pAntecedents.begin(), pCFI->m_pAntecedents.end(), inRange)) {
      Throw("an itemset names an item above " + std::to_string(nLastItem));
    }
    if (pCFI->m_setTids.HasMembersAbove(m_nTransactions)) {
      Throw("an itemset names a transaction above " + std::to_string(m_nTransactions));
    }
  }
  if (nRules != m_nRuleCount) {
    Throw(std::to_string(m_nRuleCount) + " rules counted but the itemsets hold " +
          std::to_string(nRules));
  }
  for (const sets& setTids : m_pItemTidsets) {
    if (setTids.HasMembersAbove(m_nTransactions)) {
      Throw("an item's transaction set names a transaction above " +
            std::to_string(m_nTransactions));
    }
  }
}

void CRuleData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    Validate();
    ar << m_nItemSlots << m_nTransactions << m_nCFICount << m_nRuleCount;
    m_saItemNames.Serialize(ar);
    m_arCFI.Serialize(ar);
    for (sets& setTids : m_pItemTidsets) {
      setTids.Serialize(ar);
    }
    for (const int32_t nSupport : m_pnItemSupport) {
      ar << nSupport;
    }
    return;
  }
  CRuleData loaded;
  ar >> loaded.m_nItemSlots >> loaded.m_nTransactions >> loaded.m_nCFICount >> loaded.m_nRuleCount;
  if (loaded.m_nItemSlots < 0 || loaded.m_nTransactions < 0) {
    Throw("a negative item or transaction count");
  }
  loaded.m_saItemNames.Serialize(ar);
  ReadElements<CCFIData>(ar, loaded.m_arCFI, ar.ReadCount(), "CRuleData: itemset");
  // Each item takes a set of at least 8 bytes and a support.
  const size_t nSlots = static_cast<size_t>(loaded.m_nItemSlots);
  // Run before the resizes, so the 12-byte-per-slot minimum is checked against the archive before
  // nSlots-sized vectors are allocated.
  ar.CheckAvailable(nSlots, 12);
  loaded.m_pItemTidsets.resize(nSlots);
  loaded.m_pnItemSupport.resize(nSlots);
  for (sets& setTids : loaded.m_pItemTidsets) {
    setTids.Serialize(ar);
  }
  for (int32_t& nSupport : loaded.m_pnItemSupport) {
    ar >> nSupport;
  }
  loaded.Validate();
  // Old itemsets are deleted only after the loaded model passes Validate. The move then copies
  // loaded's bare itemset pointers into this model, and emptying loaded's list keeps its
  // destructor from deleting itemsets this model now owns.
  DeleteCFIs();
  *this = std::move(loaded);
  loaded.m_arCFI.RemoveAll();
}
