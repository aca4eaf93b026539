#pragma once

#include <memory>

#include "core/models/resultmodel.h"
#include "core/platform/object.h"

class CARData;

// The reply that carries association rules, wrapped in a CARData.
//
// Ownership: a result filled through SetARData owns nothing. A result read
// from an archive owns the CARData it read until the receiver takes it with
// TakeARData; what nobody took is deleted with the result. The model may be
// null; the receiver checks.
class CARResultObject : public CObject {
  DECLARE_SERIAL(CARResultObject)

 public:
  CARResultObject() = default;

  void Serialize(CArchive& ar) override;

  void SetARData(CARData* pARData);
  CARData* GetARData() const;
  // The model a loaded result owns, now the caller's; null when it owns none.
  std::unique_ptr<CARData> TakeARData();

 private:
  CResultModel m_pARData;
};
