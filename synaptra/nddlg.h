#pragma once

#include <map>
#include <string>

#include "gui/platform/dialog.h"
#include "synaptra/draw2d.h"

class CNNData;
class QAction;
class QCheckBox;
class QFrame;
class QPushButton;

namespace synaptra {

// The network dialog, "NEURAL NETWORK": the network view over most of its
// area and a panel below it that describes the node under the mouse. Its
// "View" menu switches the view's name and weight labels on and off.
//
// Hidden controls of an earlier three-dimensional view rest in the dialog:
// the "2D" button shows the network view, the disabled "3D" button removes it
// (there is no other view to show in its place), and two check boxes switch
// the labels without a check mark in the menu.
class CNDDlg : public CDialog {
  Q_OBJECT

 public:
  // What the dialog shows in the view's place.
  enum { viewNone = 0, view3D = 2, viewShown = 3 };

  explicit CNDDlg(QWidget* pParent = nullptr);

  // The network to show, which must outlive the dialog and match its schema.
  void SetData(const CNNData* pNetwork);
  CDraw2D& GetView() { return m_wndDraw; }
  int GetViewState() const { return m_nViewState; }
  // Carries out a command of the menu, a button or a check box; false for a
  // command the dialog has no handler for.
  bool OnCommand(int nID);

  void done(int nResult) override;

 public slots:
  // The view's report of the node under the mouse.
  void OnNetNodeHover();

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;

 private:
  void CreateMenu();
  void CreateControls();
  void ShowView();
  void HideView();
  // Switches the view's name or weight labels, with the menu item's check
  // mark when nMenuID is given.
  void ToggleNames(int nMenuID = 0);
  void ToggleWeights(int nMenuID = 0);
  void SetCheck(int nMenuID, bool bCheck);

  const CNNData* m_pNetwork = nullptr;
  QFrame* m_wndFrame = nullptr;
  QPushButton* m_btn2D = nullptr;
  QPushButton* m_btn3D = nullptr;
  QCheckBox* m_chkWeight = nullptr;
  QCheckBox* m_chkName = nullptr;
  std::map<int, QAction*> m_commands;
  std::string m_strNode;
  std::string m_strName;
  std::string m_strValue;
  std::string m_strType;
  int m_nViewState = viewNone;
  CDraw2D m_wndDraw;
};

}  // namespace synaptra
