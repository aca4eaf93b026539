#pragma once

#include <string>
#include <vector>

#include "core/naivebayes/slicedata.h"

// What a pie is made from: the value's name as its title and one slice per
// class that has cases with the value.
class CChartData {
 public:
  CChartData() = default;
  explicit CChartData(const std::string& strTitle) : m_strTitle(strTitle) {}

  void SetTitle(const std::string& strTitle) { m_strTitle = strTitle; }
  const std::string& GetTitle() const { return m_strTitle; }

  // Appends a copy of the slice unless its count is 0.
  void AddSlice(const CSliceData& slice);
  CSliceData GetSlice(int i) const;
  int GetCount() const { return static_cast<int>(m_arrSlices.size()); }
  // The sum of the slice counts.
  int GetTotal() const;
  // Empty title, no slices.
  void Clear();

 private:
  std::string m_strTitle;
  std::vector<CSliceData> m_arrSlices;
};
