/*
 * Runs the histogram dialog modally over a data set, with drawing settings that live only for that
 * call.
 */
#include "tallyra/histograminterface.h"

#include "tallyra/histdlg.h"
#include "tallyra/histinfo.h"

CHistogramInterface::CHistogramInterface() = default;

CHistogramInterface::~CHistogramInterface() = default;

void CHistogramInterface::InvokeHistogram(CData* pData) {
  tallyra::CHistInfo hInfo;
  tallyra::CHistDlg dlg;
  dlg.SetData(pData, &hInfo);
  dlg.DoModal();
}
