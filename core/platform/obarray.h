#pragma once

#include <cstddef>
#include <vector>

class CArchive;
class CObject;

// An array of object pointers. It does not own its elements; its owner
// deletes them. Its archive form is the count, then one object reference per
// element.
class CObArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  CObject* GetAt(int nIndex) const { return m_items.at(static_cast<size_t>(nIndex)); }
  void SetAt(int nIndex, CObject* pObject) { m_items.at(static_cast<size_t>(nIndex)) = pObject; }
  CObject*& operator[](int nIndex) { return m_items.at(static_cast<size_t>(nIndex)); }
  CObject* operator[](int nIndex) const { return GetAt(nIndex); }
  int Add(CObject* pObject);
  void InsertAt(int nIndex, CObject* pObject);
  void RemoveAt(int nIndex, int nCount = 1);
  void RemoveAll() { m_items.clear(); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  // Loading replaces the pointers held (without deleting them). When loading
  // fails, the elements it read so far are deleted and the array is empty.
  void Serialize(CArchive& ar);

 private:
  std::vector<CObject*> m_items;
};
