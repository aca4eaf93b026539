/*
 * Paints a node's candidate gains as ranked dots on a scale from 0 to 1. SetData keeps the node
 * and the attribute names, and marks a leaf as having nothing to draw. Each OnDraw draws the axis
 * bar and the grid with its scale labels. It then walks back from the node's last gain index over
 * up to kMaxPoints candidates, drawing each usable gain as a named dot. When there are two or more
 * dots, a dotted polyline joins them.
 */
#include "dendrix/gaingraph.h"

#include <QPainter>
#include <cmath>
#include <vector>

#include "core/models/tnode.h"
#include "core/platform/numbers.h"
#include "core/platform/stringarray.h"
#include "dendrix/chartstyle.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qttext.h"

namespace dendrix {

namespace {

// What the producer gives a candidate without a usable gain.
constexpr float kNoGain = -0.001f;
// Lines run at 0.2 steps, from 1 at m_nTop down to 0 on the bottom edge.
constexpr int kGridLines = 6;
// The name band reaches this far either side of its point.
constexpr int kNameHalfWidth = 30;

}  // namespace

CGainGraph::CGainGraph() : m_font(MakeChartFont()) {}

void CGainGraph::SetData(CTNode* pNode, CStringArray* psaAttNames) {
  m_pNode = pNode;
  m_psaAttNames = psaAttNames;
  // Without data OnDraw returns at once, so a leaf does not even get the axis.
  m_bHasData = pNode->m_nType != CTNode::kLeaf;
  update();
}

bool CGainGraph::Create(const CRect& rect, QWidget* pParent, int nID) {
  CreateChart(rect, pParent, nID, false, false);
  return true;
}

void CGainGraph::OnDraw(QPainter& dc, const CRect& rcClient) {
  if (!m_bHasData) {
    return;
  }
  const int nWidth = rcClient.Width();
  const int nHeight = rcClient.Height();
  DrawChartBar(dc, CRect(m_nAxisX, m_nTop, m_nAxisX + m_nAxisWidth, nHeight), m_crAxis);

  for (int i = 0; i < kGridLines; ++i) {
    // Truncated to whole pixels: with top 12 in a 150-high window the lines fall at 12, 39 (from
    // 39.6), 67, 94, 122 and 150.
    const int y = TruncateToPixels(m_nTop + (nHeight - m_nTop) * 0.2 * i);
    dc.save();
    dc.setPen(MakePen(m_crGrid));
    DrawLine(dc, CPoint(m_nAxisX, y), CPoint(nWidth, y));
    dc.restore();
    // The bottom line, value 0, gets no label.
    if (i < kGridLines - 1) {
      DrawChartLabel(dc, CRect(m_nAxisX - m_nScaleWidth, y, m_nAxisX, y + m_nScaleHeight),
                     ToQString(FormatFixed(1.0 - 0.2 * i, 1)), m_font, m_crScale);
    }
  }

  // The best candidates are the last entries; only what the node holds.
  const int nLast = m_pNode->m_nLastGain;
  const int nGains = static_cast<int>(m_pNode->m_pfGain.size());
  std::vector<CPoint> points;
  // The loop stops at index 0, so a negative last index draws no points.
  for (int k = nLast; k > nLast - kMaxPoints && k >= 0; --k) {
    if (k >= nGains) {
      continue;
    }
    const float fGain = m_pNode->m_pfGain[static_cast<size_t>(k)];
    if (fGain == kNoGain || !std::isfinite(fGain)) {
      continue;
    }
    // Rank j counts from the best, and a skipped candidate still takes its rank, so its place
    // stays empty. For example, j 0 gives x 90 and j 2 gives 30 + 180 + 12 = 222.
    const int j = nLast - k;
    const int x = m_nAxisX + m_nPointSpacing * (j + 1) + m_nPointSize * j;
    // A gain of 0 lands on the bottom edge and 1 on m_nTop: 0.5 at height 150 gives 150 - 138 x
    // 0.5 = 81.
    const int y = TruncateToPixels(static_cast<float>(nHeight) -
                                   static_cast<float>(nHeight - m_nTop) * fGain);
    const int nHalf = m_nPointSize / 2;
    dc.save();
    dc.setBrush(MakeBrush(m_crPoint));
    DrawEllipse(dc, CRect(x - nHalf, y - nHalf, x + nHalf, y + nHalf));
    dc.restore();
    // A negative attribute index becomes huge when cast to size_t, so like SIZE_MAX it fails the
    // name check below.
    const size_t nAtt = k < static_cast<int>(m_pNode->m_pnGainAtt.size())
                            ? static_cast<size_t>(m_pNode->m_pnGainAtt[static_cast<size_t>(k)])
                            : SIZE_MAX;
    if (nAtt < static_cast<size_t>(m_psaAttNames->GetSize())) {
      DrawChartLabel(
          dc, CRect(x - kNameHalfWidth, y - nHalf - m_nNameHeight, x + kNameHalfWidth, y - nHalf),
          ToQString(m_psaAttNames->GetAt(static_cast<int>(nAtt))), m_font, m_crName);
    }
    points.emplace_back(x, y);
  }
  // A single point gets no line.
  if (points.size() < 2) {
    return;
  }
  dc.save();
  QPen dotted = MakePen(m_crLine);
  dotted.setStyle(Qt::DotLine);
  dc.setPen(dotted);
  DrawPolyline(dc, points);
  dc.restore();
}

}  // namespace dendrix
