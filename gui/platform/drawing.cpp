#include "gui/platform/drawing.h"

#include <QFontMetrics>
#include <QPolygon>
#include <algorithm>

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
  return painter.pen().widthF() <= 1.0;
}

int ToQtAlignment(TextFormat format) {
  int nFlags = Qt::AlignLeft;
  if (HasFormat(format, TextFormat::Center)) {
    nFlags = Qt::AlignHCenter;
  } else if (HasFormat(format, TextFormat::Right)) {
    nFlags = Qt::AlignRight;
  }
  if (!HasFormat(format, TextFormat::SingleLine)) {
    return nFlags | Qt::AlignTop |
           (HasFormat(format, TextFormat::WordBreak) ? Qt::TextWordWrap : 0);
  }
  nFlags |= Qt::TextSingleLine;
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
    painter.drawRect(QRect(rect.left, rect.top, rect.Width() - 1, rect.Height() - 1));
  } else {
    painter.drawRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()));
  }
}

void FillSolidRect(QPainter& painter, const CRect& rect, COLORREF color) {
  CRect normal = rect;
  normal.NormalizeRect();
  painter.fillRect(ToQRect(normal), ToQColor(color));
}

void DrawTextInRect(QPainter& painter, const CRect& rect, const QString& text, TextFormat format) {
  const bool bClip = !HasFormat(format, TextFormat::NoClip);
  if (bClip && rect.IsRectEmpty()) {
    return;
  }
  QString shown = text;
  const bool bOneLine =
      HasFormat(format, TextFormat::SingleLine) || !HasFormat(format, TextFormat::WordBreak);
  if (bOneLine &&
      (HasFormat(format, TextFormat::EndEllipsis) || HasFormat(format, TextFormat::WordEllipsis))) {
    shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, std::max(rect.Width(), 0));
  }
  painter.save();
  if (bClip) {
    painter.setClipRect(ToQRect(rect), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  }
  painter.drawText(ToQRect(rect), ToQtAlignment(format) | (bClip ? 0 : Qt::TextDontClip), shown);
  painter.restore();
}

void DrawTextAt(QPainter& painter, CPoint topLeft, const QString& text) {
  painter.drawText(ToQRect(CRect(topLeft, GetTextExtent(painter, text))),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text);
}

void DrawChartLabel(QPainter& painter, const CRect& rect, const QString& text, const QFont& font,
                    COLORREF color) {
  painter.save();
  painter.setFont(font);
  painter.setPen(ToQColor(color));
  DrawTextInRect(
      painter, rect, text,
      TextFormat::Center | TextFormat::VCenter | TextFormat::SingleLine | TextFormat::EndEllipsis);
  painter.restore();
}

CSize GetTextExtent(const QPainter& painter, const QString& text) {
  const QFontMetrics metrics = painter.fontMetrics();
  return CSize(metrics.horizontalAdvance(text), metrics.height());
}
