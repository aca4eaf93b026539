/*
 * Finds the leaf that a case reaches and fills a result dialog with the case's known attribute
 * values and each class's score and case count at that leaf, then shows the dialog modally. A
 * failed walk shows its reason in a message box instead. Each score is the class's share of the
 * leaf's total count, or 1 for the leaf's own class when that total is zero.
 */
#include "dendrisort/treeclassifierinterface.h"

#include <climits>
#include <cmath>
#include <string>

#include "core/data/instance.h"
#include "core/models/tcontour.h"
#include "core/models/tnode.h"
#include "core/naivebayes/numbertext.h"
#include "core/platform/sinks.h"
#include "dendrisort/treewalk.h"
#include "gui/widgets/classifyresultdlg.h"

namespace {

constexpr int kValueDecimals = 3;

// A count held as a float, to the nearest whole case.
int WholeCases(float fCount) {
  // Rounds to the nearest integer. NaN, infinite, non-positive and very large counts give 0, which
  // keeps lround within int range.
  return std::isfinite(fCount) && fCount > 0 && fCount < static_cast<float>(INT_MAX / 2)
             ? static_cast<int>(std::lround(fCount))
             : 0;
}

}  // namespace

CTreeClassifierInterface::CTreeClassifierInterface() = default;

CTreeClassifierInterface::~CTreeClassifierInterface() = default;

void CTreeClassifierInterface::InvokeClassifier(CTContour* tree, const CInstance* inst) {
  VASSERT(tree != nullptr && inst != nullptr);
  // VASSERT compiles away in release builds, so null arguments still need this check.
  if (tree == nullptr || inst == nullptr) {
    return;
  }
  std::string strError;
  const CTNode* pLeaf = dendrisort::FindLeaf(*tree, *inst, strError);
  if (pLeaf == nullptr) {
    ShowMessage(strError, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  CClassifyResultDlg dlg;
  for (int a = 0; a < inst->GetCount(); ++a) {
    if (!inst->IsUnknown(a)) {
      // A case with more attributes than the tree names gets an empty attribute name.
      dlg.AddAttribute(a < tree->m_saAttNames.GetSize() ? tree->m_saAttNames[a] : std::string(),
                       inst->IsContinuous(a)
                           ? DoubleToString(inst->GetContinuous(a), kValueDecimals)
                           : inst->GetName(a));
    }
  }
  // Each class's share of the training cases at the leaf. A leaf that no
  // training case reached has none to share: its own class is the answer.
  const std::vector<float>& dist = pLeaf->m_pfClassDist;
  const int nClasses = tree->m_saClassNames.GetSize();
  double dTotal = 0;
  for (int c = 0; c < nClasses && c < static_cast<int>(dist.size()); ++c) {
    dTotal += dist[static_cast<size_t>(c)];
  }
  const bool bShares = std::isfinite(dTotal) && dTotal > 0;
  for (int c = 0; c < nClasses; ++c) {
    const float fCount = c < static_cast<int>(dist.size()) ? dist[static_cast<size_t>(c)] : 0.0f;
    const std::string& strClass = tree->m_saClassNames[c];
    // Example: counts 4 and 2 give scores 4/6 and 2/6.
    const double dScore = bShares ? fCount / dTotal : (strClass == pLeaf->m_strName ? 1.0 : 0.0);
    dlg.AddClassResult(strClass, dScore, WholeCases(fCount));
  }
  dlg.DoModal();
}
