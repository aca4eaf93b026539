#pragma once

#include "core/platform/obarray.h"
#include "core/platform/object.h"
#include "dendrix/dendrixapi.h"

class CTContour;

// The tree visualizer: Launch shows one decision tree in the modal "Tree
// Visualizer" dialog, blocking the window that runs the program's modal
// dialogs (the main dialog), and returns when the user closes it. The
// dialog works on a copy of its own; every window opened from it has closed
// when Launch returns, and the caller's tree is left as it was.
class DENDRIX_API CTreeVisualizerInterface : public CObject {
 public:
  CTreeVisualizerInterface();
  ~CTreeVisualizerInterface() override;
  CTreeVisualizerInterface(const CTreeVisualizerInterface&) = delete;
  CTreeVisualizerInterface& operator=(const CTreeVisualizerInterface&) = delete;

  // Shows the tree, which the caller keeps. A tree the dialog could not show
  // safely (lists or indices that break the model's rules, positions or
  // gains that are not finite numbers) gets a message box that says why, and
  // no dialog.
  void Launch(CTContour* pContour);

  // Objects for the interface to keep; when m_bOwnsObjects is set it deletes
  // them when it goes. Nothing in the workbench uses them.
  CObArray m_lstObjects;
  int m_bOwnsObjects = 0;
};
