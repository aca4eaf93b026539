/*
 * Keeps a standalone copy of a data set's attribute names, kinds, value counts and value-name
 * tables, built by CopyFrom from a CData or by Load from an archive. Store writes them back in the
 * grouped order that Load reads. Value tables are indexed from 1: ValueTableSize fixes their
 * length and LastValueEntry bounds which entries hold texts, so allocation, copying and Free
 * agree. Free releases everything and resets nLastAtt to -1. Malformed archive input raises
 * CArchiveException through Throw.
 */
#include "core/data/attributetables.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/data/data.h"
#include "core/platform/archive.h"
#include "core/platform/countedtext.h"
#include "core/platform/heapblock.h"

namespace {

// A continuous or ignored attribute's table: 100 entries, the keyword at 1.
constexpr size_t kKeywordTableSize = 100;

// The last value-table entry that can hold a text.
int LastValueEntry(unsigned char kind, int nValueCount) {
  // Discrete and listed attributes may hold one text per value and always at least entry 1, so 0
  // values gives 1 and 4 values gives 4.
  if (kind == ATT_DISCRETE || kind == ATT_LISTED) {
    return std::max(nValueCount, 1);
  }
  return 1;
}

void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "attribute tables: " + strReason);
}

}  // namespace

size_t ValueTableSize(unsigned char kind, int nValueCount) {
  const size_t nCount = static_cast<size_t>(std::max(nValueCount, 0));
  // A discrete table spans indices 0..count+1, so 3 values give 5 entries. Other kinds get at
  // least 100 entries: a continuous attribute gets 100 and a listed one with 250 values gets 251.
  return kind == ATT_DISCRETE ? nCount + 2 : std::max(kKeywordTableSize, nCount + 1);
}

// Frees entries 0..nLast and then the array, and nulls the caller's pointer so that a repeated
// call returns early.
void FreeTexts(char**& ppszTexts, int nLast) {
  if (ppszTexts == nullptr) {
    return;
  }
  for (int i = 0; i <= nLast; ++i) {
    std::free(ppszTexts[i]);
  }
  std::free(ppszTexts);
  ppszTexts = nullptr;
}

void CAttributeTables::CopyFrom(const CData& from) {
  const int nAtts = from.NumAttributes();
  ppszAttName = HeapAlloc<char*>(nAtts);
  pAttType = HeapAlloc<unsigned char>(nAtts);
  pnValueCount = HeapAlloc<int16_t>(nAtts);
  pppszValueName = HeapAlloc<char**>(nAtts);
  nLastAtt = from.m_nLastAtt;
  for (int a = 0; a < nAtts; ++a) {
    const unsigned char kind = from.m_pAttType[a];
    const int nLast = LastValueEntry(kind, from.m_pnValueCount[a]);
    ppszAttName[a] = CData::DupString(from.m_ppszAttName[a]);
    pAttType[a] = kind;
    pnValueCount[a] = from.m_pnValueCount[a];
    pppszValueName[a] = HeapAlloc<char*>(ValueTableSize(kind, pnValueCount[a]));
    // Entry 0 is never filled, and only non-null source texts are duplicated.
    for (int v = 1; v <= nLast; ++v) {
      if (const char* psz = from.m_pppszValueName[a][v]) {
        pppszValueName[a][v] = CData::DupString(psz);
      }
    }
  }
}

void CAttributeTables::Free() {
  if (pppszValueName != nullptr) {
    for (int a = 0; a <= nLastAtt; ++a) {
      char** ppszValues = pppszValueName[a];
      if (ppszValues != nullptr) {
        // Without the kind and count arrays, only entry 1 is taken to hold a text.
        const int nLast = pAttType != nullptr && pnValueCount != nullptr
                              ? LastValueEntry(pAttType[a], pnValueCount[a])
                              : 1;
        for (int v = 1; v <= nLast; ++v) {
          std::free(ppszValues[v]);
        }
        std::free(ppszValues);
      }
    }
  }
  FreeTexts(ppszAttName, nLastAtt);
  std::free(pppszValueName);
  std::free(pAttType);
  std::free(pnValueCount);
  pppszValueName = nullptr;
  pAttType = nullptr;
  pnValueCount = nullptr;
  // -1 means no attributes, so later loops over 0..nLastAtt run zero times.
  nLastAtt = -1;
}

// Writes all kinds, then all counts, then all names, then the value texts; Load reads them in
// exactly this grouped order.
void CAttributeTables::Store(CArchive& ar) const {
  for (int a = 0; a <= nLastAtt; ++a) {
    ar << pAttType[a];
  }
  for (int a = 0; a <= nLastAtt; ++a) {
    ar << pnValueCount[a];
  }
  for (int a = 0; a <= nLastAtt; ++a) {
    WriteCountedText(ar, ppszAttName[a]);
  }
  for (int a = 0; a <= nLastAtt; ++a) {
    if (pAttType[a] == ATT_DISCRETE) {
      for (int v = 1; v <= pnValueCount[a]; ++v) {
        WriteCountedText(ar, pppszValueName[a][v]);
      }
    } else {
      // A non-discrete attribute archives only the keyword text at entry 1.
      WriteCountedText(ar, pppszValueName[a][1]);
    }
  }
}

void CAttributeTables::Load(CArchive& ar, int16_t nLast, bool bListed) {
  // -1 is accepted and means an empty set of attributes.
  if (nLast < -1) {
    Throw("last attribute " + std::to_string(nLast));
  }
  const int nAtts = nLast + 1;
  // Each attribute takes at least a kind, a value count and its name.
  ar.CheckAvailable(static_cast<uint64_t>(nAtts), 8);
  ppszAttName = HeapAlloc<char*>(nAtts);
  pAttType = HeapAlloc<unsigned char>(nAtts);
  pnValueCount = HeapAlloc<int16_t>(nAtts);
  pppszValueName = HeapAlloc<char**>(nAtts);
  nLastAtt = nLast;
  for (int a = 0; a < nAtts; ++a) {
    ar >> pAttType[a];
    const unsigned char kind = pAttType[a];
    // A listed kind is accepted only when the caller passes bListed.
    if (kind != ATT_CONTINUOUS && kind != ATT_IGNORE && kind != ATT_DISCRETE &&
        (kind != ATT_LISTED || !bListed)) {
      Throw("attribute kind " + std::to_string(kind));
    }
  }
  for (int a = 0; a < nAtts; ++a) {
    ar >> pnValueCount[a];
    if (pnValueCount[a] < 0) {
      Throw("a negative value count");
    }
  }
  for (int a = 0; a < nAtts; ++a) {
    ppszAttName[a] = ReadCountedText(ar);
  }
  for (int a = 0; a < nAtts; ++a) {
    const int nValues = pnValueCount[a];
    if (pAttType[a] == ATT_DISCRETE) {
      // Checks that the archive has room for nValues texts of at least 5 bytes each before the
      // table is allocated.
      ar.CheckAvailable(static_cast<uint64_t>(nValues), 5);
    }
    // Only a discrete attribute archives a text per entry of its table; the
    // others archive one, and a listed one may count many more values: their
    // tables need memory that their bytes do not show.
    const size_t nEntries = ValueTableSize(pAttType[a], nValues);
    if (pAttType[a] != ATT_DISCRETE) {
      ar.ReserveMemory(nEntries * sizeof(char*));
    }
    char** ppszValues = pppszValueName[a] = HeapAlloc<char*>(nEntries);
    for (int v = 1; v <= (pAttType[a] == ATT_DISCRETE ? nValues : 1); ++v) {
      ppszValues[v] = ReadCountedText(ar);
    }
  }
}
