#pragma once

#include <memory>
#include <string>

#include "core/data/attitem.h"

// One case to classify: a fixed number of attribute cells in attribute order.
class CInstance {
 public:
  CInstance() = default;
  explicit CInstance(int nCount);

  void SetDiscrete(int nItem, int nValue) { Item(nItem).SetDiscrete(nValue); }
  void SetContinuous(int nItem, double dValue) { Item(nItem).SetContinuous(dValue); }
  void SetName(int nItem, const std::string& strName) { Item(nItem).SetName(strName); }
  void SetUnknown(int nItem) { Item(nItem).SetUnknown(); }
  bool IsUnknown(int nItem) const { return Item(nItem).IsUnknown(); }
  bool IsContinuous(int nItem) const { return Item(nItem).IsContinuous(); }
  int GetDiscrete(int nItem) const { return Item(nItem).GetDiscrete(); }
  double GetContinuous(int nItem) const { return Item(nItem).GetContinuous(); }
  std::string GetName(int nItem) const { return Item(nItem).GetName(); }

  int GetCount() const { return m_nCount; }
  // Makes every cell unknown again, keeping the count.
  void Reset();
  // Replaces the cells by nCount unknown ones.
  void Init(int nCount);

 private:
  CAttItem& Item(int nItem);
  const CAttItem& Item(int nItem) const;

  std::unique_ptr<CAttItem[]> m_pItems;
  int m_nCount = 0;
};
