/*
 * Writes and reads the login name, then the password, as archive strings, with no conversion; Set
 * replaces both.
 */
#include "core/models/loginobject.h"

#include "core/platform/archive.h"

IMPLEMENT_SERIAL(CLoginObject, CObject, 1)

void CLoginObject::Serialize(CArchive& ar) {
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strLogin << m_strPassword;
  } else {
    ar >> m_strLogin >> m_strPassword;
  }
}

void CLoginObject::Set(const std::string& strLogin, const std::string& strPassword) {
  m_strLogin = strLogin;
  m_strPassword = strPassword;
}
