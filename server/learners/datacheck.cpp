/*
 * Validates a training set and an optional test set before learning. CheckSchema confirms counts,
 * tables, names and attribute kinds, and CheckCases then confirms every case's values and class.
 * CheckTest also requires the test set to match the training set's attributes and classes. Each
 * check stops at the first problem and reports it through strReason.
 */
#include "server/learners/datacheck.h"

#include <cmath>

#include "core/data/data.h"

namespace velkor_server {

namespace {

std::string CaseText(const std::string& strSet, int nCase) {
  // Cases are numbered from 1 in messages.
  return "case " + std::to_string(nCase + 1) + " of the " + strSet;
}

}  // namespace

bool CDataCheck::CheckTraining(const CData& train, std::string& strReason) {
  // The schema goes first, since the later counts and the case check read its tables.
  if (!CheckSchema(train, "training set", strReason)) {
    return false;
  }
  if (train.NumClasses() < 1) {
    strReason = "the training set declares no class";
    return false;
  }
  if (train.NumItems() < 1) {
    strReason = "the training set holds no case";
    return false;
  }
  return CheckCases(train, "training set", strReason);
}

bool CDataCheck::CheckTest(const CData& train, const CData& test, std::string& strReason) {
  if (test.NumItems() < 1) {
    // An empty test set passes without even a schema check.
    return true;
  }
  if (!CheckSchema(test, "test set", strReason)) {
    return false;
  }
  // Both sets must share their last attribute and class indices, each attribute's kind and, except
  // for discrete attributes, its value count.
  bool bFits = test.m_nLastAtt == train.m_nLastAtt && test.m_nLastClass == train.m_nLastClass;
  for (int a = 0; bFits && a < train.NumAttributes(); ++a) {
    // Each set numbers a discrete attribute's values on its own.
    bFits =
        test.m_pAttType[a] == train.m_pAttType[a] &&
        (train.m_pAttType[a] == ATT_DISCRETE || test.m_pnValueCount[a] == train.m_pnValueCount[a]);
  }
  if (!bFits) {
    strReason = "the test set's attributes or classes differ from the training set's";
    return false;
  }
  return CheckCases(test, "test set", strReason);
}

bool CDataCheck::CheckSchema(const CData& data, const std::string& strSet, std::string& strReason) {
  const int nAtts = data.NumAttributes();
  const int nClasses = data.NumClasses();
  if (nAtts < 0 || nClasses < 0 || data.m_nLastItem < -1) {
    strReason = "the " + strSet + " holds a negative count";
    return false;
  }
  // Each table is demanded only when its count is positive, so an empty set needs none.
  if ((nClasses > 0 && data.m_ppszClassName == nullptr) ||
      (nAtts > 0 && (data.m_pAttType == nullptr || data.m_pnValueCount == nullptr ||
                     data.m_ppszAttName == nullptr || data.m_pppszValueName == nullptr)) ||
      (data.NumItems() > 0 && data.m_ppItems == nullptr)) {
    strReason = "the " + strSet + " lacks its tables";
    return false;
  }
  for (int c = 0; c < nClasses; ++c) {
    if (data.m_ppszClassName[c] == nullptr) {
      strReason = "class " + std::to_string(c + 1) + " of the " + strSet + " has no name";
      return false;
    }
  }
  for (int a = 0; a < nAtts; ++a) {
    const std::string strAtt = "attribute " + std::to_string(a + 1) + " of the " + strSet;
    const unsigned char kind = data.m_pAttType[a];
    if (kind != ATT_CONTINUOUS && kind != ATT_DISCRETE && kind != ATT_IGNORE) {
      strReason = strAtt + " is of kind " + std::to_string(kind);
      return false;
    }
    if (data.m_ppszAttName[a] == nullptr || data.m_pnValueCount[a] < 0 ||
        (kind == ATT_DISCRETE && data.m_pppszValueName[a] == nullptr)) {
      strReason = strAtt + " has no name, a negative value count or no value names";
      return false;
    }
    // Value names are read from 1 to the count, so entry 0 is not checked.
    for (int v = 1; kind == ATT_DISCRETE && v <= data.m_pnValueCount[a]; ++v) {
      if (data.m_pppszValueName[a][v] == nullptr) {
        strReason = strAtt + " has no name for value " + std::to_string(v);
        return false;
      }
    }
  }
  return true;
}

bool CDataCheck::CheckCases(const CData& data, const std::string& strSet, std::string& strReason) {
  const int nAtts = data.NumAttributes();
  // CheckSchema has already required m_ppItems to be non-null whenever cases exist.
  for (int i = 0; i < data.NumItems(); ++i) {
    const AttValue* pRow = data.m_ppItems[i];
    if (pRow == nullptr) {
      strReason = CaseText(strSet, i) + " is missing";
      return false;
    }
    for (int a = 0; a < nAtts; ++a) {
      const unsigned char kind = data.m_pAttType[a];
      // Continuous values must be finite, discrete ones must lie in 0 to the value count
      // inclusive, and ignored attributes accept anything.
      const bool bSound = kind == ATT_CONTINUOUS ? std::isfinite(pRow[a].fValue)
                          : kind == ATT_DISCRETE
                              ? pRow[a].nValue >= 0 && pRow[a].nValue <= data.m_pnValueCount[a]
                              : true;
      if (!bSound) {
        strReason = CaseText(strSet, i) + " holds an impossible value of attribute " +
                    std::to_string(a + 1);
        return false;
      }
    }
    // The class sits just after the attributes and must lie in 0 to classes - 1; with 3 classes, a
    // class of 3 fails.
    if (pRow[nAtts].nValue < 0 || pRow[nAtts].nValue >= data.NumClasses()) {
      strReason = CaseText(strSet, i) + " holds class " + std::to_string(pRow[nAtts].nValue);
      return false;
    }
  }
  return true;
}

}  // namespace velkor_server
