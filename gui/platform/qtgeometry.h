#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "core/platform/colorref.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"
#include "core/platform/size.h"

// Geometry and colour between the core's types and Qt's. A CRect's right and
// bottom lie outside it; a QRect is converted by its width and height, so
// QRect::right() and bottom() (one less) never enter ported arithmetic.

inline QColor ToQColor(COLORREF color) {
  return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}
inline COLORREF FromQColor(const QColor& color) {
  return RGB(color.red(), color.green(), color.blue());
}
inline QRect ToQRect(const CRect& rect) {
  return QRect(rect.left, rect.top, rect.Width(), rect.Height());
}
inline CRect FromQRect(const QRect& rect) {
  return CRect(rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height());
}
inline QPoint ToQPoint(CPoint point) {
  return QPoint(point.x, point.y);
}
inline CPoint FromQPoint(const QPoint& point) {
  return CPoint(point.x(), point.y());
}
inline QSize ToQSize(CSize size) {
  return QSize(size.cx, size.cy);
}
inline CSize FromQSize(const QSize& size) {
  return CSize(size.width(), size.height());
}
