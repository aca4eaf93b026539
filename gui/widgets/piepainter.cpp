#include "gui/widgets/piepainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <vector>

#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/pie.h"
#include "core/platform/sinks.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/drawdescs.h"

namespace {

// Where the lines of the text start when it breaks between words at the
// width; a word wider than that keeps a line of its own. An empty text has
// no lines.
std::vector<int> LineStarts(const QString& text, const QFont& font, QPaintDevice* pDevice,
                            int nWidth) {
  QTextLayout layout(text, font, pDevice);
  QTextOption option;
  option.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(option);
  std::vector<int> starts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(nWidth);
    starts.push_back(line.textStart());
  }
  layout.endLayout();
  return starts;
}

}  // namespace

void CPiePainter::Draw(QPainter& dc, CPie& pie, int x, int y, int nRadius) {
  VASSERT(pie.GetDrawInfo() != nullptr);
  if (pie.GetDrawInfo() == nullptr) {
    return;
  }
  pie.Layout(x, y, nRadius);
  dc.save();
  if (pie.GetPercent() != -1) {
    DrawShadow(dc, pie);
  }
  if (pie.IsSelected()) {
    DrawSelection(dc, pie);
  }
  if (pie.GetPercent() != -1) {
    DrawSlices(dc, pie);
  }
  if (pie.GetDrawInfo()->m_bShowTitles) {
    DrawTitle(dc, pie);
  }
  dc.restore();
}

void CPiePainter::DrawShadow(QPainter& dc, const CPie& pie) {
  const int nRings = pie.GetDrawInfo()->GetShadowSteps();
  CRect rect = pie.GetShadowRect();
  for (int nRing = 0; nRing < nRings; ++nRing) {
    const COLORREF color = pie.GetShadowColor(nRing);
    dc.setPen(MakePen(color));
    dc.setBrush(MakeBrush(color));
    DrawEllipse(dc, rect);
    rect.DeflateRect(1, 1);
  }
}

void CPiePainter::DrawSelection(QPainter& dc, const CPie& pie) {
  const CDrawInfo& settings = *pie.GetDrawInfo();
  dc.setPen(MakePen(settings.m_penSelect));
  dc.setBrush(MakeBrush(settings.m_brHollow));
  DrawEllipse(dc, pie.GetBoundingRect());
}

void CPiePainter::DrawSlices(QPainter& dc, const CPie& pie) {
  CDrawInfo& settings = *pie.GetDrawInfo();
  const int nThickness = pie.GetThickness();
  CRect rcTop = pie.GetPieRect();
  rcTop.OffsetRect(0, -nThickness);
  for (int k = 1; k <= pie.GetSliceCount(); ++k) {
    const int nClass = pie.GetSliceClass(k);
    const COLORREF color = settings.GetClassColor(nClass);
    dc.setPen(MakePen(color));
    dc.setBrush(MakeBrush(color));
    CPoint ptStart;
    CPoint ptEnd;
    pie.GetSliceEnds(k, ptStart, ptEnd);
    DrawPie(dc, rcTop, ptStart, ptEnd);
    if (!pie.GetFrontWall(k, ptStart, ptEnd)) {
      continue;
    }
    // The rim in the light pen, then the wall down to the pie's foot in the
    // dark one, an arc a pixel lower each time.
    dc.setPen(MakePen(settings.GetLightPen(nClass)));
    DrawArc(dc, rcTop, ptStart, ptEnd);
    dc.setPen(MakePen(settings.GetDarkPen(nClass)));
    CRect rcWall = rcTop;
    for (int i = 0; i < nThickness; ++i) {
      rcWall.OffsetRect(0, 1);
      ptStart.y += 1;
      ptEnd.y += 1;
      DrawArc(dc, rcWall, ptStart, ptEnd);
    }
  }
}

void CPiePainter::DrawTitle(QPainter& dc, CPie& pie) {
  const CDrawInfo& settings = *pie.GetDrawInfo();
  dc.setFont(MakeFont(settings.m_fontLabel));
  dc.setPen(MakePen(settings.m_clrText));
  dc.setBackgroundMode(Qt::TransparentMode);
  const CRect& rcTitle = pie.GetTitleRect();
  // The lines break between words at the pie's width. A word wider than the
  // pie may reach into the gaps beside it, and the lines into the gap below;
  // what passes the column ends in an ellipsis, and the last line that fits
  // takes the rest of the title.
  const int nSide = settings.GetColumnGap() / 2;
  const CRect rcColumn(rcTitle.left - nSide, rcTitle.top, rcTitle.right + nSide,
                       rcTitle.bottom + settings.GetLabelGap());
  const int nLineHeight = dc.fontMetrics().height();
  const int nFitting = std::max(rcColumn.Height() / nLineHeight, 1);
  const QString title = ToQString(pie.GetTitle());
  const std::vector<int> starts = LineStarts(title, dc.font(), dc.device(), rcTitle.Width());
  const int nLines = std::min(static_cast<int>(starts.size()), nFitting);
  for (int k = 0; k < nLines; ++k) {
    const size_t nLine = static_cast<size_t>(k);
    const int nLength = k + 1 < nLines ? starts[nLine + 1] - starts[nLine] : -1;
    const QString line = title.mid(starts[nLine], nLength).trimmed();
    const int nTop = rcTitle.top + k * nLineHeight;
    DrawTextInRect(dc, CRect(rcColumn.left, nTop, rcColumn.right, nTop + nLineHeight), line,
                   TextFormat::Center | TextFormat::SingleLine | TextFormat::EndEllipsis);
  }
  pie.SetTitleHeight(nLines * nLineHeight);
}
