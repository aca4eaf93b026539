#include "core/data/data.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "core/data/attributetables.h"
#include "core/data/rowcodec.h"
#include "core/platform/archive.h"
#include "core/platform/countedtext.h"
#include "core/platform/heapblock.h"

IMPLEMENT_SERIAL(CData, CObject, 1)

namespace {

// Rows the table holds before the first row of a load arrives.
constexpr int64_t kInitialRows = 4096;

void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "data set: " + strReason);
}

}  // namespace

char* CData::DupString(const char* pszText) {
  const size_t nLength = std::strlen(pszText) + 1;
  char* psz = HeapAlloc<char>(nLength);
  std::memcpy(psz, pszText, nLength);
  return psz;
}

CData::CData(const CData& other, SchemaOnly)
    : CObject(other), m_nLastClass(other.m_nLastClass), m_nMaxValues(other.m_nMaxValues) {
  try {
    const int nClasses = other.NumClasses();
    m_ppszClassName = HeapAlloc<char*>(nClasses);
    for (int c = 0; c < nClasses; ++c) {
      m_ppszClassName[c] = DupString(other.m_ppszClassName[c]);
    }
    m_nLastAtt = -1;
    Tables().CopyFrom(other);
  } catch (...) {
    FreeSchema();
    throw;
  }
}

// The schema's copy is whole when the rows are copied: a row that cannot be
// made leaves the destructor to free what was copied.
CData::CData(const CData& other) : CData(other, SchemaOnly{}) {
  const int nAtts = NumAttributes();
  const int nItems = other.NumItems();
  m_ppItems = HeapAlloc<AttValue*>(nItems);
  for (m_nLastItem = 0; m_nLastItem < nItems; ++m_nLastItem) {
    const AttValue* pFrom = other.m_ppItems[m_nLastItem];
    AttValue* pTo = m_ppItems[m_nLastItem] = NewRow(static_cast<size_t>(nAtts) + 1);
    for (int a = 0; a < nAtts; ++a) {
      if (m_pAttType[a] == ATT_CONTINUOUS) {
        pTo[a].fValue = pFrom[a].fValue;
      } else if (m_pAttType[a] != ATT_IGNORE) {
        pTo[a].nValue = pFrom[a].nValue;
      }
    }
    pTo[nAtts].nValue = pFrom[nAtts].nValue;
  }
  m_nLastItem = other.m_nLastItem;
}

std::unique_ptr<CData> CData::CopySchema(const CData& other) {
  return std::unique_ptr<CData>(new CData(other, SchemaOnly{}));
}

CData::~CData() {
  FreeSchema();
  FreeItems();
}

void CData::FreeSchema() {
  if (m_ppszClassName != nullptr) {
    FreeTexts(m_ppszClassName, m_nLastClass);
    m_nLastClass = -1;
  }
  if (m_ppszAttName != nullptr) {
    Tables().Free();
  }
  std::free(m_pfMaxValue);
  std::free(m_pfMinValue);
  m_pfMaxValue = nullptr;
  m_pfMinValue = nullptr;
}

void CData::FreeItems() {
  std::free(m_ppItems);
  m_ppItems = nullptr;
  m_rows.Free();
  m_nLastItem = -1;
}

void CData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void CData::Store(CArchive& ar) const {
  ar << m_nMaxValues << m_nLastClass;
  for (int c = 0; c < NumClasses(); ++c) {
    WriteCountedText(ar, m_ppszClassName[c]);
  }
  ar << m_nLastAtt;
  const_cast<CData*>(this)->Tables().Store(ar);
  ar << m_nLastItem;
  // Rows that fit into the archive's buffer are written straight into it.
  const CRowCodec codec(*this);
  const size_t nRowBytes = codec.GetArchivedSize();
  ar.ReserveWrite(static_cast<uint64_t>(NumItems()) * nRowBytes);
  for (int i = 0; i < NumItems(); ++i) {
    if (codec.Encode(m_ppItems[i], ar.GetWriteRoom())) {
      ar.Advance(nRowBytes);
    } else {
      codec.Store(ar, m_ppItems[i]);
    }
  }
}

