#pragma once

#include <string>

#include "core/data/data.h"
#include "core/platform/sinks.h"

// The naive Bayes engine's window onto a data set: counts, names, kinds and
// cells by attribute (aId), case (iId), class (cId) and value (nId) index, and
// the few writes by which a training set is discretized in place. The data set
// is not owned.
class CParserInterface {
 public:
  CParserInterface() = default;
  explicit CParserInterface(CData* pData) : parser(pData) {}

  void setParser(CData* pData) { parser = pData; }

  int itemCount() const;
  int classCount() const;
  int attrCount() const;
  int nominCount(int aId) const;
  bool isContinuous(int aId) const;
  bool isNominal(int aId) const;
  std::string className(int cId) const;
  std::string attrName(int aId) const;
  // "?" for value 0; an empty text for a value the data set has no name for.
  std::string valueName(int aId, int nId) const;
  // The low 16 bits of the cell as a signed number: a value index (0 is
  // unknown) or, after discretization, an interval number.
  int discreteValue(int iId, int aId) const {
    assertItem(iId, aId);
    return parser->m_ppItems[iId][aId].nValue;
  }
  // The cell as a float; -999.0 is unknown.
  double continuousValue(int iId, int aId) const {
    assertItem(iId, aId);
    return parser->m_ppItems[iId][aId].fValue;
  }
  int classOf(int iId) const {
    VASSERT(iId < itemCount());
    return parser->m_ppItems[iId][parser->NumAttributes()].nValue;
  }

  // Stores n in the low 16 bits of the cell; the high half stays.
  void setDiscreteValue(int iId, int aId, int n) {
    assertItem(iId, aId);
    parser->m_ppItems[iId][aId].nValue = static_cast<int16_t>(n);
  }
  void setDiscrete(int aId);
  // Value name nId becomes a heap copy of the text.
  void setValueName(int aId, int nId, const std::string& strName);
  // The value count becomes n. The value table of a non-discrete attribute,
  // which holds 100 entries, grows to n + 1 entries when n is larger than 99.
  void setNominCount(int aId, int n);
  // Releases value name 1, the word the names file gave a non-discrete attribute.
  void freeValueName(int aId);

 private:
  void assertItem([[maybe_unused]] int iId, [[maybe_unused]] int aId) const {
    VASSERT(iId < itemCount() && aId < attrCount());
  }

  CData* parser = nullptr;
};
