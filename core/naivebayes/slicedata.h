#pragma once

#include <string>

// One slice of a pie: a class, its number of training cases having the pie's
// value (also as text), and the class index that picks its colour.
class CSliceData {
 public:
  CSliceData() = default;
  CSliceData(const std::string& strName, int nCount, int nIndex);

  void Set(const std::string& strName, int nCount, int nIndex);

  // Each getter expects a slice that has been set.
  std::string GetName() const;
  std::string GetCountText() const;
  int GetCount() const;
  int GetIndex() const;

 private:
  void AssertSet() const;

  std::string m_strName;
  std::string m_strCount;
  int m_nCount = 0;
  int m_nIndex = 0;
};
