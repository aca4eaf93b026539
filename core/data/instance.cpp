/*
 * Keeps a case's cells in one heap array. Every access goes through Item, which asserts that the
 * array exists and the index is in range.
 */
#include "core/data/instance.h"

CInstance::CInstance(int nCount) {
  Init(nCount);
}

void CInstance::Reset() {
  Init(m_nCount);
}

void CInstance::Init(int nCount) {
  // A negative count is taken as 0, which leaves no array.
  m_nCount = nCount > 0 ? nCount : 0;
  m_pItems = m_nCount > 0 ? std::make_unique<CAttItem[]>(static_cast<size_t>(m_nCount)) : nullptr;
}

CAttItem& CInstance::Item(int nItem) {
  return const_cast<CAttItem&>(static_cast<const CInstance&>(*this).Item(nItem));
}

const CAttItem& CInstance::Item(int nItem) const {
  VASSERT(m_pItems != nullptr);
  VASSERT(nItem >= 0 && nItem < m_nCount);
  return m_pItems[static_cast<size_t>(nItem)];
}
