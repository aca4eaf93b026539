#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "core/data/attvalue.h"

class CArchive;
class CData;

// The archived form of a data set's case rows: per attribute a cell by kind
// (discrete and ignored: a short; continuous: a float; listed: nothing), then
// the class as a short, so every row takes the same number of bytes.
//
// Rows go through the archive one cell at a time (Store, Load), or straight
// between the archive's buffer and the row where the whole row fits (Encode,
// Decode), a run of like cells at a time. Both ways write and accept the same
// bytes; a row that Decode refuses is read again by Load, which says what is
// wrong with it.
class CRowCodec {
 public:
  // The layout of the data set's kinds; loading checks discrete values
  // against the value counts and classes against the last class.
  explicit CRowCodec(const CData& data);

  size_t GetArchivedSize() const { return m_nArchivedSize; }

  void Store(CArchive& ar, const AttValue* pRow) const;
  // Reads into a zeroed row; a value out of range is an archive error that
  // names case nCase (counted from 0).
  void Load(CArchive& ar, AttValue* pRow, int64_t nCase) const;

  // Writes the row at the front of room; false, with nothing written, when
  // room is too small.
  bool Encode(const AttValue* pRow, std::span<uint8_t> room) const {
    if (room.size() < m_nArchivedSize) {
      return false;
    }
    uint8_t* p = room.data();
    for (const Run& run : m_runs) {
      const AttValue* pCell = pRow + run.nFirst;
      const AttValue* const pEnd = pCell + run.nCount;
      if (run.bFloats) {
        for (; pCell < pEnd; ++pCell, p += 4) {
          std::memcpy(p, pCell, 4);
        }
      } else {
        // A short is the low half of its cell.
        for (; pCell < pEnd; ++pCell, p += 2) {
          std::memcpy(p, pCell, 2);
        }
      }
    }
    return true;
  }

  // Decodes the row at the front of bytes into a zeroed row; false when
  // bytes hold less than a row or a value is out of range (the row may then
  // be partly written).
  bool Decode(std::span<const uint8_t> bytes, AttValue* pRow) const {
    if (bytes.size() < m_nArchivedSize) {
      return false;
    }
    const uint8_t* p = bytes.data();
    bool bOutOfRange = false;
    for (const Run& run : m_runs) {
      AttValue* pCell = pRow + run.nFirst;
      AttValue* const pEnd = pCell + run.nCount;
      if (run.bFloats) {
        for (; pCell < pEnd; ++pCell, p += 4) {
          std::memcpy(pCell, p, 4);
        }
      } else {
        const int32_t* pMax = m_max.data() + run.nFirst;
        for (; pCell < pEnd; ++pCell, p += 2) {
          uint16_t nValue = 0;
          std::memcpy(&nValue, p, 2);
          bOutOfRange |= nValue > *pMax++;
          pCell->nBits = nValue;
        }
      }
    }
    return !bOutOfRange;
  }

 private:
  // Neighbouring cells archived alike; a listed attribute's cell, archived
  // not at all, ends a run.
  struct Run {
    uint32_t nFirst;  // the first cell's index in the row
    uint32_t nCount;
    bool bFloats;  // floats, else shorts
  };

  // Adds a cell of nBytes (0 for a cell left out) that accepts shorts up to nMax.
  void AddCell(uint32_t nBytes, int32_t nMax);

  std::vector<Run> m_runs;       // the cells archived, in order
  std::vector<int32_t> m_max;    // per cell: the largest short a load accepts
  std::vector<uint8_t> m_bytes;  // per cell: 4 a float, 2 a short, 0 nothing
  size_t m_nArchivedSize = 0;
};
