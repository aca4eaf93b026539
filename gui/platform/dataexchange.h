#pragma once

#include <initializer_list>
#include <string>

class QWidget;

// Dialog data exchange: one pass moves every field of a dialog or page either
// from its member to its control (loading) or from the control back to the
// member, checking it (saving). Controls are found by id among the scope's
// direct children (see controls.h).
//
// A field that does not hold a number of its type stops the pass: the user is
// told so in a message box, the control takes the focus with its text
// selected, the member keeps its value and later exchanges of the pass do
// nothing.
class DataExchange {
 public:
  DataExchange(QWidget* pScope, bool bSaveAndValidate)
      : m_pScope(pScope), m_bSaveAndValidate(bSaveAndValidate) {}

  bool IsSaving() const { return m_bSaveAndValidate; }
  bool HasFailed() const { return m_bFailed; }
  // The control with the id in the scope; a missing one fails the pass (and
  // the assertion that names it).
  QWidget* GetControl(int nID);
  // Gives the control the focus (an edit with its text selected) and stops
  // the pass.
  void Fail(QWidget* pControl);

 private:
  QWidget* m_pScope;
  bool m_bSaveAndValidate;
  bool m_bFailed = false;
};

// The text of an edit, label, button or editable combo box.
void ExchangeText(DataExchange& dx, int nID, std::string& value);
// A number in an edit. Shown as "%d", a float with 6 significant digits and a
// double with 15 ("%g"); read with the program's number grammar, blanks
// around it allowed.
void ExchangeNumber(DataExchange& dx, int nID, int& value);
void ExchangeNumber(DataExchange& dx, int nID, float& value);
void ExchangeNumber(DataExchange& dx, int nID, double& value);
// A check box: 0 clear, 1 checked, 2 indeterminate.
void ExchangeCheck(DataExchange& dx, int nID, int& value);
// The selected entry of a combo box or list box; -1 for none.
void ExchangeListIndex(DataExchange& dx, int nID, int& index);
// A group of radio buttons, given in order: the index of the checked one, -1
// for none.
void ExchangeRadio(DataExchange& dx, std::initializer_list<int> ids, int& index);
