#pragma once

#include <cstdint>

#include "core/platform/object.h"

// The answer to a login request: 1 accepted, 2 invalid password, 3 unknown user.
class CLoginResultObject : public CObject {
  DECLARE_SERIAL(CLoginResultObject)

 public:
  CLoginResultObject() = default;

  void Serialize(CArchive& ar) override;

  void SetResult(int32_t nResult) { m_nResult = nResult; }
  int32_t GetResult() const { return m_nResult; }

 private:
  int32_t m_nResult = 0;
};
