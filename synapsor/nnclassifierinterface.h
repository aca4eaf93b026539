#pragma once

#include "synapsor/synapsorapi.h"

class CInstance;
class CNNData;

// Classifies cases with a learned neural network. The result dialog shows
// the case's known values and every class with its training count and the
// network's output for it. The network and the case stay the caller's and
// are only read; a case that does not match the network, or a network whose
// parts do not fit together, is refused with a message.
class SYNAPSOR_API CNNClassifierInterface {
 public:
  CNNClassifierInterface();
  ~CNNClassifierInterface();
  CNNClassifierInterface(const CNNClassifierInterface&);
  CNNClassifierInterface& operator=(const CNNClassifierInterface&);

  // Classifies the case, one cell per attribute of the network, and shows
  // the result in a modal dialog. The network's inputs for the case are
  // written to the trace file as well.
  void InvokeClassifier(CNNData* net, const CInstance* inst);
};
