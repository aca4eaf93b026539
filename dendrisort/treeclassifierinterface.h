#pragma once

#include "dendrisort/dendrisortapi.h"

class CInstance;
class CTContour;

// Our stand-in for the outside decision-tree classifier: walks a learned
// tree from the root for one case and shows the class distribution of the
// training cases at the leaf it reaches, in the classifiers' result dialog.
// The tree and the case stay the caller's and are only read; a case that
// does not match the tree, or a tree that cannot be walked, is refused with
// a message.
class DENDRISORT_API CTreeClassifierInterface {
 public:
  CTreeClassifierInterface();
  virtual ~CTreeClassifierInterface();

  // Classifies the case, one cell per attribute of the tree, and shows the
  // result in a modal dialog.
  void InvokeClassifier(CTContour* tree, const CInstance* inst);
};
