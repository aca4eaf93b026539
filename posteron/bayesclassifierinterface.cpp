/*
 * Entry points that check the model, and a case if one is given, before classifying. With a case,
 * a refusal text from CheckCase is shown in a warning box; otherwise a categorizer scores the case
 * and ShowResult displays the outcome. Without a case, CheckModel gates a modal dialog in which
 * the user types cases. Null arguments return without any message.
 */
#include "posteron/bayesclassifierinterface.h"

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/categorizer.h"
#include "core/platform/sinks.h"
#include "posteron/bayesresult.h"
#include "posteron/classifierdlg.h"

CBayesClassifierInterface::CBayesClassifierInterface() = default;

CBayesClassifierInterface::~CBayesClassifierInterface() = default;

CBayesClassifierInterface::CBayesClassifierInterface(const CBayesClassifierInterface&) = default;

CBayesClassifierInterface& CBayesClassifierInterface::operator=(const CBayesClassifierInterface&) =
    default;

void CBayesClassifierInterface::InvokeClassifier(CBayesData* model, const CInstance* inst) {
  VASSERT(model != nullptr && inst != nullptr);
  if (model == nullptr || inst == nullptr) {
    return;
  }
  // An empty text means the case passes; the tests show refusals for an untrained model, a wrong
  // cell count and an out-of-range value.
  if (const std::string strRefusal = posteron::CheckCase(*model, *inst); !strRefusal.empty()) {
    ShowMessage(strRefusal, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  CCategorizer categorizer(model);
  // The case is scored before ShowResult, which is handed the categorizer with its scores.
  categorizer.categorize(inst);
  posteron::ShowResult(*model, categorizer, *inst);
}

void CBayesClassifierInterface::InvokeClassifier(CBayesData* model) {
  VASSERT(model != nullptr);
  if (model == nullptr) {
    return;
  }
  // This gate keeps the input dialog from opening on a model that is untrained or learned from no
  // cases.
  if (const std::string strRefusal = posteron::CheckModel(*model); !strRefusal.empty()) {
    ShowMessage(strRefusal, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  posteron::CClassifierDlg dlg;
  dlg.SetData(model);
  dlg.DoModal();
}
