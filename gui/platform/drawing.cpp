/*
 * Maps drawing calls given in integer points and rectangles onto a QPainter so that shapes cover
 * consistent pixels. With a one-pixel pen, rectangles, ellipses, arcs and pies cover left to right
 * - 1 and top to bottom - 1; a wider pen is centred on the edges instead. IsThinPen chooses
 * between these two geometries. EllipseRect supplies the rectangle for the ellipse, pie and arc,
 * and SpanOf turns two radial points into Qt's start and span angles. Text calls translate
 * TextFormat flags into Qt flags, eliding and clipping as asked, and save and restore the painter
 * around their changes.
 */
#include "gui/platform/drawing.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/platform/qtgeometry.h"

namespace {

QPolygon ToQPolygon(std::span<const CPoint> points) {
  QPolygon polygon;
  polygon.reserve(static_cast<qsizetype>(points.size()));
  for (const CPoint& point : points) {
    polygon.append(ToQPoint(point));
  }
  return polygon;
}

bool IsThinPen(const QPainter& painter) {
  // MakePen gives a one-pixel pen a width of 0, and a width of 1 counts the same.
  return painter.pen().widthF() <= 1.0;
}

// The rectangle Qt is given for an ellipse fitting the rectangle. Drawn with
// a one-pixel pen, Qt's ellipses, arcs and pies then cover the pixels left to
// right - 1 and top to bottom - 1 alike; a wider pen is centred on the edges.
QRectF EllipseRect(const QPainter& painter, const CRect& rect) {
  if (IsThinPen(painter)) {
    // For example, CRect(2, 2, 18, 12) becomes QRectF(2.25, 2.25, 15.5, 9.5), whose thin outline
    // inks columns 2..17 and rows 2..11.
    return QRectF(rect.left + 0.25, rect.top + 0.25, rect.Width() - 0.5, rect.Height() - 0.5);
  }
  return QRectF(rect.left, rect.top, rect.Width(), rect.Height());
}

// Where Qt draws the part of the ellipse fitting the rectangle that runs
// from the radial through ptStart counter-clockwise to the radial through
// ptEnd: Qt's angles, in sixteenths of a degree, are the parameters of the
// ellipse points on those radials, and the span is more than 0 and at most a
// full turn.
struct ArcSpan {
  QRectF ellipse;
  int nStart;
  int nSpan;
};

ArcSpan SpanOf(const QPainter& painter, const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  constexpr int kFullTurn = 360 * 16;
  const QRectF ellipse = EllipseRect(painter, rect);
  const QPointF centre = ellipse.center();
  // Radii are kept at no less than half a pixel so the divisions below have a usable divisor even
  // for a one-pixel rectangle.
  const double rx = std::max(ellipse.width() / 2, 0.5);
  const double ry = std::max(ellipse.height() / 2, 0.5);
  const auto angle = [&](CPoint point) {
    // The y difference is negated because pixel y grows downward while Qt's angles run
    // counter-clockwise. Dividing by the radii gives the ellipse parameter. In a 20 by 16
    // rectangle the centre is (10, 8): (19, 8) gives 0 and (10, 0) gives atan2(8 / 7.75, 0), which
    // is 90 degrees or 1440.
    const double dAngle = std::atan2((centre.y() - point.y) / ry, (point.x - centre.x()) / rx);
    return static_cast<int>(std::lround(dAngle * 180 / std::numbers::pi * 16));
  };
  const int nStart = angle(ptStart);
  // The double modulo brings a negative difference into 0..5759: from 2880 (left) to 0 (right)
  // gives (-2880 % 5760 + 5760) % 5760 = 2880, the lower half.
  const int nSpan = ((angle(ptEnd) - nStart) % kFullTurn + kFullTurn) % kFullTurn;
  // A zero span means the two radials coincide, and it becomes a full turn so the whole ellipse is
  // drawn.
  return {ellipse, nStart, nSpan == 0 ? kFullTurn : nSpan};
}

int ToQtAlignment(TextFormat format) {
  // Center takes precedence over Right when both are set.
  int nFlags = Qt::AlignLeft;
  if (HasFormat(format, TextFormat::Center)) {
    nFlags = Qt::AlignHCenter;
  } else if (HasFormat(format, TextFormat::Right)) {
    nFlags = Qt::AlignRight;
  }
  // Text spread over several lines is always top-aligned, so VCenter and Bottom are ignored; it
  // wraps only with WordBreak.
  if (!HasFormat(format, TextFormat::SingleLine)) {
    return nFlags | Qt::AlignTop |
           (HasFormat(format, TextFormat::WordBreak) ? Qt::TextWordWrap : 0);
  }
  nFlags |= Qt::TextSingleLine;
  // On a single line, VCenter takes precedence over Bottom.
  if (HasFormat(format, TextFormat::VCenter)) {
    return nFlags | Qt::AlignVCenter;
  }
  return nFlags | (HasFormat(format, TextFormat::Bottom) ? Qt::AlignBottom : Qt::AlignTop);
}

}  // namespace

