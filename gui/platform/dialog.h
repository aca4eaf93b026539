#pragma once

#include <QDialog>

class DataExchange;

// Base of the program's dialogs. Controls are children with their ids (see
// controls.h and dialogunits.h). Before the dialog first shows, OnInitDialog
// runs (by default it loads the fields into the controls); OK and Enter call
// OnOK, Cancel, Escape and the close box call OnCancel.
class CDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CDialog(QWidget* pParent = nullptr);

  // Runs the dialog through RunModal (see modal.h); returns how it ended.
  int DoModal();
  // Moves the fields between members and controls (see dataexchange.h):
  // into the members, checked, when bSaveAndValidate, into the controls
  // otherwise. False when a field was refused.
  bool UpdateData(bool bSaveAndValidate = true);
  // Closes the dialog; its modal run returns nResult.
  void EndDialog(int nResult);

  void setVisible(bool bVisible) override;
  void accept() override;
  void reject() override;

 protected:
  // Lists the fields, one Exchange... call each; the default has none.
  virtual void DoDataExchange(DataExchange& dx);
  // Runs once, before the first show; the default loads the fields.
  virtual bool OnInitDialog();
  // The default takes the fields and, when they are all valid, ends with
  // QDialog::Accepted.
  virtual void OnOK();
  // The default ends with QDialog::Rejected.
  virtual void OnCancel();

 private:
  bool m_bInitialized = false;
};
