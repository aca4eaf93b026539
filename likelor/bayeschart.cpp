/*
 * Draws a trained naive Bayes model as one row of pies per attribute and turns left clicks into a
 * pie selection. Init keeps the model, the drawing settings and the dialog, hands the settings to
 * every pie and sizes the scroll content; drawing, zooming, scrolling and hit-testing then all
 * derive positions from the same margins, row height and column pitch. The selection lives both in
 * m_pSelectedPie and in each pie's own mark, and a click clears the old mark before testing the
 * new point. Until the model is trained and the row height and pitch are positive, nothing is
 * drawn or hit.
 */
#include "likelor/bayeschart.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/numbertext.h"
#include "core/platform/sinks.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/drawdescs.h"
#include "likelor/bayesdlg.h"

namespace likelor {

namespace {

// The largest content a chart lays out, in pixels either way.
constexpr int64_t kMaxContent = 1 << 30;

}  // namespace

// Every other method reads the pointers stored here, so Init runs first; with no trained model the
// content is just the view size.
void CBayesChart::Init(int nViewWidth, int nViewHeight, CBayesData* pData, CDrawInfo* pDrawInfo,
                       CBayesDlg* pOwner) {
  m_pData = pData;
  m_pDrawInfo = pDrawInfo;
  m_pOwner = pOwner;
  m_pSelectedPie = nullptr;
  SetViewSize(nViewWidth, nViewHeight);
  if (IsTrained()) {
    for (int a = 0; a < m_pData->numAtt(); ++a) {
      for (int v = 0; v < m_pData->numAttVal(a); ++v) {
        CPie* pPie = m_pData->getPie(a, v);
        pPie->SetDrawInfo(pDrawInfo);
        // A mark the model kept from an earlier showing is the selection the
        // next click moves on.
        if (pPie->IsSelected() && m_pSelectedPie == nullptr) {
          m_pSelectedPie = pPie;
        }
      }
    }
  }
  SetTotalSize(GetContentSize());
}

bool CBayesChart::IsTrained() const {
  return m_pData != nullptr && m_pDrawInfo != nullptr && m_pData->hasTrained();
}

// The positive row height and pitch matter as divisors in OnLButtonDown and DrawRow.
bool CBayesChart::HasLayout() const {
  return IsTrained() && GetColumnPitch() > 0 && GetRowHeight() > 0;
}

int CBayesChart::GetLeftMargin() const {
  return m_pDrawInfo->GetLeftMargin();
}

int CBayesChart::GetTopMargin() const {
  return m_pDrawInfo->GetTopMargin();
}

int CBayesChart::GetPieRadius() const {
  return m_pDrawInfo->GetPieRadius();
}

int CBayesChart::GetRowHeight() const {
  const CDrawInfo& s = *m_pDrawInfo;
  return s.GetRowTopGap() + s.GetTitleHeight() + s.GetTitleGap() + 2 * s.GetPieRadius() +
         2 * s.GetLabelHeight() + s.GetLabelGap() + s.GetBarGap() + s.GetRowExtra() +
         s.GetBarHeight();
}

int CBayesChart::GetColumnPitch() const {
  return m_pDrawInfo->GetColumnGap() + 2 * m_pDrawInfo->GetPieRadius();
}

CSize CBayesChart::GetContentSize() const {
  if (!IsTrained()) {
    return GetViewSize();
  }
  // Sizes come from settings that a file may have set: computed wide, held
  // to what a window can take.
  const int64_t nWidth = 3 * int64_t{GetLeftMargin()} +
                         int64_t{m_pData->maxNumAttVal()} * GetColumnPitch() -
                         m_pDrawInfo->GetColumnGap();
  // Height is three top margins plus a row per attribute; the width above, with left margin 10,
  // radius 20 and gap 10 (pitch 50) and 4 value slots, is 30 + 200 - 10 = 220.
  const int64_t nHeight = 3 * int64_t{GetTopMargin()} + int64_t{m_pData->numAtt()} * GetRowHeight();
  // Out-of-range sums are clamped to 0 through 2^30 before the narrowing cast.
  const auto held = [](int64_t n) {
    return static_cast<int>(std::clamp<int64_t>(n, 0, kMaxContent));
  };
  return CSize(held(nWidth), held(nHeight));
}

void CBayesChart::SetZoom(double dZoom) {
  if (!IsTrained()) {
    return;
  }
  // The zoom is written into the shared settings, so every layout getter here reads it from now
  // on.
  m_pDrawInfo->m_dZoom = dZoom;
  SetTotalSize(GetContentSize());
  repaint();
}

void CBayesChart::ScrollToAttribute(int nAtt) {
  if (!IsTrained()) {
    return;
  }
  const int64_t nTop = GetTopMargin() + int64_t{nAtt} * GetRowHeight();
  ScrollTo(CPoint(0, static_cast<int>(std::clamp<int64_t>(nTop, 0, kMaxContent))));
}

CPie* CBayesChart::GetSelectedPie() const {
  // These asserts make a trained model a precondition, unlike the other methods, which just
  // return.
  VASSERT(m_pData != 0);
  VASSERT(m_pData->hasTrained());
  return m_pSelectedPie;
}

void CBayesChart::OnDraw(QPainter& dc, const CRect& rcClient) {
  if (!HasLayout()) {
    return;
  }
  dc.setBackgroundMode(Qt::TransparentMode);
  const int nRowHeight = GetRowHeight();
  const CPoint ptScroll = GetScrollPosition();
  int64_t y = GetTopMargin();
  for (int a = 0; a < m_pData->numAtt(); ++a, y += nRowHeight) {
    // A row is drawn when its band overlaps the view: with row height 100, scroll y 250 and a
    // client 300 high, rows starting at 210 through 510 are drawn and the one at 110 is not.
    if (ptScroll.y - nRowHeight < y && y < rcClient.Height() + ptScroll.y) {
      DrawRow(dc, a, static_cast<int>(y), rcClient);
    }
  }
  m_chartTip.Draw(dc, *m_pDrawInfo);
}

void CBayesChart::DrawRow(QPainter& dc, int nAtt, int y, const CRect& rcClient) {
  const CDrawInfo& settings = *m_pDrawInfo;
  const int L = GetLeftMargin();
  const int R = GetPieRadius();
  const int P = GetColumnPitch();
  const CPoint ptScroll = GetScrollPosition();
  // A separator line above every row but the first, from the left margin to the content's right
  // edge.
  if (nAtt > 0) {
    const int64_t nRight = int64_t{m_pData->maxNumAttVal()} * P + L - settings.GetColumnGap();
    dc.setPen(MakePen(settings.m_penBlack));
    DrawLine(dc, CPoint(ToViewX(L), ToViewY(y)),
             CPoint(ToViewX(static_cast<int>(std::min(nRight, kMaxContent))), ToViewY(y)));
  }
  y += settings.GetRowTopGap();
  dc.setFont(MakeFont(settings.m_fontTitle));
  dc.setPen(MakePen(settings.m_clrText));
  const std::string strTitle =
      m_pData->attName(nAtt) + " - Number of values: " + IntToString(m_pData->numAttVal(nAtt));
  DrawTextAt(dc, CPoint(ToViewX(L), ToViewY(y)), ToQString(strTitle));
  y += settings.GetTitleHeight() + settings.GetTitleGap() + R;
  // The pies whose centre lies less than a pitch left or right of the view.
  const int64_t nLeft = int64_t{ptScroll.x} - P;
  const int64_t nRight = int64_t{ptScroll.x} + P + rcClient.Width();
  // With L = 10, R = 20, P = 50, scroll x 300 and a view 200 wide, the range is 250 to 550: the
  // loop starts at slot (250 - 30) / 50 = 4, skips its centre 230, draws 280 through 530 and stops
  // at 580; the max keeps the start at 0.
  for (int64_t v = std::max<int64_t>((nLeft - L - R) / P, 0); v < m_pData->numAttVal(nAtt); ++v) {
    const int64_t x = L + R + v * P;
    if (x >= nRight) {
      break;
    }
    if (nLeft < x) {
      m_piePainter.Draw(dc, *m_pData->getPie(nAtt, static_cast<int>(v)),
                        ToViewX(static_cast<int>(x)), ToViewY(y), R);
    }
  }
}

void CBayesChart::OnLButtonDown(CPoint point) {
  if (!HasLayout()) {
    return;
  }
  // The old mark is cleared first, so a miss leaves no pie marked.
  if (m_pSelectedPie != nullptr) {
    m_pSelectedPie->SetSelected(false);
    update();
  }
  const CPoint ptScroll = GetScrollPosition();
  // Row and column come from content coordinates: with top margin 10, row height 100, a click at y
  // 40 and scroll y 250, (290 - 10) / 100 = 2.8 gives row 2.
  const double dRow = static_cast<double>(point.y + ptScroll.y - GetTopMargin()) / GetRowHeight();
  const double dCol =
      static_cast<double>(point.x + ptScroll.x - GetLeftMargin()) / GetColumnPitch();
  // Comparing the doubles before the cast matters: -0.5 would truncate to row 0.
  if (dRow >= 0 && dRow < m_pData->numAtt()) {
    const int nRow = static_cast<int>(dRow);
    if (dCol >= 0 && dCol < m_pData->numAttVal(nRow)) {
      const int nCol = static_cast<int>(dCol);
      CPie* pPie = m_pData->getPie(nRow, nCol);
      // The hit test gets the window point as clicked, not the scrolled one used for row and
      // column.
      if (pPie->HitTest(point.x, point.y) != CPie::kHitOutside) {
        m_pSelectedPie = pPie;
        pPie->SetSelected(true);
        update();
        if (m_pOwner != nullptr) {
          m_pOwner->UpdateSelection(nRow, nCol, m_pData);
        }
        return;
      }
    }
  }
  m_pSelectedPie = nullptr;
  if (m_pOwner != nullptr) {
    m_pOwner->UpdateSelection(0, 0, nullptr);
  }
}

void CBayesChart::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::LeftButton) {
    const QPoint point = pEvent->position().toPoint();
    OnLButtonDown(CPoint(point.x(), point.y()));
  }
}

// Empty: mouse moves do nothing on this chart, so dragging does not scroll it.
void CBayesChart::mouseMoveEvent(QMouseEvent*) {}

}  // namespace likelor
