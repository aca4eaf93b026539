/*
 * Classifies one case with a network and shows the result. CheckCase comes first; a non-empty
 * refusal text is shown in a message box and nothing else happens. Otherwise the case is
 * classified and the dialog gets a name and value row for each attribute whose value is known. It
 * then gets one row per class with the categorizer's output for that class and the class's count,
 * and is shown modally.
 */
#include "synapsor/nnclassifierinterface.h"

#include <string>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/models/nndata.h"
#include "core/naivebayes/numbertext.h"
#include "core/platform/sinks.h"
#include "gui/widgets/classifyresultdlg.h"
#include "synapsor/nncategorizer.h"

namespace {

// Decimal places of a continuous value in the result: 70.25 shows as 70.250.
constexpr int kValueDecimals = 3;

// A null text becomes an empty string, so a missing name gives an empty cell.
std::string TextOf(const char* pszText) {
  return pszText != nullptr ? pszText : "";
}

// What the result shows for a known value of attribute a.
std::string ValueText(const CNNData& net, const CInstance& inst, int a) {
  // Continuous values are written as numbers. Discrete values are looked up in the network's value
  // names by the case's value index. Any other kind falls back to the name stored in the case.
  if (inst.IsContinuous(a)) {
    return DoubleToString(inst.GetContinuous(a), kValueDecimals);
  }
  // An ignored attribute has no value names to look the value up in.
  return net.m_pAttType[a] == ATT_DISCRETE ? TextOf(net.m_pppszValueName[a][inst.GetDiscrete(a)])
                                           : inst.GetName(a);
}

}  // namespace

CNNClassifierInterface::CNNClassifierInterface() = default;

CNNClassifierInterface::~CNNClassifierInterface() = default;

CNNClassifierInterface::CNNClassifierInterface(const CNNClassifierInterface&) = default;

CNNClassifierInterface& CNNClassifierInterface::operator=(const CNNClassifierInterface&) = default;

void CNNClassifierInterface::InvokeClassifier(CNNData* net, const CInstance* inst) {
  // Both pointers are required; with either one null, nothing is classified or shown.
  VASSERT(net != nullptr && inst != nullptr);
  if (net == nullptr || inst == nullptr) {
    return;
  }
  synapsor::CNNCategorizer categorizer(net);
  // Any non-empty text from CheckCase means the case is refused, so neither Classify nor the
  // dialog runs.
  if (const std::string strRefusal = categorizer.CheckCase(*inst); !strRefusal.empty()) {
    ShowMessage(strRefusal, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  // Classify must run before the GetOutput calls below read its results.
  categorizer.Classify(inst);
  CClassifyResultDlg dlg;
  // Attribute indices run from 0 to m_nLastAtt inclusive; attributes whose value is unknown get no
  // row.
  for (int a = 0; a <= net->m_nLastAtt; ++a) {
    if (!inst->IsUnknown(a)) {
      dlg.AddAttribute(TextOf(net->m_ppszAttName[a]), ValueText(*net, *inst, a));
    }
  }
  for (int c = 0; c <= net->m_nLastClass; ++c) {
    // Rows follow the network's class order: name, output for class c, then that class's count.
    dlg.AddClassResult(TextOf(net->m_ppszClassName[c]), categorizer.GetOutput(c),
                       net->m_pnClassCount[static_cast<size_t>(c)]);
  }
  dlg.DoModal();
}
