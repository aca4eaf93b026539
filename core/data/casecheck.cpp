/*
 * Checks a case's cells against the attributes a model takes, one after another, and turns the
 * first mismatch into a message for the user; an empty string means the case fits.
 */
#include "core/data/casecheck.h"

#include "core/data/instance.h"
#include "core/platform/numbers.h"

namespace {

std::string Mismatch(const std::string& strReason) {
  return "The case does not match the model: " + strReason + ".";
}

}  // namespace

std::string CheckCase(const CInstance& inst, const std::vector<CaseAttribute>& attributes) {
  const int nAttributes = static_cast<int>(attributes.size());
  // The count is compared first, so the loop below can index the case by every attribute.
  if (inst.GetCount() != nAttributes) {
    return Mismatch("it holds " + FormatCount(inst.GetCount(), "value") + " for " +
                    FormatCount(nAttributes, "attribute"));
  }
  for (int a = 0; a < nAttributes; ++a) {
    const CaseAttribute& attribute = attributes[a];
    if (inst.IsUnknown(a) || attribute.kind == CaseAttribute::Ignored) {
      continue;
    }
    const std::string strAttribute = "attribute \"" + attribute.strName + "\"";
    if (attribute.kind == CaseAttribute::Continuous) {
      if (!inst.IsContinuous(a)) {
        return Mismatch(strAttribute + " takes a number");
      }
      continue;
    }
    if (inst.IsContinuous(a)) {
      return Mismatch(strAttribute + " takes one of its values, not a number");
    }
    const int nValue = inst.GetDiscrete(a);
    // Values run from 1 to nValues: with 3 values, both 0 and 4 are refused.
    if (nValue < 1 || nValue > attribute.nValues) {
      return Mismatch(strAttribute + " has no value " + FormatInt(nValue));
    }
  }
  return {};
}
