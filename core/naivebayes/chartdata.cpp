/*
 * Keeps a pie's title and the slices of classes that have cases, and sums their counts into the
 * pie's total.
 */
#include "core/naivebayes/chartdata.h"

#include "core/platform/sinks.h"

void CChartData::AddSlice(const CSliceData& slice) {
  // Slices with a count of 0 are dropped, so later slices shift down past them and GetCount counts
  // only classes with cases.
  if (slice.GetCount() != 0) {
    m_arrSlices.push_back(slice);
  }
}

CSliceData CChartData::GetSlice(int i) const {
  VASSERT(i >= 0 && i < GetCount());
  return m_arrSlices.at(static_cast<size_t>(i));
}

int CChartData::GetTotal() const {
  int nTotal = 0;
  for (const CSliceData& slice : m_arrSlices) {
    nTotal += slice.GetCount();
  }
  return nTotal;
}

void CChartData::Clear() {
  m_strTitle.clear();
  m_arrSlices.clear();
}
