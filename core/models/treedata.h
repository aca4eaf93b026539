#pragma once

#include <string>

#include "core/platform/object.h"

class CTContour;

// The raw and the pruned tree of one learning run, owned. Setting a tree
// deletes the one it replaces. Both may be one tree, which is deleted once.
class CTreeData : public CObject {
  DECLARE_SERIAL(CTreeData)

 public:
  CTreeData() = default;
  CTreeData(const CTreeData&) = delete;
  CTreeData& operator=(const CTreeData&) = delete;
  ~CTreeData() override;

  void Serialize(CArchive& ar) override;

  void SetRawTree(CTContour* pTree);
  void SetPrunedTree(CTContour* pTree);
  // Gives both trees the text.
  void SetText(const std::string& strText);
  CTContour* GetRawTree() const { return m_pRawTree; }
  CTContour* GetPrunedTree() const { return m_pPrunedTree; }

 private:
  // Puts pTree into the slot and deletes what the slot held, unless the
  // other slot still holds it.
  static void Replace(CTContour*& pSlot, const CTContour* pOther, CTContour* pTree);

  CTContour* m_pRawTree = nullptr;
  CTContour* m_pPrunedTree = nullptr;
};
