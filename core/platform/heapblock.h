#pragma once

#include <cstdlib>
#include <cstring>
#include <new>

// Blocks of the C heap for the tables the data set keeps there. Both throw
// std::bad_alloc instead of returning null, and both zero the new entries.

template <typename T>
T* HeapAlloc(size_t nCount) {
  void* p = std::calloc(nCount > 0 ? nCount : 1, sizeof(T));
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  return static_cast<T*>(p);
}

template <typename T>
T* HeapGrow(T* pBlock, size_t nOldCount, size_t nNewCount) {
  void* p = std::realloc(pBlock, (nNewCount > 0 ? nNewCount : 1) * sizeof(T));
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  T* pGrown = static_cast<T*>(p);
  if (nNewCount > nOldCount) {
    std::memset(static_cast<void*>(pGrown + nOldCount), 0, (nNewCount - nOldCount) * sizeof(T));
  }
  return pGrown;
}
