/*
 * Builds the Error Summary page as two halves of the same controls, one for training cases and one
 * for test cases, each placed by its own HalfLayout. OnInitDialog fills both class lists and
 * confusion matrices once from the tree; the test half stays empty unless the tree holds test
 * results. Choosing a class in either list sets that half's cases, misclassified and error
 * figures. SetContour must run before OnInitDialog.
 */
#include "dendrix/errorsummarypage.h"

#include <QGroupBox>
#include <QLabel>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/platform/numbers.h"
#include "dendrix/figures.h"
#include "dendrix/pagecontrols.h"
#include "dendrix/treecheck.h"
#include "gui/platform/controls.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/figurelabel.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/widgets/rowimages.h"

namespace dendrix {

namespace {

// The matrix width is cut into twelve units and each column takes two: a 500-wide matrix gives 41
// × 2 = 82.
constexpr int kColumnUnits = 12;

}  // namespace

// Where the controls of one half go (tops in dialog units) and their ids.
struct CErrorSummaryPage::HalfLayout {
  const char* pszTitle;
  // The tops of the title, group box, three figure rows, list label, list, matrix label and
  // matrix, in dialog units.
  int nTitle, nGroup, nCases, nMissed, nPercent, nListLabel, nList, nMatrixLabel, nMatrix;
  // The ids of the class list, matrix and three figures.
  int nClassesID, nMatrixID, nCasesID, nMissedID, nPercentID;
};

CErrorSummaryPage::CErrorSummaryPage() : CPropertyPage("Error Summary") {
  setFont(DialogFont());
  setFixedSize(DialogSizeToPixels(427, 286));
  // The training half uses ids 5052 for the list, 5053 for the matrix, and 5047, 5054 and 5048 for
  // the figures.
  m_train = AddHalf(
      {"Training Cases", 7, 19, 32, 44, 56, 77, 88, 9, 19, 5052, 5053, 5047, 5054, 5048}, false);
  // The test half repeats the layout about 140 dialog units lower.
  m_test = AddHalf(
      {"Testing Cases", 147, 160, 173, 184, 197, 218, 229, 149, 160, 5041, 5044, 5050, 5049, 5051},
      true);
}

CErrorSummaryPage::Half CErrorSummaryPage::AddHalf(const HalfLayout& layout, bool bTest) {
  // Labels reach further than the layout's rectangles where there is room,
  // since the program's font is wider than the one the layout was made for.
  auto* pTitle = AddStatic(this, 0, 22, layout.nTitle, 68, 12, layout.pszTitle, Qt::AlignHCenter);
  pTitle->setFrameStyle(QFrame::Box | QFrame::Plain);
  AddControl<QGroupBox>(this, 0, 7, layout.nGroup, 98, 53, QStringLiteral("Class Details"));
  // Value-initialised, so every pointer is null until it is set below.
  Half half{};
  const std::vector<CFigureLabel*> figures =
      AddFigureRows(this, 7, 98,
                    {{layout.nCases, "Cases:", layout.nCasesID},
                     {layout.nMissed, "Misclassified:", layout.nMissedID},
                     {layout.nPercent, "% Errors:", layout.nPercentID}});
  half.pCases = figures[0];
  half.pMissed = figures[1];
  half.pPercent = figures[2];
  AddStatic(this, 0, 7, layout.nListLabel, 53, 10, "Class List:");
  half.pClasses = AddControl<CListBox>(this, layout.nClassesID, 7, layout.nList, 98, 54);
  half.pClasses->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  AddStatic(this, 0, 109, layout.nMatrixLabel, 90, 10, "Confusion Matrix:");
  half.pMatrix = AddControl<CListCtrl>(this, layout.nMatrixID, 109, layout.nMatrix, 311, 123);
  // The lambda reads m_test or m_train when the signal fires, not the half returned here. This
  // matters because the member is assigned only after AddHalf returns.
  connect(half.pClasses, &CListBox::selChange, this, [this, bTest](int nClass) {
    OnSelchangeClassList(bTest ? m_test : m_train, bTest, nClass);
  });
  return half;
}

void CErrorSummaryPage::SetContour(CTContour* pContour) {
  m_pContour = pContour;
  m_pRoot = pContour->GetRoot();
}

bool CErrorSummaryPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // An untested tree gets no class names and no matrix in the test half.
  const bool bTested = HoldsTestResult(*m_pContour);
  for (const std::string& strClass : m_pContour->m_saClassNames) {
    m_train.pClasses->AddString(strClass);
    if (bTested) {
      m_test.pClasses->AddString(strClass);
    }
  }
  CreateRowImages(m_imageList);
  for (CListCtrl* pMatrix : {m_train.pMatrix, m_test.pMatrix}) {
    pMatrix->SetExtendedStyle(CListCtrl::GridLines | CListCtrl::HeaderDragDrop);
    pMatrix->SetImageList(&m_imageList);
  }
  // One unit, taken from the training matrix, sizes the columns of both matrices.
  const int nUnit = m_train.pMatrix->GetClientWidth() / kColumnUnits;
  FillMatrix(*m_train.pMatrix,
             HoldsTrainResult(*m_pContour) ? m_pContour->m_pnTrainMatrix : std::vector<int32_t>(),
             nUnit);
  if (bTested) {
    FillMatrix(*m_test.pMatrix, m_pContour->m_pnTestMatrix, nUnit);
  }
  return true;
}

