#pragma once

#include <cstddef>
#include <cstdint>

class CArchive;
class CData;

// The per-attribute tables a data set and a network's copy of its schema
// share: kinds, value counts, names and value-name tables, all blocks of the
// C heap. The view refers to its owner's fields and changes them in place.
//
// A value-name table holds a discrete or listed attribute's names at entries
// 1 to its value count (entry 1 may still hold a "discrete N" keyword while
// the count is 0), and any other attribute's keyword at entry 1 of 100.
struct CAttributeTables {
  int16_t& nLastAtt;
  unsigned char*& pAttType;
  int16_t*& pnValueCount;
  char**& ppszAttName;
  char***& pppszValueName;

  // Deep copies of a data set's tables into tables that are empty.
  void CopyFrom(const CData& from);
  // Frees every table and text; the owner is left with no attributes.
  void Free();
  // Writes the kinds, the value counts, the names and the value names (not
  // the count of attributes, which owners write where their layout has it).
  void Store(CArchive& ar) const;
  // Reads what Store wrote for nLast + 1 attributes into tables that are
  // empty. Kinds other than continuous, ignore and discrete (and listed, when
  // bListed) and negative value counts are archive errors.
  void Load(CArchive& ar, int16_t nLast, bool bListed);
};

// The entries a value-name table is made with: a discrete attribute's value
// count + 2; any other attribute's 100, or one more than its value count when
// that is larger (a loaded set may count values for any kind, and the
// discretizer writes a continuous attribute's interval labels there).
size_t ValueTableSize(unsigned char kind, int nValueCount);

// Frees the nLast + 1 texts of a table and the table, and nulls it.
void FreeTexts(char**& ppszTexts, int nLast);
