#pragma once

#include <memory>

#include "core/models/resultmodel.h"
#include "core/platform/object.h"

class CBayesData;

// The reply that carries a learned naive Bayes model.
//
// Ownership: a result filled through SetBayesData owns nothing. A result read
// from an archive owns the model it read until the receiver takes it with
// TakeBayesData; what nobody took is deleted with the result. The model may be
// null; the receiver checks.
class CNBResultObject : public CObject {
  DECLARE_SERIAL(CNBResultObject)

 public:
  CNBResultObject() = default;

  void Serialize(CArchive& ar) override;

  void SetBayesData(CBayesData* pBayesData);
  CBayesData* GetBayesData() const;
  // The model a loaded result owns, now the caller's; null when it owns none.
  std::unique_ptr<CBayesData> TakeBayesData();

 private:
  CResultModel m_pBayesData;
};
