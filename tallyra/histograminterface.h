#pragma once

#include "tallyra/tallyraapi.h"

class CData;

// Plots how the cases of a data set spread over the values of one attribute,
// per class, in the modal "Histogram Viewer". The data set must hold at
// least one attribute and stay alive for the call; it is only read.
class TALLYRA_API CHistogramInterface {
 public:
  CHistogramInterface();
  ~CHistogramInterface();
  CHistogramInterface(const CHistogramInterface&) = default;
  CHistogramInterface& operator=(const CHistogramInterface&) = default;

  // Returns when the user closes the dialog.
  void InvokeHistogram(CData* pData);
};
