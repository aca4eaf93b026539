/*
 * Holds one closed itemset and its rules in parallel per-rule arrays that AddRule grows together,
 * up to a cap the constructor derives from the itemset size. Storing checks that the arrays agree
 * and writes each one whole. Loading fills a fresh object and moves it into this one only after
 * every read succeeded.
 */
#include "core/models/cfidata.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CCFIData, CObject, 1)

namespace {

// A count given as a double, truncated toward zero into the int range.
int32_t TruncateCount(double dCount) {
  // clamp would pass NaN through, and casting NaN to int is undefined, so NaN maps to 0.
  if (std::isnan(dCount)) {
    return 0;
  }
  // Clamping before the cast keeps it defined: 3.9 gives 3, -2.5 gives -2 and 1e12 gives
  // INT32_MAX.
  return static_cast<int32_t>(std::clamp(dCount, double{INT32_MIN}, double{INT32_MAX}));
}

}  // namespace

CCFIData::CCFIData(const sets& setItems, const sets& setTids, int32_t nParam)
    : m_setTids(setTids), m_setItems(setItems), m_nParam(nParam) {
  const int32_t nItems = setItems.Count();
  // Three items give 1 << 3 = 8 rules; from 10 items the shift would reach 1024 or more, so
  // kMaxRules takes over.
  m_nMaxRules = nItems < 10 ? int32_t{1} << nItems : kMaxRules;
}

void CCFIData::AddRule(const sets& setConsequent, double dConfidence, double dAnteCount,
                       double dConsCount) {
  if (m_nRules >= m_nMaxRules) {
    return;
  }
  m_pConsequents.push_back(setConsequent);
  // An empty antecedent keeps all arrays the same length until DeriveAntecedents fills it.
  m_pAntecedents.emplace_back();
  m_pdConfidence.push_back(dConfidence);
  m_pnAnteCount.push_back(TruncateCount(dAnteCount));
  m_pnConsCount.push_back(TruncateCount(dConsCount));
  ++m_nRules;
}

void CCFIData::DeriveAntecedents() {
  // at() throws if there are fewer antecedents than consequents.
  for (size_t r = 0; r < m_pConsequents.size(); ++r) {
    m_pAntecedents.at(r) = m_setItems.Difference(m_pConsequents[r]);
  }
}

void CCFIData::CheckRuleArrays() const {
  const size_t nRules = static_cast<size_t>(m_nRules);
  if (m_nRules < 0 || m_pConsequents.size() != nRules || m_pAntecedents.size() != nRules ||
      m_pdConfidence.size() != nRules || m_pnAnteCount.size() != nRules ||
      m_pnConsCount.size() != nRules) {
    throw CArchiveException(
        CArchiveException::genericException,
        "CCFIData: the rule arrays do not hold " + std::to_string(m_nRules) + " rules each");
  }
}

void CCFIData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // Checking first means a mismatched object throws instead of writing counts that the reader
    // would misparse.
    CheckRuleArrays();
    m_setTids.Serialize(ar);
    m_setItems.Serialize(ar);
    // The reader expects tids, items, count, param, then each per-rule array whole, in exactly
    // this order.
    ar << m_nRules << m_nParam;
    for (sets& setConsequent : m_pConsequents) {
      setConsequent.Serialize(ar);
    }
    for (sets& setAntecedent : m_pAntecedents) {
      setAntecedent.Serialize(ar);
    }
    for (const double dConfidence : m_pdConfidence) {
      ar << dConfidence;
    }
    for (const int32_t nCount : m_pnAnteCount) {
      ar << nCount;
    }
    for (const int32_t nCount : m_pnConsCount) {
      ar << nCount;
    }
    return;
  }
  // A throwing read leaves this object unchanged, since only the finished copy replaces it.
  CCFIData loaded;
  loaded.m_setTids.Serialize(ar);
  loaded.m_setItems.Serialize(ar);
  ar >> loaded.m_nRules >> loaded.m_nParam;
  // A negative count would become a huge size_t in the resizes below.
  if (loaded.m_nRules < 0) {
    throw CArchiveException(CArchiveException::genericException,
                            "CCFIData: a rule count of " + std::to_string(loaded.m_nRules));
  }
  // Each rule takes two sets of at least 8 bytes, a double and two ints.
  ar.CheckAvailable(static_cast<uint64_t>(loaded.m_nRules), 32);
  const size_t nRules = static_cast<size_t>(loaded.m_nRules);
  loaded.m_pConsequents.resize(nRules);
  loaded.m_pAntecedents.resize(nRules);
  loaded.m_pdConfidence.resize(nRules);
  loaded.m_pnAnteCount.resize(nRules);
  loaded.m_pnConsCount.resize(nRules);
  for (sets& setConsequent : loaded.m_pConsequents) {
    setConsequent.Serialize(ar);
  }
  for (sets& setAntecedent : loaded.m_pAntecedents) {
    setAntecedent.Serialize(ar);
  }
  for (double& dConfidence : loaded.m_pdConfidence) {
    ar >> dConfidence;
  }
  for (int32_t& nCount : loaded.m_pnAnteCount) {
    ar >> nCount;
  }
  for (int32_t& nCount : loaded.m_pnConsCount) {
    ar >> nCount;
  }
  // A loaded itemset has room for exactly the rules it holds.
  loaded.m_nMaxRules = loaded.m_nRules;
  *this = std::move(loaded);
}
