#pragma once

#include <memory>

#include "core/models/resultmodel.h"
#include "core/platform/object.h"

class CTContour;
class CTreeData;

// The reply that carries the raw and the pruned tree of a learning run.
//
// Ownership: a result filled through SetTreeData owns nothing; the CTreeData
// keeps its trees. A result read from an archive owns the trees it read until
// the receiver takes them with TakeRawTree and TakePrunedTree; what nobody
// took is deleted with the result. When the sender's two pointers are one
// tree, the archive holds the second as a back reference to the first and
// the reader gets a copy of its own for it, so a loaded result holds two
// independent trees and no tree is ever owned twice. Either tree may be null;
// the receiver checks.
class CDTResultObject : public CObject {
  DECLARE_SERIAL(CDTResultObject)

 public:
  CDTResultObject() = default;

  void Serialize(CArchive& ar) override;

  // Points at the holder's two trees, which it keeps owning.
  void SetTreeData(const CTreeData* pTreeData);
  CTContour* GetRawTree() const;
  CTContour* GetPrunedTree() const;
  // The tree a loaded result owns, now the caller's; null when it owns none.
  std::unique_ptr<CTContour> TakeRawTree();
  std::unique_ptr<CTContour> TakePrunedTree();

 private:
  CResultModel m_pRawTree;
  CResultModel m_pPrunedTree;
};
