#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gui/platform/dialog.h"

class CData;
class CDrawInfo;
class CParserInterface;
class CSpinButtonCtrl;
class QComboBox;
class QFrame;
class QLineEdit;
class QPainter;
class QString;
class QRadioButton;

namespace tallyra {

class CHistInfo;
class CHistListBox;

// The "Histogram Viewer": how the cases of a data set spread over the values
// of one attribute, per selected class, as bars or lines. A continuous
// attribute is cut into 1 to 99 intervals of equal width between its
// smallest and largest known value; a discrete one has a bin per value.
// Unknown values are not counted. The data set is only read.
class CHistDlg : public CDialog {
  Q_OBJECT

 public:
  explicit CHistDlg(QWidget* pParent = nullptr);
  ~CHistDlg() override;

  // The data set to plot and what to draw with; neither is owned.
  void SetData(CData* pData, CHistInfo* pInfo);

  // Counts the cases of the attribute chosen in box 2005 into bins, from the
  // interval count in edit 2007.
  void Compute();
  // Draws the histogram of the last computation into a frame nWidth by
  // nHeight.
  void Draw(QPainter& dc, int nWidth, int nHeight);

  // What the last computation found.
  int GetBinCount() const { return m_nBins; }
  // The count of class c in bin k.
  int GetCount(int c, int k) const;
  int GetLargestCount() const { return m_nLargest; }
  // The bins + 1 texts under the x axis.
  const std::vector<std::string>& GetLabels() const { return m_labels; }
  const std::vector<double>& GetBoundaries() const { return m_boundaries; }
  // The line above the plot.
  std::string GetTitle() const;

 protected:
  void DoDataExchange(DataExchange& dx) override;
  bool OnInitDialog() override;
  bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

 private:
  void CreateMenu();
  void CreateControls();
  int CurrentAttribute() const;
  void ComputeContinuous(int nAtt);
  void ComputeDiscrete(int nAtt);
  // A hundredth of the smallest positive gap between two values of the
  // attribute, unknown ones included.
  double GetTolerance(int nAtt) const;
  void DrawBars(QPainter& dc, const std::vector<int>& classes, int nPlotHeight, double dBinWidth,
                int nHalfBar);
  void DrawLines(QPainter& dc, const std::vector<int>& classes, int nPlotHeight, double dBinWidth);
  // The labels under the x axis; nLeft and nRight are the frame's inner edges.
  void DrawXLabels(QPainter& dc, int nPlotWidth, int nPlotHeight, double dBinWidth, int nLeft,
                   int nRight);
  // The labels of the y axis's eleven lines, from 0 up to the largest count.
  std::vector<QString> GetCountLabels() const;
  // The y of a count on a plot nPlotHeight high: its share of the largest.
  int CountTop(int nCount, int nPlotHeight) const;
  void OnSelEndAttribute();
  void OnChangeIntervals();
  void EnableIntervals();
  void Redraw();

  QComboBox* m_boxAttribute;
  CHistListBox* m_listClasses;
  QFrame* m_wndFrame;
  CSpinButtonCtrl* m_spinIntervals;
  QLineEdit* m_editIntervals;
  QRadioButton* m_btnLine;
  QRadioButton* m_btnBar;
  int m_nLargest = 0;
  int m_nIntervals = 0;
  CHistInfo* m_pInfo = nullptr;
  std::unique_ptr<CParserInterface> m_pParser;
  std::unique_ptr<CDrawInfo> m_pDrawInfo;
  std::vector<int> m_counts;  // class-major: class c, bin k at c x bins + k
  std::vector<double> m_boundaries;
  std::vector<std::string> m_labels;
  double m_dMin = 0;
  double m_dMax = 0;
  double m_dMean = 0;
  int m_nBins = 0;
  int m_nComputedAtt = -1;
  bool m_bKnownValues = false;
  bool m_bExchanging = false;
};

}  // namespace tallyra
