#pragma once

#include "core/platform/object.h"
#include "synaptra/synaptraapi.h"

class CNNData;

// Shows a trained neural network in the modal "NEURAL NETWORK" dialog: its
// input, hidden and output nodes, a pulse along a hovered node's links, and
// one node's weights in focus mode.
class SYNAPTRA_API CNNVisualizerInterface : public CObject {
 public:
  CNNVisualizerInterface();
  ~CNNVisualizerInterface() override;
  CNNVisualizerInterface(const CNNVisualizerInterface&) = default;
  CNNVisualizerInterface& operator=(const CNNVisualizerInterface&) = default;

  // Runs the dialog until the user closes it. The network is only read and
  // must stay alive for the call. A network whose input count does not match
  // the attributes of its schema, or whose weights do not match its counts,
  // is not shown: the user is told why.
  void Launch(const CNNData* pNetwork);
};
