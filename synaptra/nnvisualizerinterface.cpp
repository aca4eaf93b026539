/*
 * Checks the network with CheckNetwork and shows the problem in an exclamation message box, or
 * else runs a CNDDlg over the network modally until it closes.
 */
#include "synaptra/nnvisualizerinterface.h"

#include <string>

#include "core/platform/sinks.h"
#include "synaptra/nddlg.h"
#include "synaptra/nodewalk.h"

CNNVisualizerInterface::CNNVisualizerInterface() = default;

CNNVisualizerInterface::~CNNVisualizerInterface() = default;

void CNNVisualizerInterface::Launch(const CNNData* pNetwork) {
  VASSERT(pNetwork != nullptr);
  if (pNetwork == nullptr) {
    return;
  }
  if (const std::string strProblem = synaptra::CheckNetwork(*pNetwork); !strProblem.empty()) {
    ShowMessage(strProblem, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  synaptra::CNDDlg dlg;
  dlg.SetData(pNetwork);
  dlg.DoModal();
}
