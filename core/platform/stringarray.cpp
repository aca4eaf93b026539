/*
 * Appends strings and moves the array through an archive as a count, then each string.
 */
#include "core/platform/stringarray.h"

#include "core/platform/archive.h"

int CStringArray::Add(std::string str) {
  m_items.push_back(std::move(str));
  return GetSize() - 1;
}

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_items.size());
    for (const std::string& str : m_items) {
      ar << str;
    }
    return;
  }
  const uint32_t nCount = ar.ReadCount();
  ar.CheckAvailable(nCount, 1);
  std::vector<std::string> items(nCount);
  for (std::string& str : items) {
    ar >> str;
  }
  // The array is replaced only after every string is read, so a read that throws leaves it
  // unchanged.
  m_items = std::move(items);
}
