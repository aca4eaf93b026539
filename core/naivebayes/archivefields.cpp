/*
 * Stores or loads one field of each type, depending on the archive's direction. Scalars and
 * strings go through the archive's stream operators. A flag is one byte. Points and rectangles are
 * their coordinates in order, and arrays are a count followed by the raw element bytes.
 */
#include "core/naivebayes/archivefields.h"

namespace {

template <typename T>
void SerializeValue(CArchive& ar, T& value) {
  if (ar.IsStoring()) {
    ar << value;
  } else {
    ar >> value;
  }
}

template <typename T>
void SerializeArray(CArchive& ar, std::vector<T>& arr) {
  if (ar.IsStoring()) {
    ar.WriteCount(arr.size());
    // The elements go out as their raw bytes, so the archived layout is the host's in-memory
    // layout of T.
    ar.Write(arr.data(), arr.size() * sizeof(T));
    return;
  }
  const uint32_t nCount = ar.ReadCount();
  // The remaining archive must hold nCount elements of sizeof(T) bytes before the vector is sized,
  // so an oversized count is refused before any memory is allocated for it.
  ar.CheckAvailable(nCount, sizeof(T));
  std::vector<T> loaded(nCount);
  ar.Read(loaded.data(), loaded.size() * sizeof(T));
  // Reading into a temporary means that if a read throws, arr keeps its old contents.
  arr = std::move(loaded);
}

}  // namespace

void SerializeField(CArchive& ar, int32_t& nValue) {
  SerializeValue(ar, nValue);
}

void SerializeField(CArchive& ar, uint32_t& nValue) {
  SerializeValue(ar, nValue);
}

void SerializeField(CArchive& ar, double& dValue) {
  SerializeValue(ar, dValue);
}

void SerializeField(CArchive& ar, bool& bValue) {
  if (ar.IsStoring()) {
    // A flag is written as 0 or 1; when loading, any non-zero byte reads as true.
    ar << static_cast<uint8_t>(bValue ? 1 : 0);
  } else {
    uint8_t byValue = 0;
    ar >> byValue;
    bValue = byValue != 0;
  }
}

void SerializeField(CArchive& ar, std::string& strValue) {
  SerializeValue(ar, strValue);
}

void SerializeField(CArchive& ar, CPoint& pt) {
  SerializeFields(ar, std::tie(pt.x, pt.y));
}

void SerializeField(CArchive& ar, CRect& rc) {
  SerializeFields(ar, std::tie(rc.left, rc.top, rc.right, rc.bottom));
}

void SerializeField(CArchive& ar, std::vector<int32_t>& arr) {
  SerializeArray(ar, arr);
}

void SerializeField(CArchive& ar, std::vector<uint32_t>& arr) {
  SerializeArray(ar, arr);
}

void SerializeField(CArchive& ar, std::vector<double>& arr) {
  SerializeArray(ar, arr);
}
