/*
 * Gives index-based access to the parser's item, class and attribute counts, names and value
 * tables by reading and writing its arrays directly. Value index 0 stands for the unknown value
 * "?", so an attribute's value table holds its count plus one entry. setNominCount grows that
 * table when a larger count needs more entries. setValueName and freeValueName free the old string
 * before replacing it.
 */
#include "core/naivebayes/parserinterface.h"

#include <cstdlib>

#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/platform/heapblock.h"
#include "core/platform/sinks.h"

int CParserInterface::itemCount() const {
  VASSERT(parser != 0);
  return parser->NumItems();
}

int CParserInterface::classCount() const {
  VASSERT(parser != 0);
  return parser->NumClasses();
}

int CParserInterface::attrCount() const {
  VASSERT(parser != 0);
  return parser->NumAttributes();
}

int CParserInterface::nominCount(int aId) const {
  // Only the upper bound of the attribute index is asserted.
  VASSERT(aId < attrCount());
  return parser->m_pnValueCount[aId];
}

bool CParserInterface::isContinuous(int aId) const {
  VASSERT(aId < attrCount());
  return parser->m_pAttType[aId] == ATT_CONTINUOUS;
}

bool CParserInterface::isNominal(int aId) const {
  return !isContinuous(aId);
}

std::string CParserInterface::className(int cId) const {
  VASSERT(cId < classCount());
  return parser->m_ppszClassName[cId];
}

std::string CParserInterface::attrName(int aId) const {
  VASSERT(aId < attrCount());
  return parser->m_ppszAttName[aId];
}

std::string CParserInterface::valueName(int aId, int nId) const {
  // nId may equal the count, because entry 0 is reserved.
  VASSERT(aId < attrCount() && nId < nominCount(aId) + 1);
  if (nId == 0) {
    return "?";
  }
  const char* pszName = parser->m_pppszValueName[aId][nId];
  // An entry that was never set or has been freed reads as an empty name.
  return pszName != nullptr ? pszName : "";
}

void CParserInterface::setDiscrete(int aId) {
  VASSERT(aId < attrCount());
  parser->m_pAttType[aId] = ATT_DISCRETE;
}

void CParserInterface::setValueName(int aId, int nId, const std::string& strName) {
  VASSERT(aId < attrCount() && nId < nominCount(aId) + 1);
  char*& pszEntry = parser->m_pppszValueName[aId][nId];
  // The entry owns its string, so the old one is released before a fresh copy takes its place.
  std::free(pszEntry);
  pszEntry = CData::DupString(strName.c_str());
}

void CParserInterface::setNominCount(int aId, int n) {
  VASSERT(aId < attrCount());
  // Worked example: growing a count of 3 to n = 5 needs 6 entries, so the table is enlarged when
  // it has fewer than 6.
  const size_t nEntries = ValueTableSize(parser->m_pAttType[aId], parser->m_pnValueCount[aId]);
  if (static_cast<size_t>(n) + 1 > nEntries) {
    // Growing is expected only for attributes that are not discrete.
    VASSERT(parser->m_pAttType[aId] != ATT_DISCRETE);
    char**& ppszTable = parser->m_pppszValueName[aId];
    ppszTable = HeapGrow(ppszTable, nEntries, static_cast<size_t>(n) + 1);
  }
  // The count is stored as int16_t.
  parser->m_pnValueCount[aId] = static_cast<int16_t>(n);
}

void CParserInterface::freeValueName(int aId) {
  VASSERT(aId < attrCount());
  // Only entry 1 is freed and nulled; the other entries are left alone.
  char*& pszEntry = parser->m_pppszValueName[aId][1];
  std::free(pszEntry);
  pszEntry = nullptr;
}
