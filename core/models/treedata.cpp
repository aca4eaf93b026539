/*
 * Owns a raw and a pruned tree in two pointer slots that change only through Replace, so a tree
 * held in both slots is deleted only after neither slot holds it. Loading installs what it read
 * through the same setters.
 */
#include "core/models/treedata.h"

#include <memory>

#include "core/models/tcontour.h"
#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CTreeData, CObject, 1)

CTreeData::~CTreeData() {
  // The raw slot is cleared first with the pruned slot as the other, so a shared tree survives
  // here and is deleted by the next line.
  Replace(m_pRawTree, m_pPrunedTree, nullptr);
  Replace(m_pPrunedTree, nullptr, nullptr);
}

void CTreeData::Replace(CTContour*& pSlot, const CTContour* pOther, CTContour* pTree) {
  // A tree set again into its own slot is not deleted.
  if (pSlot != pTree && pSlot != pOther) {
    delete pSlot;
  }
  pSlot = pTree;
}

void CTreeData::SetRawTree(CTContour* pTree) {
  Replace(m_pRawTree, m_pPrunedTree, pTree);
}

void CTreeData::SetPrunedTree(CTContour* pTree) {
  Replace(m_pPrunedTree, m_pRawTree, pTree);
}

void CTreeData::SetText(const std::string& strText) {
  for (CTContour* pTree : {m_pRawTree, m_pPrunedTree}) {
    if (pTree != nullptr) {
      pTree->SetText(strText);
    }
  }
}

void CTreeData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_pRawTree << m_pPrunedTree;
    return;
  }
  CTContour* pRead = nullptr;
  ar >> pRead;
  // The unique_ptr frees the raw tree if reading the pruned one throws.
  std::unique_ptr<CTContour> pRawTree(pRead);
  ar >> pRead;
  std::unique_ptr<CTContour> pPrunedTree(pRead);
  // A second reference to one tree arrives as a copy of its own.
  SetRawTree(pRawTree.release());
  SetPrunedTree(pPrunedTree.release());
}
