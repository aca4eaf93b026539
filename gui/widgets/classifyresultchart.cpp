/*
 * Draws a classification result as bars inside a sunken frame. paintEvent moves the origin to the
 * frame's contents and clips to them, then Draw paints a bordered white area and moves the origin
 * to the corner of the axes. The static Arrange and BarRect turn the client size and the scores
 * into positions. SetScores stores names and scores and asks for a repaint; each paint arranges
 * afresh from the current size, and since Draw reads one name per score, there must be at least as
 * many names as scores.
 */
#include "gui/widgets/classifyresultchart.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qttext.h"

namespace {

constexpr COLORREF kBestColor = RGB(18, 64, 186);
constexpr COLORREF kOtherColor = RGB(219, 218, 213);
constexpr char kFace[] = "Verdana";
constexpr int kAxisFontHeight = 13;
constexpr int kNameFontHeight = 12;
constexpr int kResultFontHeight = 14;
constexpr int kLeft = 20;           // the origin's distance from the left edge
constexpr int kBottom = 40;         // and from the bottom edge
constexpr int kMarginX = 60;        // the client width less W
constexpr int kMarginY = 120;       // the client height less H
constexpr int kMaxHalfBar = 17;     // the half width of a bar with room to spare
constexpr double kRoomyBar = 20.0;  // a third of the pitch that counts as room to spare
constexpr int kNameTop = 10;        // class names hang this far below the axis
constexpr int kNameGap = 4;         // between the names of neighbouring classes
constexpr int kBorder = 1;          // the black border of the chart's area

}  // namespace

CClassifyResultChart::CClassifyResultChart(QWidget* pParent) : QFrame(pParent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
}

void CClassifyResultChart::SetScores(std::vector<std::string> names, std::vector<double> scores) {
  m_names = std::move(names);
  m_scores = std::move(scores);
  update();
}

CClassifyResultChart::Layout CClassifyResultChart::Arrange(CSize client,
                                                           const std::vector<double>& scores) {
  Layout layout;
  layout.nWidth = client.cx - kMarginX;
  layout.nHeight = client.cy - kMarginY;
  const int nCount = static_cast<int>(scores.size());
  if (nCount == 0) {
    return layout;
  }
  // Example: a 400 x 300 client gives W 340 and H 180; three classes give a pitch of (340 - 20) /
  // 3 = 106, and a third of 340 / 3, 37.8, is over 20, so the half bar is 17. At 200 wide with
  // five classes, W 140 gives pitch 24 and a third of 9.33, so half bar 9.
  layout.nPitch = (layout.nWidth - kLeft) / nCount;
  const double dThird = static_cast<double>(layout.nWidth) / nCount / 3;
  layout.nHalfBar = dThird > kRoomyBar ? kMaxHalfBar : TruncateToPixels(dThird);
  // The search starts at -1 and takes only strictly greater scores, so ties keep the first class,
  // NaN never wins, and nBest stays -1 when no score is above -1.
  double dBest = -1.0;
  for (int i = 0; i < nCount; ++i) {
    if (scores[i] > dBest) {
      dBest = scores[i];
      layout.nBest = i;
    }
  }
  // A best score of 0 (or one beyond the double range) leaves nothing to
  // scale by.
  const double dScale = layout.nHeight / dBest;
  layout.dScale = dBest > 0 && std::isfinite(dScale) ? dScale : 0;
  return layout;
}

CRect CClassifyResultChart::BarRect(const Layout& layout, int i, double dScore) {
  // x is measured after Draw has already moved the origin by kLeft, so kLeft counts twice from the
  // client edge: class 0 at pitch 106 has its middle at 53 + 20 = 73 and spans 56..90.
  const int x = layout.nPitch / 2 + kLeft + i * layout.nPitch;
  // Negating makes the bar rise into negative y: 0.5 at scale 180 gives a top of -90. The tests
  // expect NaN to give 0 and a top beyond range to be held at -(1 << 20).
  const int nTop = TruncateToPixels(std::floor(-dScore * layout.dScale));
  return CRect(x - layout.nHalfBar, nTop, x + layout.nHalfBar, 1);
}

void CClassifyResultChart::paintEvent(QPaintEvent*) {
  QPainter dc(this);
  const QRect area = contentsRect();
  dc.save();
  dc.translate(area.topLeft());
  dc.setClipRect(0, 0, area.width(), area.height());
  Draw(dc, CSize(area.width(), area.height()));
  dc.restore();
  // The frame is drawn after restore, without the translation and clip, so the chart's painting
  // never covers the sunken frame.
  drawFrame(&dc);
}

