/*
 * Lays out a row of a node's children for CChildRowChart. SetRow keeps the tree and node and works
 * out the content width and the starting scroll position. Create reads those widths to decide on a
 * scroll bar, so SetRow must run first. GetChildLeft places each child in content coordinates, and
 * ToView shifts them by the scroll position.
 */
#include "dendrix/childrowchart.h"

#include <algorithm>
#include <cstdint>

#include "core/models/tcontour.h"
#include "core/models/tnode.h"

namespace dendrix {

namespace {

// No row is drawn wider than this, however many children a node has, so
// that no position overflows.
constexpr int64_t kMaxContentWidth = int64_t{1} << 30;

}  // namespace

void CChildRowChart::SetRow(int nViewWidth, CTContour* pContour, CTNode* pNode, int nItemWidth,
                            int nGap) {
  m_nPageWidth = nViewWidth;
  m_pContour = pContour;
  m_pNode = pNode;
  m_nItemWidth = nItemWidth;
  m_nGap = nGap;
  // Children count only when the flag is set, there is at least one branch, and there is exactly
  // one child index per branch; otherwise the row is empty.
  const bool bChildren = pNode->m_bHasChildren != 0 && pNode->m_nBranches > 0 &&
                         pNode->m_pnChildren.size() == static_cast<size_t>(pNode->m_nBranches);
  m_nChildren = bChildren ? pNode->m_nBranches : 0;
  // Worked in 64 bits so many children cannot overflow an int. Example: 2 items of 130 with gaps
  // of 10 give 2 x 130 + 3 x 10 = 290.
  const int64_t nContent = int64_t{m_nChildren} * nItemWidth + (int64_t{m_nChildren} + 1) * nGap;
  // Raised to at least the view width, so a short row spreads over the window, and capped at 2^30.
  m_nContentWidth =
      static_cast<int>(std::min(std::max<int64_t>(nContent, nViewWidth), kMaxContentWidth));
  m_nScrollPos = 0;
  if (m_nContentWidth > m_nPageWidth) {
    // Starts centred: content 850 in a page of 600 gives 425 - 300 = 125.
    m_nScrollPos = m_nContentWidth / 2 - m_nPageWidth / 2;
    UpdateScrollBar();
  }
  m_bHasData = true;
}

bool CChildRowChart::Create(const CRect& rect, QWidget* pParent, int nID) {
  const bool bScrolls = m_nContentWidth > m_nPageWidth;
  CreateChart(rect, pParent, nID, bScrolls, false);
  if (bScrolls) {
    UpdateScrollBar();
  }
  return true;
}

const CTNode* CChildRowChart::GetChild(int i) const {
  const int32_t nChild = m_pNode->m_pnChildren[static_cast<size_t>(i)];
  // A negative index or one past the tree's nodes gives null. The caller keeps i below
  // GetChildCount.
  return nChild >= 0 && nChild < m_pContour->GetNodeCount() ? m_pContour->GetNode(nChild) : nullptr;
}

const CTNode* CChildRowChart::GetParentNode() const {
  const int32_t nParent = m_pNode->m_nParent;
  // The root (level 0), a node whose parent flag is unset, or a parent index outside the tree all
  // give null.
  if (m_pNode->m_nLevel == 0 || m_pNode->m_bHasParent == 0 || nParent < 0 ||
      nParent >= m_pContour->GetNodeCount()) {
    return nullptr;
  }
  return m_pContour->GetNode(nParent);
}

std::string CChildRowChart::GetBranchLabel(const CTNode& node, int nBranch) {
  return nBranch >= 0 && nBranch < node.m_saBranchLabels.GetSize() ? node.GetBranchLabel(nBranch)
                                                                   : std::string();
}

int CChildRowChart::GetChildLeft(int i) const {
  // When the row scrolls, the fixed gap is used. Otherwise the spare width is split into one more
  // gap than there are children. Content 600 with two items of 130 gives (600 - 260) / 3 = 113, so
  // child 0 starts at 113 and child 1 at 2 x 113 + 130 = 356.
  const int64_t nGap =
      m_nContentWidth > m_nPageWidth
          ? m_nGap
          : (m_nContentWidth - int64_t{m_nChildren} * m_nItemWidth) / (int64_t{m_nChildren} + 1);
  return static_cast<int>(std::min(nGap * (i + 1) + int64_t{m_nItemWidth} * i, kMaxContentWidth));
}

void CChildRowChart::OnHScroll(ScrollCode code, int nThumbPos) {
  ScrollHorizontally(code, nThumbPos, m_nScrollPos, m_nContentWidth, m_nPageWidth);
}

void CChildRowChart::UpdateScrollBar() {
  SetScrollInfo(Qt::Horizontal, {0, m_nContentWidth, m_nPageWidth, m_nScrollPos});
}

}  // namespace dendrix
