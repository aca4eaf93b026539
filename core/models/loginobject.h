#pragma once

#include <string>

#include "core/platform/object.h"

// A login request: the name and the password as the user typed them.
class CLoginObject : public CObject {
  DECLARE_SERIAL(CLoginObject)

 public:
  CLoginObject() = default;

  void Serialize(CArchive& ar) override;

  void Set(const std::string& strLogin, const std::string& strPassword);
  std::string GetLogin() const { return m_strLogin; }
  std::string GetPassword() const { return m_strPassword; }

 private:
  std::string m_strLogin;
  std::string m_strPassword;
};
