/*
 * Builds the text lines and screen rectangle of a chart tooltip, then paints them. ShowCount and
 * ShowClass each replace the lines, measure the widest one in the tip font and place the box
 * beside the point, moving it so that it stays inside the client rectangle. Hide empties both the
 * box and the lines. Draw does nothing while the box is empty, so a Show call is what makes the
 * tip visible, and Draw paints at most the first two lines.
 */
#include "likelor/charttip.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/numbertext.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/drawdescs.h"

namespace likelor {

namespace {

constexpr int kPadding = 10;
constexpr int kTextIndent = 5;

}  // namespace

void CChartTip::ShowCount(const CDrawInfo& settings, CPoint point, const CRect& rcClient,
                          double dPercent, int nCount) {
  // Replaces any earlier lines. With the test's default settings, 12.5 and 5 give "Count: 12.50 %
  // (5)".
  m_lines = {"Count: " + DoubleToString(dPercent, settings.m_nDecimals) + " % (" +
             IntToString(nCount) + ")"};
  const int nWidth = WidestLine(settings) + kPadding;
  // One line of text plus half a line of space above and below it. The test gets 26, so the
  // default tip font height is 13.
  const int nHeight = 2 * settings.m_nTipFontHeight;
  constexpr int kRight = 20;
  constexpr int kDown = 30;
  int x = point.x + kRight;
  int y = point.y + kDown;
  // The box flips to the point's other side with the same gap instead of being clipped. From the
  // test: a point at (395, 295) in 400 × 300 would put the box past both edges, so its right edge
  // becomes 395 − 20 = 375 and its bottom 295 − 30 = 265.
  if (x + nWidth > rcClient.right) {
    x = point.x - nWidth - kRight;
  }
  if (y + nHeight > rcClient.bottom) {
    y = point.y - nHeight - kDown;
  }
  m_rcBox = CRect(x, y, x + nWidth, y + nHeight);
}

void CChartTip::ShowClass(const CDrawInfo& settings, CPoint point, const CRect& rcClient,
                          const std::string& strClass, double dShare, int nCount) {
  m_lines = {"Class: " + strClass, "Count: " + DoubleToString(dShare, settings.m_nDecimals) +
                                       "% (" + IntToString(nCount) + ")"};
  const int nWidth = WidestLine(settings) + kPadding;
  // Two lines need three font heights, plus the 5 px that Draw adds before the second line: 3 × 13
  // + 5 = 44 with the defaults.
  const int nHeight = 3 * settings.m_nTipFontHeight + 5;
  constexpr int kDown = 20;
  // Instead of flipping, the box moves left only by its overflow, so its right edge lands exactly
  // on the client's right edge. A box that already fits keeps x at the point.
  const int x = point.x - std::max(point.x + nWidth - rcClient.right, 0);
  int y = point.y + kDown;
  if (y + nHeight > rcClient.bottom) {
    y = point.y - nHeight - kDown;
  }
  m_rcBox = CRect(x, y, x + nWidth, y + nHeight);
}

void CChartTip::Hide() {
  m_rcBox.SetRectEmpty();
  m_lines.clear();
}

// Returns 0 when there are no lines.
int CChartTip::WidestLine(const CDrawInfo& settings) const {
  const QFontMetrics metrics(MakeFont(settings.m_fontTip));
  int nWidest = 0;
  for (const std::string& strLine : m_lines) {
    nWidest = std::max(nWidest, metrics.horizontalAdvance(ToQString(strLine)));
  }
  return nWidest;
}

void CChartTip::Draw(QPainter& dc, const CDrawInfo& settings) const {
  if (m_rcBox.IsRectEmpty()) {
    return;
  }
  // The caller's pen, brush, font and background mode come back at restore.
  dc.save();
  dc.setPen(MakePen(RGB(0, 0, 0)));
  dc.setBrush(MakeBrush(RGB(255, 255, 255)));
  DrawRectangle(dc, m_rcBox);
  dc.setFont(MakeFont(settings.m_fontTip));
  dc.setBackgroundMode(Qt::TransparentMode);
  const int h = settings.m_nTipFontHeight;
  // The first line sits half a font height below the top. The second sits one font height plus 5
  // px below the first, which matches the +5 in ShowClass's height.
  const int tops[] = {m_rcBox.top + h / 2, m_rcBox.top + 3 * h / 2 + 5};
  // The bound on tops keeps a longer list of lines from indexing past the array.
  for (size_t i = 0; i < m_lines.size() && i < std::size(tops); ++i) {
    DrawTextAt(dc, CPoint(m_rcBox.left + kTextIndent, tops[i]), ToQString(m_lines[i]));
  }
  dc.restore();
}

}  // namespace likelor
