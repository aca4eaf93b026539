#pragma once

#include <memory>
#include <vector>

#include "core/platform/object.h"
#include "implicor/implicorapi.h"

class CPropertySheet;
class CRuleData;

namespace implicor {
class CRuleSummaryPage;
}

// Shows association rules. Each Launch opens one more modeless "Rule
// Visualizer" sheet without a parent, beside whatever else is open, and
// returns at once. The sheet reads the model while Launch runs and keeps what
// it shows, so the caller may free the model afterwards.
//
// Every sheet, and every "Rule no." sheet opened from it, lives until this
// object is deleted; a sheet the user closed is only hidden until then.
class IMPLICOR_API CRuleVisualizerInterface : public CObject {
 public:
  CRuleVisualizerInterface();
  CRuleVisualizerInterface(const CRuleVisualizerInterface&) = delete;
  CRuleVisualizerInterface& operator=(const CRuleVisualizerInterface&) = delete;
  // Closes and frees every sheet, then every page.
  ~CRuleVisualizerInterface() override;

  // A null model shows no rules.
  void Launch(const CRuleData* pModel);

 private:
  std::vector<std::unique_ptr<implicor::CRuleSummaryPage>> m_pages;
  std::vector<std::unique_ptr<CPropertySheet>> m_sheets;
};
