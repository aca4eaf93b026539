#pragma once

#include "likelor/likelorapi.h"

class CBayesData;

// Shows a trained naive Bayes model in the modal "Naive Bayes Visualizer":
// one row of 3-D pies per attribute, the classes with their colours, a
// legend and the numbers of the value last clicked.
//
// The dialog works on the caller's model, which must be trained and stay
// alive for the call; it is never freed. The dialog writes into it only the
// pies' layout and selection mark (both archived with the model); no pie
// refers to the dialog's drawing settings once the call returns.
class LIKELOR_API CLikelorInterface {
 public:
  CLikelorInterface();
  ~CLikelorInterface();
  CLikelorInterface(const CLikelorInterface&) = default;
  CLikelorInterface& operator=(const CLikelorInterface&) = default;

  // Returns when the user closes the dialog.
  void InvokeVisualizer(CBayesData* pData);
};
