#pragma once

#include <memory>

#include "core/platform/object.h"

class CRuleData;

// What the client keeps of an association-rule result: the rule model, owned.
// Setting a model deletes the one it replaces. The model may be null.
class CARData : public CObject {
  DECLARE_SERIAL(CARData)

 public:
  CARData();
  CARData(const CARData&) = delete;
  CARData& operator=(const CARData&) = delete;
  ~CARData() override;

  void Serialize(CArchive& ar) override;

  void SetRuleData(CRuleData* pRuleData);
  CRuleData* GetRuleData() const { return m_pRuleData.get(); }

 private:
  std::unique_ptr<CRuleData> m_pRuleData;
};
