#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/archive.h"
#include "core/platform/memfile.h"
#include "core/platform/object.h"

namespace testing_support {

using Bytes = std::vector<uint8_t>;

// The bytes of one archive holding the object reference.
inline Bytes StoreObject(const CObject* pObject) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteObject(pObject);
  ar.Close();
  return file.TakeBytes();
}

// The bytes of the object's own fields, as its Serialize writes them with no
// object header.
inline Bytes StoreFields(CObject& object) {
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  object.Serialize(ar);
  ar.Close();
  return file.TakeBytes();
}

// Reads one object reference of the class from the bytes; the whole input
// must be used.
template <typename T>
std::unique_ptr<T> LoadObject(const Bytes& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  std::unique_ptr<T> pObject(static_cast<T*>(ar.ReadObject(T::GetThisClass())));
  if (ar.GetBytesLeft() != 0) {
    throw std::runtime_error(std::to_string(ar.GetBytesLeft()) + " bytes left over");
  }
  return pObject;
}

// Hex digits with optional blanks, for readable expectations: "FF FF 01 00".
inline Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::string digits;
  for (const char c : text) {
    if (c != ' ') {
      digits += c;
    }
  }
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}

inline Bytes Text(const std::string& text) {
  return Bytes(text.begin(), text.end());
}

// The bytes with those from the offset on replaced by the hex digits.
inline Bytes Patched(Bytes bytes, size_t nAt, const std::string& hex) {
  const Bytes patch = Hex(hex);
  if (nAt + patch.size() > bytes.size()) {
    throw std::out_of_range("patch beyond the bytes");
  }
  std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(nAt));
  return bytes;
}

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace testing_support
