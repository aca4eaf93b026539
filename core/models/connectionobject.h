#pragma once

#include <cstdint>

#include "core/platform/object.h"

// The header of every wire message: the code that says what the message is.
class CConnectionObject : public CObject {
  DECLARE_SERIAL(CConnectionObject)

 public:
  CConnectionObject() = default;

  void Serialize(CArchive& ar) override;

  void SetCode(int32_t nCode) { m_nCode = nCode; }
  int32_t GetCode() const { return m_nCode; }

 private:
  int32_t m_nCode = 0;
};
