/*
 * Holds a slice's name, count and class index, with the count also kept as text, set together by
 * Set. Every getter asserts that the name and count text are set, so an empty name fails the
 * assertion.
 */
#include "core/naivebayes/slicedata.h"

#include "core/naivebayes/numbertext.h"
#include "core/platform/sinks.h"

CSliceData::CSliceData(const std::string& strName, int nCount, int nIndex) {
  Set(strName, nCount, nIndex);
}

void CSliceData::Set(const std::string& strName, int nCount, int nIndex) {
  m_strName = strName;
  m_nCount = nCount;
  m_strCount = IntToString(nCount);
  m_nIndex = nIndex;
}

void CSliceData::AssertSet() const {
  VASSERT(!m_strName.empty() && !m_strCount.empty());
}

std::string CSliceData::GetName() const {
  AssertSet();
  return m_strName;
}

std::string CSliceData::GetCountText() const {
  AssertSet();
  return m_strCount;
}

int CSliceData::GetCount() const {
  AssertSet();
  return m_nCount;
}

int CSliceData::GetIndex() const {
  AssertSet();
  return m_nIndex;
}
