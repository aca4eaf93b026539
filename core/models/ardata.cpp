/*
 * Stores and loads the owned rule model as one object reference, and swaps it in SetRuleData.
 */
#include "core/models/ardata.h"

#include "core/models/ruledata.h"
#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CARData, CObject, 1)

CARData::CARData() = default;

CARData::~CARData() = default;

void CARData::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_pRuleData.get();
  } else {
    CRuleData* pRuleData = nullptr;
    ar >> pRuleData;
    m_pRuleData.reset(pRuleData);
  }
}

void CARData::SetRuleData(CRuleData* pRuleData) {
  // Resetting to the pointer already owned would delete the model while still holding it.
  if (pRuleData != m_pRuleData.get()) {
    m_pRuleData.reset(pRuleData);
  }
}