void CClassifyResultChart::Draw(QPainter& dc, CSize client) const {
  dc.setPen(MakePen(RGB(0, 0, 0)));
  dc.setBrush(MakeBrush(RGB(255, 255, 255)));
  DrawRectangle(dc, CRect(0, 0, client.cx, client.cy));
  // From here y = 0 is the class axis, 40 pixels above the bottom, and x = 0 lies 20 pixels in
  // from the left.
  dc.translate(kLeft, client.cy - kBottom);

  const Layout layout = Arrange(client, m_scores);
  const int nCount = static_cast<int>(m_scores.size());
  // What passes the frame's border, or a class's pitch, ends in an ellipsis.
  const int nRight = client.cx - kLeft - kBorder;
  // Without a best class, the result line and the note are both left out. For a 300-high client
  // the result line lands at -(180 + 70), 10 pixels below the area's top, and the note 20 pixels
  // lower.
  if (layout.nBest >= 0) {
    dc.setFont(MakeFont(kFace, kResultFontHeight));
    const QString prefix = QStringLiteral("The most likely class is '");
    const QString suffix = QStringLiteral("'");
    // The class name gets whatever the fixed prefix and suffix leave of nRight, never less than 0.
    const int nNameRoom = nRight - GetTextExtent(dc, prefix + suffix).cx;
    const QString name =
        dc.fontMetrics().elidedText(ToQString(m_names[static_cast<size_t>(layout.nBest)]),
                                    Qt::ElideRight, std::max(nNameRoom, 0));
    DrawTextAt(dc, CPoint(0, -(layout.nHeight + 70)), prefix + name + suffix);
    const QString note = QStringLiteral("Note: Bar height is relative to the maximum.");
    DrawTextAt(dc, CPoint(0, -(layout.nHeight + 50)),
               dc.fontMetrics().elidedText(note, Qt::ElideRight, std::max(nRight, 0)));
  }

  dc.setFont(MakeFont(kFace, kNameFontHeight));
  // Names get the pitch less 4 so that neighbours keep apart; a pitch of 4 or less leaves them no
  // width.
  const int nNameWidth = std::max(layout.nPitch - kNameGap, 0);
  for (int i = 0; i < nCount; ++i) {
    const COLORREF color = i == layout.nBest ? kBestColor : kOtherColor;
    // Pen and brush share the colour, so a bar has no outline of another shade; only the first
    // best class is blue.
    dc.setPen(MakePen(color));
    dc.setBrush(MakeBrush(color));
    const CRect rcBar = BarRect(layout, i, m_scores[static_cast<size_t>(i)]);
    DrawRectangle(dc, rcBar);
    dc.setPen(MakePen(RGB(0, 0, 0)));
    const QString name = dc.fontMetrics().elidedText(ToQString(m_names[static_cast<size_t>(i)]),
                                                     Qt::ElideRight, nNameWidth);
    // Each name is centred under its bar's middle, 10 pixels below the axis.
    const int x = (rcBar.left + rcBar.right) / 2;
    DrawTextAt(dc, CPoint(x - GetTextExtent(dc, name).cx / 2, kNameTop), name);
  }

  dc.setPen(MakePen(RGB(0, 0, 0)));
  dc.setFont(MakeFont(kFace, kAxisFontHeight));
  // The class axis runs from x 20 to W and the score axis rises from (20, 0) to -H; "Class" sits 5
  // pixels past the axis end, centred on it, and "Probability" is centred over the score axis, 5
  // pixels above its top.
  DrawLine(dc, CPoint(kLeft, 0), CPoint(layout.nWidth, 0));
  const QString classCaption = QStringLiteral("Class");
  DrawTextAt(dc, CPoint(layout.nWidth + 5, -GetTextExtent(dc, classCaption).cy / 2), classCaption);
  DrawLine(dc, CPoint(kLeft, 0), CPoint(kLeft, -layout.nHeight));
  const QString scoreCaption = QStringLiteral("Probability");
  const CSize scoreExtent = GetTextExtent(dc, scoreCaption);
  DrawTextAt(dc, CPoint(kLeft - scoreExtent.cx / 2, -(layout.nHeight + scoreExtent.cy + 5)),
             scoreCaption);
}
