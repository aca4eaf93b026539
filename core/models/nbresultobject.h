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
//
// The model's class is looked up by name when the result is read, and the
// accessors are templates, so the model's header is needed only where they
// are used.
class CNBResultObject : public CObject {
  DECLARE_SERIAL(CNBResultObject)

 public:
  CNBResultObject() = default;

  void Serialize(CArchive& ar) override;

  template <typename TModel = CBayesData>
  void SetBayesData(TModel* pBayesData) {
    m_pBayesData.Lend(pBayesData);
  }
  template <typename TModel = CBayesData>
  TModel* GetBayesData() const {
    return static_cast<TModel*>(m_pBayesData.Get());
  }
  // The model a loaded result owns, now the caller's; null when it owns none.
  template <typename TModel = CBayesData>
  std::unique_ptr<TModel> TakeBayesData() {
    return std::unique_ptr<TModel>(static_cast<TModel*>(m_pBayesData.Release()));
  }

 private:
  CResultModel m_pBayesData;
};