void CData::Load(CArchive& ar) {
  CData loaded;
  ar >> loaded.m_nMaxValues;
  int16_t nLastClass = 0;
  ar >> nLastClass;
  if (nLastClass < -1 || loaded.m_nMaxValues < -1) {
    Throw("a negative count");
  }
  ar.CheckAvailable(static_cast<uint64_t>(nLastClass + 1), 5);
  loaded.m_ppszClassName = HeapAlloc<char*>(nLastClass + 1);
  loaded.m_nLastClass = nLastClass;
  for (int c = 0; c <= nLastClass; ++c) {
    loaded.m_ppszClassName[c] = ReadCountedText(ar);
  }

  int16_t nLastAtt = 0;
  ar >> nLastAtt;
  loaded.Tables().Load(ar, nLastAtt, true);
  const int nAtts = loaded.NumAttributes();

  int32_t nLastItem = 0;
  ar >> nLastItem;
  if (nLastItem < -1) {
    Throw("a negative case count");
  }
  const CRowCodec codec(loaded);
  const size_t nRowBytes = codec.GetArchivedSize();
  const int64_t nItems = int64_t{nLastItem} + 1;
  ar.CheckAvailable(static_cast<uint64_t>(nItems), nRowBytes);
  // A listed attribute archives no cell, so rows can need far more memory
  // than they take in the archive: a row's cells and its entry in the table.
  ar.ReserveMemory(static_cast<uint64_t>(nItems) * (static_cast<uint64_t>(nAtts) + 2) *
                   sizeof(AttValue));
  // Over a stream the count is checked only against the load limit: the row
  // table grows with the rows that arrive.
  size_t nTable = static_cast<size_t>(std::min<int64_t>(nItems, kInitialRows));
  loaded.m_ppItems = HeapAlloc<AttValue*>(nTable);
  for (int64_t i = 0; i < nItems; ++i) {
    if (static_cast<size_t>(i) == nTable) {
      const size_t nGrown = static_cast<size_t>(std::min<int64_t>(nItems, 2 * i));
      loaded.m_ppItems = HeapGrow(loaded.m_ppItems, nTable, nGrown);
      nTable = nGrown;
    }
    AttValue* pRow = loaded.m_ppItems[i] = loaded.NewRow(static_cast<size_t>(nAtts) + 1);
    loaded.m_nLastItem = static_cast<int32_t>(i);
    // A row read ahead whole is decoded in place; any other is read cell by
    // cell.
    if (codec.Decode(ar.GetReadAhead(), pRow)) {
      ar.Advance(nRowBytes);
    } else {
      codec.Load(ar, pRow, i);
    }
  }
  loaded.m_nLastItem = nLastItem;
  FreeSchema();
  FreeItems();
  Swap(loaded);
}

CAttributeTables CData::Tables() {
  return {m_nLastAtt, m_pAttType, m_pnValueCount, m_ppszAttName, m_pppszValueName};
}

void CData::Swap(CData& other) noexcept {
  std::swap(m_nLastAtt, other.m_nLastAtt);
  std::swap(m_nLastClass, other.m_nLastClass);
  std::swap(m_nMaxValues, other.m_nMaxValues);
  std::swap(m_nLastItem, other.m_nLastItem);
  std::swap(m_ppItems, other.m_ppItems);
  std::swap(m_pnValueCount, other.m_pnValueCount);
  std::swap(m_pAttType, other.m_pAttType);
  std::swap(m_ppszClassName, other.m_ppszClassName);
  std::swap(m_ppszAttName, other.m_ppszAttName);
  std::swap(m_pppszValueName, other.m_pppszValueName);
  std::swap(m_pfMaxValue, other.m_pfMaxValue);
  std::swap(m_pfMinValue, other.m_pfMinValue);
  m_rows.Swap(other.m_rows);
}
