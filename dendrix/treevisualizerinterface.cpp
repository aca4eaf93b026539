/*
 * Refuses a null tree, or one in which FindTreeFault finds a fault, with a message box; otherwise
 * it runs the visualizer dialog modally on a copy of the tree. The destructor deletes the kept
 * objects only when m_bOwnsObjects is nonzero.
 */
#include "dendrix/treevisualizerinterface.h"

#include <optional>
#include <string>

#include "core/platform/sinks.h"
#include "dendrix/treecheck.h"
#include "dendrix/treevisualizerdlg.h"

CTreeVisualizerInterface::CTreeVisualizerInterface() = default;

CTreeVisualizerInterface::~CTreeVisualizerInterface() {
  if (m_bOwnsObjects != 0) {
    for (const CObject* pObject : m_lstObjects) {
      delete pObject;
    }
  }
}

void CTreeVisualizerInterface::Launch(CTContour* pContour) {
  if (pContour == nullptr) {
    ShowMessage(dendrix::kNoTreeMessage);
    return;
  }
  if (const std::optional<std::string> fault = dendrix::FindTreeFault(*pContour)) {
    ShowMessage("ERROR: This tree cannot be shown.\n" + *fault);
    return;
  }
  dendrix::CTreeVisualizerDlg dlg;
  dlg.SetContour(pContour);
  dlg.DoModal();
}
