/*
 * Decides whether a naive Bayes model can classify a typed case and shows the outcome in the modal
 * result dialog. CheckModel and CheckCase return an empty string when classification may go ahead,
 * or else a refusal message, and CheckCase runs CheckModel first. ShowResult reads scores from a
 * categorizer that has already categorized the case, so it follows categorize.
 */
#include "posteron/bayesresult.h"

#include <vector>

#include "core/data/casecheck.h"
#include "core/data/instance.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/categorizer.h"
#include "core/naivebayes/numbertext.h"
#include "gui/widgets/classifyresultdlg.h"

namespace posteron {

namespace {

// Digits after the point when a continuous value of the case is listed in the result dialog.
constexpr int kValueDecimals = 3;

}  // namespace

std::string CheckModel(const CBayesData& model) {
  if (!model.hasTrained()) {
    return "The naive Bayes model is not trained.";
  }
  // Without training cases there is nothing to score a class by.
  if (model.numItem() <= 0) {
    return "The naive Bayes model was learned from no cases.";
  }
  return {};
}

std::string CheckCase(const CBayesData& model, const CInstance& inst) {
  if (std::string strRefusal = CheckModel(model); !strRefusal.empty()) {
    return strRefusal;
  }
  std::vector<CaseAttribute> attributes;
  for (int a = 0; a < model.numAtt(); ++a) {
    // Value slot 0 of an attribute stands for unknown; its values follow.
    attributes.push_back(
        {model.attName(a),
         model.isContinuous(a) ? CaseAttribute::Continuous : CaseAttribute::Discrete,
         model.numAttVal(a) - 1});
  }
  // The leading :: picks the global CheckCase, which matches the case's cells against these
  // descriptions; unqualified, the name would resolve to this function itself.
  return ::CheckCase(inst, attributes);
}

void ShowResult(const CBayesData& model, const CCategorizer& categorizer, const CInstance& inst) {
  CClassifyResultDlg dlg;
  for (int a = 0; a < model.numAtt(); ++a) {
    // Unknown cells are left out of the dialog rather than listed empty.
    if (inst.IsUnknown(a)) {
      continue;
    }
    dlg.AddAttribute(model.attName(a), inst.IsContinuous(a)
                                           ? DoubleToString(inst.GetContinuous(a), kValueDecimals)
                                           : model.valueName(a, inst.GetDiscrete(a)));
  }
  for (int c = 0; c < model.numClass(); ++c) {
    dlg.AddClassResult(model.className(c), categorizer.getProb(c), model.classTotal(c));
  }
  dlg.DoModal();
}

}  // namespace posteron
