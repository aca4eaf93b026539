/*
 * Maps QDialog's show, accept and reject onto initialization, OK and Cancel hooks, with data
 * exchange running through a fresh DataExchange on each UpdateData.
 */
#include "gui/platform/dialog.h"

#include "gui/platform/dataexchange.h"
#include "gui/platform/modal.h"

CDialog::CDialog(QWidget* pParent) : QDialog(pParent) {}

int CDialog::DoModal() {
  return RunModal(*this);
}

bool CDialog::UpdateData(bool bSaveAndValidate) {
  DataExchange dx(this, bSaveAndValidate);
  DoDataExchange(dx);
  return !dx.HasFailed();
}

void CDialog::EndDialog(int nResult) {
  done(nResult);
}

// The flag makes OnInitDialog run only on the first show, and before the dialog becomes visible.
void CDialog::setVisible(bool bVisible) {
  if (bVisible && !m_bInitialized) {
    m_bInitialized = true;
    OnInitDialog();
  }
  QDialog::setVisible(bVisible);
}

// OK goes through OnOK, which ends the dialog only when saving succeeds, so a refused field keeps
// the dialog open.
void CDialog::accept() {
  OnOK();
}

void CDialog::reject() {
  OnCancel();
}

void CDialog::DoDataExchange(DataExchange&) {}

bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true)) {
    EndDialog(QDialog::Accepted);
  }
}

void CDialog::OnCancel() {
  EndDialog(QDialog::Rejected);
}
