#pragma once

#include <memory>

#include "core/models/resultmodel.h"
#include "core/platform/object.h"

class CNNData;

// The reply that carries a learned neural network.
//
// Ownership: a result filled through SetNNData owns nothing. A result read
// from an archive owns the network it read until the receiver takes it with
// TakeNNData; what nobody took is deleted with the result. The network may be
// null; the receiver checks.
class CNNResultObject : public CObject {
  DECLARE_SERIAL(CNNResultObject)

 public:
  CNNResultObject() = default;

  void Serialize(CArchive& ar) override;

  void SetNNData(CNNData* pNNData);
  CNNData* GetNNData() const;
  // The network a loaded result owns, now the caller's; null when it owns none.
  std::unique_ptr<CNNData> TakeNNData();

 private:
  CResultModel m_pNNData;
};
