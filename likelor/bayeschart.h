#pragma once

#include "core/platform/size.h"
#include "gui/widgets/piepainter.h"
#include "likelor/charttip.h"
#include "likelor/scrollchart.h"

class CBayesData;
class CDrawInfo;
class CPie;

namespace likelor {

class CBayesDlg;

// The pies of a naive Bayes model: one row per attribute, each a title and a
// pie per value slot, slot 0 ("?") first. Every size comes from the drawing
// settings at their zoom. A click selects the pie under it and tells the
// dialog; a click beside every pie clears the selection. Dragging does not
// scroll this chart.
//
// The model and the settings belong to the dialog's caller and the dialog;
// the chart writes each pie's layout and selection mark into the model.
class CBayesChart : public CScrollChart {
  Q_OBJECT

 public:
  CBayesChart() = default;

  // Gives every pie of the model the settings and sizes the content for the
  // view (the window's size). A pie the model keeps marked is the selected
  // one.
  void Init(int nViewWidth, int nViewHeight, CBayesData* pData, CDrawInfo* pDrawInfo,
            CBayesDlg* pOwner);
  // Zooms the layout; the scroll position stays.
  void SetZoom(double dZoom);
  // Scrolls fully left with row nAtt at the top.
  void ScrollToAttribute(int nAtt);
  // The pie last selected; null when none.
  CPie* GetSelectedPie() const;

  // The layout at the settings' zoom: the left and top margins, the row
  // height and the pitch of the pies in a row.
  int GetLeftMargin() const;
  int GetTopMargin() const;
  int GetRowHeight() const;
  int GetColumnPitch() const;
  int GetPieRadius() const;
  CSize GetContentSize() const;

  // A click at the window point, as the left mouse button makes it.
  void OnLButtonDown(CPoint point);

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;

 private:
  bool IsTrained() const;
  // Trained, with rows and pies that take room.
  bool HasLayout() const;
  void DrawRow(QPainter& dc, int nAtt, int y, const CRect& rcClient);

  CBayesData* m_pData = nullptr;
  CDrawInfo* m_pDrawInfo = nullptr;
  CPie* m_pSelectedPie = nullptr;
  CChartTip m_chartTip;
  CBayesDlg* m_pOwner = nullptr;
  CPiePainter m_piePainter;
};

}  // namespace likelor
