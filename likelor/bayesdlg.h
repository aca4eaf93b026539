#pragma once

#include <memory>

#include "core/platform/rect.h"
#include "gui/platform/dialog.h"

class CBayesData;
class CDrawInfo;
class QAction;
class QComboBox;
class QLabel;

namespace likelor {

class CBayesChart;
class CClassListCtrl;
class CLegendDlg;

// The "Naive Bayes Visualizer": the scrolling pie chart of a model with a
// menu of zoom steps and the legend, the class list, and two panels that
// describe the attribute and the value of the pie last clicked.
//
// The dialog works on the model it is given: its pies take the dialog's
// drawing settings while it is open, and the pie layouts and the selection
// mark stay in the model. A view file (.nbf) opened by command 1305 is shown
// from a model and settings of the dialog's own; the model it was given is
// then left as it is. Command 1343 saves the shown model and settings to a
// view file. No menu offers either command.
class CBayesDlg : public CDialog {
  Q_OBJECT

 public:
  // The command ids of the menu and of the two view-file commands.
  enum Command {
    kCloseVisualizer = 1323,
    kShowLegend = 1342,
    kZoom50 = 1394,
    kZoom75 = 1395,
    kZoom100 = 1396,
    kZoom125 = 1397,
    kZoom150 = 1398,
    kSaveView = 1343,
    kOpenView = 1305,
  };

  explicit CBayesDlg(QWidget* pParent = nullptr);
  ~CBayesDlg() override;

  // The trained model to show; not owned.
  void SetData(CBayesData* pData);
  // Fills the panels and the class list's count column for value slot nValue
  // of attribute nAtt; a null model clears them.
  void UpdateSelection(int nAtt, int nValue, CBayesData* pData);

  // The model shown: the one given, or the one of an opened view file.
  CBayesData* GetData() const { return m_pData; }
  CBayesChart* GetChart() const { return m_pChart.get(); }
  CLegendDlg* GetLegend() const { return m_pLegend.get(); }
  CDrawInfo* GetDrawInfo() const { return m_pDrawInfo.get(); }
  // The menu's or a view-file command by its id.
  QAction* GetCommand(int nID) const;

 protected:
  bool OnInitDialog() override;

 private:
  void CreateMenu();
  void CreateControls();
  void CreateChart();
  void SetupViews();
  void DestroyViews();
  void OnZoom(double dZoom);
  void OnShowLegend();
  void OnSaveView();
  void OnOpenView();
  void OnSelEndZoom(int nIndex);
  void OnSelEndAttribute(int nIndex);
  // Sets the control's text.
  void SetText(int nID, const std::string& strText);

  std::unique_ptr<CBayesChart> m_pChart;
  std::unique_ptr<CLegendDlg> m_pLegend;
  std::unique_ptr<CDrawInfo> m_pDrawInfo;
  CBayesData* m_pData = nullptr;
  // The model given, which keeps its pies; and a model read from a view file.
  CBayesData* m_pGivenData = nullptr;
  std::unique_ptr<CBayesData> m_pOpenedData;
  CRect m_rcFrame;  // the chart's place: frame 1332, in client coordinates
  CClassListCtrl* m_listClasses;
  QComboBox* m_boxZoom;
  QComboBox* m_boxAttribute;
};

}  // namespace likelor