void DrawLine(QPainter& painter, CPoint from, CPoint to) {
  painter.drawLine(ToQPoint(from), ToQPoint(to));
}

void DrawPolyline(QPainter& painter, std::span<const CPoint> points) {
  painter.drawPolyline(ToQPolygon(points));
}

void DrawPolygon(QPainter& painter, std::span<const CPoint> points) {
  painter.drawPolygon(ToQPolygon(points), Qt::OddEvenFill);
}

void DrawRectangle(QPainter& painter, const CRect& rect) {
  if (IsThinPen(painter)) {
    // Qt's outline of an integer QRect covers width + 1 pixels with a thin pen, so one is taken
    // off: CRect(2, 2, 8, 6) inks columns 2..7.
    painter.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
  } else {
    // The full-size QRectF centres a wide pen on the edges: a 2-pixel pen on edges 4 and 12 inks
    // columns 3, 4, 11 and 12.
    painter.drawRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
  }
}

void DrawEllipse(QPainter& painter, const CRect& rect) {
  if (!rect.IsRectEmpty()) {
    painter.drawEllipse(EllipseRect(painter, rect));
  }
}

void DrawPie(QPainter& painter, const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  if (!rect.IsRectEmpty()) {
    const ArcSpan span = SpanOf(painter, rect, ptStart, ptEnd);
    painter.drawPie(span.ellipse, span.nStart, span.nSpan);
  }
}

void DrawArc(QPainter& painter, const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  if (!rect.IsRectEmpty()) {
    const ArcSpan span = SpanOf(painter, rect, ptStart, ptEnd);
    painter.drawArc(span.ellipse, span.nStart, span.nSpan);
  }
}

void FillSolidRect(QPainter& painter, const CRect& rect, COLORREF color) {
  CRect normal = rect;
  // Normalizing swaps reversed edges, so CRect(6, 3, 2, 1) fills columns 2..5 and rows 1..2.
  normal.NormalizeRect();
  painter.fillRect(ToQRect(normal), ToQColor(color));
}

void DrawTextInRect(QPainter& painter, const CRect& rect, const QString& text, TextFormat format) {
  const bool bClip = !HasFormat(format, TextFormat::NoClip);
  // With clipping on, an empty rectangle could show nothing, so the call returns early; with
  // NoClip the text is still drawn.
  if (bClip && rect.IsRectEmpty()) {
    return;
  }
  QString shown = text;
  // Only text kept on one line is elided; the width is clamped at 0 for a reversed rectangle.
  const bool bOneLine =
      HasFormat(format, TextFormat::SingleLine) || !HasFormat(format, TextFormat::WordBreak);
  if (bOneLine &&
      (HasFormat(format, TextFormat::EndEllipsis) || HasFormat(format, TextFormat::WordEllipsis))) {
    shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(rect.Width(), 0));
  }
  // Saving and restoring keeps this clip from reaching the caller.
  painter.save();
  if (bClip) {
    // Intersecting with an existing clip keeps the text inside both the caller's clip and the
    // rectangle.
    painter.setClipRect(ToQRect(rect), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  painter.drawText(ToQRect(rect), ToQtAlignment(format) | (bClip ? 0 : Qt::TextDontClip), shown);
  painter.restore();
}

void DrawTextAt(QPainter& painter, CPoint topLeft, const QString& text) {
  // The rectangle is sized to the text's extent and not clipped, so the whole line shows from
  // topLeft.
  painter.drawText(ToQRect(CRect(topLeft, GetTextExtent(painter, text))),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void DrawChartLabel(QPainter& painter, const CRect& rect, const QString& text, const QFont& font,
                    COLORREF color) {
  // The save and restore return the caller's font and pen after the label is drawn.
  painter.save();
  painter.setFont(font);
  painter.setPen(ToQColor(color));
  DrawTextInRect(
      painter, rect, text,
      TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine | TextFormat::EndEllipsis);
  painter.restore();
}

int ChartLabelBandHeight(const QFont& font, int nMinimum) {
  return std::max(nMinimum, QFontMetrics(font).height());
}

CSize GetTextExtent(const QPainter& painter, const QString& text) {
  const QFontMetrics metrics = painter.fontMetrics();
  // The width is the advance of the whole text, and the height is the font's line height.
  return CSize(metrics.horizontalAdvance(text), metrics.height());
}
