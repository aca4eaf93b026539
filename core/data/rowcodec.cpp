/*
 * Lays out a data set's archived row cell by cell and moves rows through a CArchive one cell at a
 * time. The constructor records each cell's width and the largest short a load accepts. It also
 * groups neighbouring cells of one width into runs for Encode and Decode, while Store and Load
 * walk the widths.
 */
#include "core/data/rowcodec.h"

#include <string>

#include "core/data/data.h"
#include "core/platform/archive.h"

namespace {

// An ignored attribute's cell holds any short as it came.
constexpr int32_t kAnyShort = 0xFFFF;

// The message counts cases from 1, though callers pass them counted from 0.
[[noreturn]] void Throw(int64_t nCase, const std::string& strWhat) {
  throw CArchiveException(CArchiveException::genericException,
                          "data set: case " + std::to_string(nCase + 1) + " holds " + strWhat);
}

}  // namespace

CRowCodec::CRowCodec(const CData& data) {
  const int nAtts = data.NumAttributes();
  for (int a = 0; a < nAtts; ++a) {
    switch (data.m_pAttType[a]) {
      case ATT_CONTINUOUS:
        AddCell(4, 0);
        break;
      case ATT_DISCRETE:
        AddCell(2, data.m_pnValueCount[a]);
        break;
      case ATT_IGNORE:
        AddCell(2, kAnyShort);
        break;
      default:
        AddCell(0, 0);
        break;
    }
  }
  // The class cell comes last and accepts 0 up to the last class index.
  AddCell(2, data.m_nLastClass);
}

void CRowCodec::AddCell(uint32_t nBytes, int32_t nMax) {
  const uint32_t nCell = static_cast<uint32_t>(m_bytes.size());
  m_bytes.push_back(static_cast<uint8_t>(nBytes));
  m_max.push_back(nMax);
  m_nArchivedSize += nBytes;
  if (nBytes == 0) {
    return;
  }
  // A run ends at a change of width or at a skipped cell. For example, continuous, discrete,
  // listed, discrete, class gives runs starting at cells 0, 1 and 3, the last run two long.
  const bool bFloat = nBytes == 4;
  if (m_runs.empty() || m_runs.back().bFloats != bFloat ||
      m_runs.back().nFirst + m_runs.back().nCount != nCell) {
    m_runs.push_back({nCell, 0, bFloat});
  }
  ++m_runs.back().nCount;
}

void CRowCodec::Store(CArchive& ar, const AttValue* pRow) const {
  for (const uint8_t nBytes : m_bytes) {
    if (nBytes == 4) {
      ar << pRow->fValue;
    } else if (nBytes == 2) {
      ar << pRow->nValue;
    }
    ++pRow;
  }
}

void CRowCodec::Load(CArchive& ar, AttValue* pRow, int64_t nCase) const {
  const size_t nClassCell = m_bytes.size() - 1;
  for (size_t c = 0; c < m_bytes.size(); ++c) {
    if (m_bytes[c] == 4) {
      ar >> pRow[c].fValue;
    } else if (m_bytes[c] == 2) {
      ar >> pRow[c].nValue;
      // Read as unsigned, a negative short becomes at least 32768, so -1 fails against any
      // discrete count; ignored cells accept anything up to 0xFFFF.
      if (static_cast<uint16_t>(pRow[c].nValue) > m_max[c]) {
        Throw(nCase, c == nClassCell ? "class " + std::to_string(pRow[c].nValue)
                                     : "value " + std::to_string(pRow[c].nValue) +
                                           " of an attribute with " + std::to_string(m_max[c]));
      }
    }
  }
}
