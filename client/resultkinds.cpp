/*
 * Maps the session's kind tags to model class names, null for any other tag, and tells whether a
 * loaded model can be used: a rule model needs rule data, a Bayes model must have been trained,
 * and any other model passes.
 */
#include "client/resultkinds.h"

#include "core/models/ardata.h"
#include "core/naivebayes/bayesdata.h"

namespace velkor {

const char* ModelClassOfTag(std::string_view tag) {
  if (tag == kTagTree) {
    return "CTContour";
  }
  if (tag == kTagNN) {
    return "CNNData";
  }
  if (tag == kTagBayes) {
    return "CBayesData";
  }
  if (tag == kTagRules) {
    return "CARData";
  }
  return nullptr;
}

bool IsUsableModel(const CObject& model) {
  if (const auto* pRules = dynamic_cast<const CARData*>(&model)) {
    return pRules->GetRuleData() != nullptr;
  }
  if (const auto* pBayes = dynamic_cast<const CBayesData*>(&model)) {
    return pBayes->hasTrained();
  }
  return true;
}

}  // namespace velkor
