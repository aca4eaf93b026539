/*
 * Holds the raw and pruned trees in two CResultModel slots that either borrow them from a
 * CTreeData or own what an archive created, and hands owned trees to the caller through the Take
 * methods.
 */
#include "core/models/dtresultobject.h"

#include "core/models/tcontour.h"
#include "core/models/treedata.h"
#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CDTResultObject, CObject, 1)

void CDTResultObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << GetRawTree() << GetPrunedTree();
    return;
  }
  CTContour* pRead = nullptr;
  ar >> pRead;
  // The raw tree is held in a unique_ptr during the second read, so it is deleted if that read
  // throws.
  std::unique_ptr<CTContour> pRawTree(pRead);
  ar >> pRead;
  m_pPrunedTree.Adopt(pRead);
  // Both trees are adopted only after both reads succeeded.
  m_pRawTree.Adopt(pRawTree.release());
}

void CDTResultObject::SetTreeData(const CTreeData* pTreeData) {
  m_pRawTree.Lend(pTreeData != nullptr ? pTreeData->GetRawTree() : nullptr);
  m_pPrunedTree.Lend(pTreeData != nullptr ? pTreeData->GetPrunedTree() : nullptr);
}

CTContour* CDTResultObject::GetRawTree() const {
  return static_cast<CTContour*>(m_pRawTree.Get());
}

CTContour* CDTResultObject::GetPrunedTree() const {
  return static_cast<CTContour*>(m_pPrunedTree.Get());
}

std::unique_ptr<CTContour> CDTResultObject::TakeRawTree() {
  return std::unique_ptr<CTContour>(static_cast<CTContour*>(m_pRawTree.Release()));
}

std::unique_ptr<CTContour> CDTResultObject::TakePrunedTree() {
  return std::unique_ptr<CTContour>(static_cast<CTContour*>(m_pPrunedTree.Release()));
}
