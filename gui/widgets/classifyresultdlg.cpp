/*
 * Shows a classification result in a dialog: on the left the selected attributes and a table of
 * classes with their counts and scores, on the right the bar chart. Callers collect rows into
 * parallel vectors with AddAttribute and AddClassResult before the dialog initializes.
 * OnInitDialog alone reads those vectors: it builds the columns, fills both lists, fits the
 * columns to the rows and hands the names and scores to the chart.
 */
#include "gui/widgets/classifyresultdlg.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <algorithm>

#include "core/naivebayes/numbertext.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listctrl.h"
#include "gui/widgets/classifyresultchart.h"

namespace {

constexpr int kAttributeListID = 3002;
constexpr int kChartID = 3007;
constexpr int kClassListID = 3011;
constexpr int kCloseCommand = 306;
constexpr int kScoreDecimals = 3;
constexpr int kClassColumn = 0;
constexpr int kCountColumn = 1;
// The columns' shares of their list's width.
constexpr double kClassShares[] = {0.5, 0.16, 0.33};
// Three shares for the class list's three columns and two for the attribute list's; each set adds
// up to just under 1.
constexpr double kAttributeShares[] = {0.66, 0.33};

// A caption with an etched line under it, in dialog units.
void AddHeading(QWidget* pParent, int x, int y, int cx, const char* pszText) {
  // The label is 8 units high and its line sits 1 unit under it; each list below starts 13 units
  // after its heading's top.
  AddControl<QLabel>(pParent, 0, x, y, cx, 8, QString::fromUtf8(pszText));
  auto* pLine = AddControl<QFrame>(pParent, 0, x, y + 9, cx, 1);
  pLine->setFrameStyle(QFrame::HLine | QFrame::Sunken);
}

}  // namespace

CClassifyResultDlg::CClassifyResultDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Result"));
  // The Close action carries the command id as its object name, and triggering it ends the dialog
  // as accepted.
  auto* pMenuBar = new QMenuBar(this);
  pMenuBar->setNativeMenuBar(false);
  QAction* pClose = pMenuBar->addAction(QStringLiteral("Close"));
  pClose->setObjectName(QString::number(kCloseCommand));
  connect(pClose, &QAction::triggered, this, &CClassifyResultDlg::OnMenuClose);

  // In dialog units, the attribute and class lists stack in the left column, 148 wide from x 7,
  // and the chart fills the right, 238 wide from x 162; the chart and the class list both end at
  // 275.
  AddHeading(this, 7, 5, 148, "Selected attributes");
  m_listAttribute = AddControl<CListCtrl>(this, kAttributeListID, 7, 18, 148, 110);
  AddHeading(this, 7, 135, 148, "Detailed result");
  m_listClass = AddControl<CListCtrl>(this, kClassListID, 7, 148, 148, 127);
  AddHeading(this, 162, 5, 238, "Classified Result");
  m_wndChart = AddControl<CClassifyResultChart>(this, kChartID, 162, 18, 238, 257);
  FitBelowMenuBar(this, pMenuBar, 407, 282);
}

void CClassifyResultDlg::AddAttribute(const std::string& strName, const std::string& strValue) {
  m_attNames.push_back(strName);
  m_attValues.push_back(strValue);
}

void CClassifyResultDlg::AddClassResult(const std::string& strName, double dScore, int nCount) {
  m_classNames.push_back(strName);
  m_scores.push_back(dScore);
  m_counts.push_back(nCount);
}

bool CClassifyResultDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Columns first get their shares of each list's client width: a class list 200 wide gives 100,
  // 32 and 66.
  const int nClassWidth = m_listClass->GetClientWidth();
  m_listClass->InsertColumn(kClassColumn, "Class", CListCtrl::ColumnAlign::Left,
                            static_cast<int>(nClassWidth * kClassShares[0]));
  m_listClass->InsertColumn(kCountColumn, "Count", CListCtrl::ColumnAlign::Left,
                            static_cast<int>(nClassWidth * kClassShares[1]));
  m_listClass->InsertColumn(2, "Probability", CListCtrl::ColumnAlign::Left,
                            static_cast<int>(nClassWidth * kClassShares[2]));
  const int nAttributeWidth = m_listAttribute->GetClientWidth();
  m_listAttribute->InsertColumn(0, "Attribute", CListCtrl::ColumnAlign::Left,
                                static_cast<int>(nAttributeWidth * kAttributeShares[0]));
  m_listAttribute->InsertColumn(1, "Value", CListCtrl::ColumnAlign::Left,
                                static_cast<int>(nAttributeWidth * kAttributeShares[1]));
  if (m_attNames.empty()) {
    // An empty attribute list gets one placeholder row in its first column and no grid lines.
    m_listAttribute->InsertItem(0, "(No selected attributes)");
  } else {
    for (size_t i = 0; i < m_attNames.size(); ++i) {
      // AddAttribute grows both attribute vectors together, so index i pairs a name with its
      // value; the class vectors are kept the same way.
      const int nRow = m_listAttribute->InsertItem(static_cast<int>(i), m_attNames[i]);
      m_listAttribute->SetItemText(nRow, 1, m_attValues[i]);
    }
    m_listAttribute->SetExtendedStyle(CListCtrl::GridLines);
  }
  for (size_t i = 0; i < m_classNames.size(); ++i) {
    const int nRow = m_listClass->InsertItem(static_cast<int>(i), m_classNames[i]);
    m_listClass->SetItemText(nRow, 1, IntToString(m_counts[i]));
    // Scores are shown with 3 decimals.
    m_listClass->SetItemText(nRow, 2, DoubleToString(m_scores[i], kScoreDecimals));
  }
  m_listClass->SetExtendedStyle(CListCtrl::GridLines);
  // The shares of the width that the rows leave, so neither list needs a
  // horizontal scroll bar.
  m_listClass->FitColumns(kClassShares);
  m_listAttribute->FitColumns(kAttributeShares);
  // Runs after the rows exist, since it measures their count cells, and after FitColumns, whose
  // widths it adjusts.
  ShowWholeCounts();
  m_wndChart->SetScores(m_classNames, m_scores);
  return true;
}

void CClassifyResultDlg::ShowWholeCounts() {
  // The count column takes the room its widest figure lacks from the class
  // names', as far as those keep their heading.
  int nWidest = 0;
  for (int nRow = 0; nRow < m_listClass->GetItemCount(); ++nRow) {
    const QModelIndex index = m_listClass->model()->index(nRow, kCountColumn);
    nWidest = std::max(nWidest, m_listClass->sizeHintForIndex(index).width());
  }
  // Example: the widest count, 50, in a column of 40 lacks 10; a class column of 100 whose heading
  // needs 95 can spare 5, so 5 moves across, giving 95 and 45. Nothing moves when the counts
  // already fit or when the class column is narrower than its heading.
  const int nLacking = nWidest - m_listClass->GetColumnWidth(kCountColumn);
  const int nSpare = m_listClass->GetColumnWidth(kClassColumn) -
                     m_listClass->header()->sectionSizeHint(kClassColumn);
  const int nTaken = std::clamp(nLacking, 0, std::max(nSpare, 0));
  m_listClass->SetColumnWidth(kClassColumn, m_listClass->GetColumnWidth(kClassColumn) - nTaken);
  m_listClass->SetColumnWidth(kCountColumn, m_listClass->GetColumnWidth(kCountColumn) + nTaken);
}

void CClassifyResultDlg::OnMenuClose() {
  EndDialog(QDialog::Accepted);
}
