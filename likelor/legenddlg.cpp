/*
 * A tool window that lists each class of a trained model as a coloured square and its name. Init
 * stores the model and settings, neither of them owned, and resizes the window to GetLegendSize,
 * which measures the widest class name in the legend font. paintEvent clears to white and draws
 * one row every 15 px from y = 5. Until a trained model and settings are given, the window keeps
 * its first size and shows only white.
 */
#include "likelor/legenddlg.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/drawinfo.h"
#include "core/platform/sinks.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/drawing.h"
#include "gui/platform/qttext.h"
#include "gui/widgets/drawdescs.h"

namespace likelor {

namespace {

constexpr int kMargin = 5;
constexpr int kLineHeight = 15;
constexpr int kExtraWidth = 50;
constexpr int kExtraHeight = 35;

}  // namespace

CLegendDlg::CLegendDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Legend"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  // This starting size in dialog units remains whenever no trained model is given.
  resize(DialogSizeToPixels(133, 97));
}

void CLegendDlg::Init(CBayesData* pData, CDrawInfo* pDrawInfo) {
  m_pData = pData;
  m_pDrawInfo = pDrawInfo;
  resize(GetLegendSize());
}

QSize CLegendDlg::GetLegendSize() const {
  VASSERT(m_pData != nullptr && m_pDrawInfo != nullptr);
  // Returning the current size makes Init on an untrained model leave the window as it is.
  if (m_pData == nullptr || m_pDrawInfo == nullptr || !m_pData->hasTrained()) {
    return size();
  }
  const QFontMetrics metrics(MakeFont(m_pDrawInfo->m_fontLegend));
  int nWidest = 0;
  for (int c = 0; c < m_pData->numClass(); ++c) {
    nWidest = std::max(nWidest, metrics.horizontalAdvance(ToQString(m_pData->className(c))));
  }
  // One class gives 5 + 15 + 35 = 55 px; two give 70.
  return QSize(nWidest + kExtraWidth, kMargin + kLineHeight * m_pData->numClass() + kExtraHeight);
}

void CLegendDlg::paintEvent(QPaintEvent*) {
  VASSERT(m_pData != nullptr && m_pDrawInfo != nullptr);
  QPainter dc(this);
  // The window is cleared before the data check, so an empty legend still paints white.
  FillSolidRect(dc, CRect(0, 0, width(), height()), RGB(255, 255, 255));
  if (m_pData == nullptr || m_pDrawInfo == nullptr || !m_pData->hasTrained()) {
    return;
  }
  // The line pen outlines each square.
  dc.setPen(MakePen(m_pDrawInfo->m_penLine));
  dc.setFont(MakeFont(m_pDrawInfo->m_fontLegend));
  dc.setBackgroundMode(Qt::TransparentMode);
  const int b = m_pDrawInfo->m_nLegendBox;
  int y = kMargin;
  for (int c = 0; c < m_pData->numClass(); ++c, y += kLineHeight) {
    dc.setBrush(MakeBrush(m_pDrawInfo->GetClassBrush(c)));
    DrawRectangle(dc, CRect(kMargin, y, kMargin + b, y + b));
    // The name starts two box widths from the margin, one box width past the square, at the
    // square's top.
    DrawTextAt(dc, CPoint(kMargin + 2 * b, y), ToQString(m_pData->className(c)));
  }
}

}  // namespace likelor
