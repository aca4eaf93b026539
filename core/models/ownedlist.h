#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/platform/archive.h"
#include "core/platform/obarray.h"

// Helpers for the object lists that a model owns through a CObArray.

// Deletes every element, then empties the list.
void DeleteElements(CObArray& list);

// Appends nCount object references of class T read from the archive; the
// list owns what it holds even when a later read fails. A null reference is
// an archive error that names strWhat and its position.
template <typename T>
void ReadElements(CArchive& ar, CObArray& list, int64_t nCount, const std::string& strWhat) {
  ar.CheckAvailable(static_cast<uint64_t>(nCount), 2);
  for (int64_t i = 0; i < nCount; ++i) {
    T* pRead = nullptr;
    ar >> pRead;
    std::unique_ptr<T> pElement(pRead);
    if (pElement == nullptr) {
      throw CArchiveException(CArchiveException::genericException,
                              strWhat + " " + std::to_string(i) + " is missing");
    }
    list.Add(pElement.get());
    pElement.release();
  }
}
