/*
 * Wraps a vector of strings behind int indexes, read-only iteration and archive serialization.
 */
#pragma once

#include <cstddef>
#include <string>
#include <vector>

class CArchive;

// An array of strings; its archive form is the count, then the strings.
class CStringArray {
 public:
  int GetSize() const { return static_cast<int>(m_items.size()); }
  bool IsEmpty() const { return m_items.empty(); }
  // Throws std::out_of_range for a negative or too large index, because a negative index converts
  // to a huge size_t.
  const std::string& GetAt(int nIndex) const { return m_items.at(static_cast<size_t>(nIndex)); }
  void SetAt(int nIndex, std::string str) {
    m_items.at(static_cast<size_t>(nIndex)) = std::move(str);
  }
  const std::string& operator[](int nIndex) const { return GetAt(nIndex); }
  int Add(std::string str);
  // Expects an index from 0 to GetSize() - 1; unlike GetAt, it does not check the index.
  void RemoveAt(int nIndex) { m_items.erase(m_items.begin() + nIndex); }
  void RemoveAll() { m_items.clear(); }

  auto begin() const { return m_items.begin(); }
  auto end() const { return m_items.end(); }

  void Serialize(CArchive& ar);

 private:
  std::vector<std::string> m_items;
};
