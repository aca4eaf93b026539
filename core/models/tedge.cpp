/*
 * Stores and loads one tree branch's level, label, endpoints and mark, and sets all five in one
 * call.
 */
#include "core/models/tedge.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CTEdge, CObject, 1)

void CTEdge::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    // Loading reads these fields in this same order, so reordering either side breaks stored
    // archives.
    ar << m_nLevel << m_strLabel << m_fChildX << m_fParentX << m_nMark;
  } else {
    ar >> m_nLevel >> m_strLabel >> m_fChildX >> m_fParentX >> m_nMark;
  }
}

void CTEdge::Set(float fParentX, float fChildX, int32_t nLevel, const std::string& strLabel,
                 int32_t nMark) {
  m_fParentX = fParentX;
  m_fChildX = fChildX;
  m_nLevel = nLevel;
  m_strLabel = strLabel;
  m_nMark = nMark;
}