void CErrorSummaryPage::FillMatrix(CListCtrl& matrix, const std::vector<int32_t>& cells,
                                   int nUnit) {
  const CStringArray& classNames = m_pContour->m_saClassNames;
  const int nClasses = classNames.GetSize();
  using Align = CListCtrl::ColumnAlign;
  matrix.InsertColumn(0, "Actual class", Align::Left, 2 * nUnit);
  for (int j = 0; j < nClasses; ++j) {
    matrix.InsertColumn(j + 1, "As " + classNames.GetAt(j), Align::Right, 2 * nUnit);
  }
  for (int i = 0; i < nClasses; ++i) {
    matrix.InsertItem(i, classNames.GetAt(i), i % kRowImageCount);
    // With no cells, each row keeps only its class name. Cells are row-major with the actual class
    // as the row: with two classes, actual "no" given "yes" is index 1 × 2 + 0 = 2.
    for (int j = 0; j < nClasses && !cells.empty(); ++j) {
      const int32_t nCount =
          cells[static_cast<size_t>(i) * static_cast<size_t>(nClasses) + static_cast<size_t>(j)];
      // A count of 0 leaves the cell empty.
      if (nCount != 0) {
        matrix.SetItemText(i, j + 1, FormatInt(nCount));
      }
    }
  }
}

void CErrorSummaryPage::OnSelchangeClassList(const Half& half, bool bTest, int nClass) {
  if (nClass < 0) {
    return;
  }
  // Reads the chosen class's entry from any per-class array.
  const auto at = [nClass](const auto& values) { return values[static_cast<size_t>(nClass)]; };
  const bool bHeld = bTest ? HoldsTestResult(*m_pContour) : HoldsTrainResult(*m_pContour);
  // Test cases come from the test row sums, and only when test results are held. Training cases
  // come from the root's class distribution, or 0 when the class is out of its range.
  const float fCases = bTest ? (bHeld ? at(m_pContour->m_pfTestRowSum) : 0.0f)
                             : (static_cast<size_t>(nClass) < m_pRoot->m_pfClassDist.size()
                                    ? at(m_pRoot->m_pfClassDist)
                                    : 0.0f);
  SetControlText(half.pCases, FormatFigure(fCases));
  // Without results only the case count is shown, and the other two figures are cleared.
  if (!bHeld) {
    SetControlText(half.pMissed, "");
    SetControlText(half.pPercent, "");
    return;
  }
  const int64_t nMissed =
      at(bTest ? m_pContour->m_pnTestClassCount : m_pContour->m_pnTrainClassCount);
  SetControlText(half.pMissed, FormatInt(nMissed));
  // The product is an integer's, as many as there are cases.
  const auto fMissed = static_cast<float>(nMissed * 100);
  // With no cases the rate shows 0.00 instead of dividing.
  SetControlText(half.pPercent, FormatFigure(fCases != 0 ? fMissed / fCases : 0.0f));
}

}  // namespace dendrix
