/*
 * Holds one model pointer and a flag telling whether the holder must delete it.
 */
#include "core/models/resultmodel.h"

#include <utility>

#include "core/platform/object.h"

CResultModel::~CResultModel() {
  Reset();
}

void CResultModel::Reset() {
  if (m_bOwned) {
    delete m_pModel;
  }
  m_pModel = nullptr;
  m_bOwned = false;
}

void CResultModel::Lend(CObject* pModel) {
  // Passing the pointer already held leaves both the pointer and its ownership unchanged.
  if (pModel != m_pModel) {
    Reset();
    m_pModel = pModel;
  }
}

void CResultModel::Adopt(CObject* pModel) {
  if (pModel != m_pModel) {
    Reset();
    m_pModel = pModel;
  }
  m_bOwned = pModel != nullptr;
}

CObject* CResultModel::Release() {
  if (!m_bOwned) {
    return nullptr;
  }
  m_bOwned = false;
  return std::exchange(m_pModel, nullptr);
}
