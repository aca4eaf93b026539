#pragma once

#include <string>

#include "core/platform/rect.h"
#include "gui/platform/chartwindow.h"

class CTContour;
class CTNode;

namespace dendrix {

// Base of the two charts of the "Classification" page: one node of the tree
// drawn above a row of its children, each child an item of the same width.
// When the row does not fit the window the chart scrolls horizontally and
// starts centred; otherwise the children are spread evenly over the width.
//
// Only what the tree holds is drawn: a node whose child indices were never
// set has no children here, and a child, parent or branch label that does not
// exist is left out. The chart only reads the tree, which must outlive it.
class CChildRowChart : public ChartWindow {
  Q_OBJECT

 public:
  // Makes the window a visible child of pParent at the rectangle, with a
  // horizontal scroll bar when the drawing is wider than the view.
  bool Create(const CRect& rect, QWidget* pParent, int nID);

  int GetContentWidth() const { return m_nContentWidth; }
  int GetScrollPos() const { return m_nScrollPos; }

 protected:
  CChildRowChart() = default;

  // Keeps the tree and the node and lays out its children, each nItemWidth
  // wide with nGap between and around them, for a window nViewWidth wide.
  void SetRow(int nViewWidth, CTContour* pContour, CTNode* pNode, int nItemWidth, int nGap);
  bool HasData() const { return m_bHasData; }
  const CTContour& GetContour() const { return *m_pContour; }
  const CTNode& GetNode() const { return *m_pNode; }
  // The children the row holds room for: the node's branches when its child
  // indices are set, else none.
  int GetChildCount() const { return m_nChildren; }
  // Child i, or null when its index lies outside the tree.
  const CTNode* GetChild(int i) const;
  // The node's parent, or null for the root or a parent that is not set.
  const CTNode* GetParentNode() const;
  // Branch label i of the node; empty when the node has none of that number.
  static std::string GetBranchLabel(const CTNode& node, int nBranch);
  // Left edge of child i in content coordinates.
  int GetChildLeft(int i) const;
  int ToView(int x) const { return x - m_nScrollPos; }

  void OnHScroll(ScrollCode code, int nThumbPos) override;

 private:
  void UpdateScrollBar();

  int m_nContentWidth = 0;
  int m_nScrollPos = 0;
  int m_nPageWidth = 0;  // the view width SetRow was given
  CTContour* m_pContour = nullptr;
  CTNode* m_pNode = nullptr;
  bool m_bHasData = false;
  int m_nChildren = 0;
  int m_nItemWidth = 0;
  int m_nGap = 0;
};

}  // namespace dendrix
