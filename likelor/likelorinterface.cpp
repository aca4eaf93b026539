/*
 * Opens the visualizer dialog on the caller's model and blocks until it closes; the dialog lives
 * only for the call.
 */
#include "likelor/likelorinterface.h"

#include "likelor/bayesdlg.h"

CLikelorInterface::CLikelorInterface() = default;

CLikelorInterface::~CLikelorInterface() = default;

void CLikelorInterface::InvokeVisualizer(CBayesData* pData) {
  likelor::CBayesDlg dlg;
  dlg.SetData(pData);
  dlg.DoModal();
}
