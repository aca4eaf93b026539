#pragma once

// A paint device that records what is drawn on it, with the pen, brush and
// clip rectangle in force, so that tests can check the geometry and colours
// of a drawing without depending on fonts or pixels.

#include <QColor>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <vector>

namespace testing_support {

struct DrawnItem {
  enum Kind { Line, Polyline, Polygon, Rect, Text, Ellipse };
  Kind kind;
  QPolygon points;  // the line's two ends, the polyline's or polygon's points
  QRect rect;       // the rectangle or the ellipse's; for a text its clip rectangle
  QString text;
  QColor pen;
  int nPenWidth;  // 0 for a one-pixel pen
  Qt::PenStyle penStyle;
  QColor brush;   // invalid without a brush
  QRect textBox;  // for a text, where it goes: as wide as it is, from its ascent to its descent
};

class RecordingPaintEngine : public QPaintEngine {
 public:
  RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  std::vector<DrawnItem> m_items;

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

  void drawLines(const QLine* pLines, int nCount) override {
    for (int i = 0; i < nCount; ++i) {
      Add(DrawnItem::Line).points = QPolygon({pLines[i].p1(), pLines[i].p2()});
    }
  }
  void drawLines(const QLineF* pLines, int nCount) override {
    for (int i = 0; i < nCount; ++i) {
      Add(DrawnItem::Line).points = QPolygon({pLines[i].p1().toPoint(), pLines[i].p2().toPoint()});
    }
  }
  void drawRects(const QRect* pRects, int nCount) override {
    for (int i = 0; i < nCount; ++i) {
      Add(DrawnItem::Rect).rect = pRects[i];
    }
  }
  void drawRects(const QRectF* pRects, int nCount) override {
    for (int i = 0; i < nCount; ++i) {
      Add(DrawnItem::Rect).rect = pRects[i].toRect();
    }
  }
  // Paths come from lines and polylines drawn with a dashed or dotted pen.
  void drawPath(const QPainterPath& path) override {
    for (const QPolygonF& subpath : path.toSubpathPolygons()) {
      Add(DrawnItem::Polyline).points = subpath.toPolygon();
    }
  }
  void drawEllipse(const QRect& rect) override { Add(DrawnItem::Ellipse).rect = rect; }
  void drawEllipse(const QRectF& rect) override {
    Add(DrawnItem::Ellipse).rect = rect.toAlignedRect();
  }
  void drawPolygon(const QPoint* pPoints, int nCount, PolygonDrawMode mode) override {
    QPolygon polygon;
    for (int i = 0; i < nCount; ++i) {
      polygon.append(pPoints[i]);
    }
    Add(mode == PolylineMode ? DrawnItem::Polyline : DrawnItem::Polygon).points = polygon;
  }
  void drawPolygon(const QPointF* pPoints, int nCount, PolygonDrawMode mode) override {
    QPolygon polygon;
    for (int i = 0; i < nCount; ++i) {
      polygon.append(pPoints[i].toPoint());
    }
    Add(mode == PolylineMode ? DrawnItem::Polyline : DrawnItem::Polygon).points = polygon;
  }
  void drawTextItem(const QPointF& baseline, const QTextItem& textItem) override {
    DrawnItem& item = Add(DrawnItem::Text);
    item.text = textItem.text();
    item.rect = painter()->hasClipping() ? painter()->clipBoundingRect().toAlignedRect() : QRect();
    item.textBox = QRectF(baseline.x(), baseline.y() - textItem.ascent(), textItem.width(),
                          textItem.ascent() + textItem.descent())
                       .toAlignedRect();
  }

 private:
  DrawnItem& Add(DrawnItem::Kind kind) {
    const QPen pen = painter()->pen();
    const QBrush brush = painter()->brush();
    m_items.push_back({kind,
                       {},
                       {},
                       {},
                       pen.color(),
                       pen.width() <= 1 ? 0 : pen.width(),
                       pen.style(),
                       brush.style() == Qt::NoBrush ? QColor() : brush.color(),
                       {}});
    return m_items.back();
  }
};

class RecordingPaintDevice : public QPaintDevice {
 public:
  RecordingPaintDevice(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight) {}
  ~RecordingPaintDevice() override = default;

  QPaintEngine* paintEngine() const override { return &m_engine; }
  const std::vector<DrawnItem>& GetItems() const { return m_engine.m_items; }

 protected:
  int metric(PaintDeviceMetric metric) const override {
    switch (metric) {
      case PdmWidth:
        return m_nWidth;
      case PdmHeight:
        return m_nHeight;
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return 96;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      case PdmWidthMM:
        return m_nWidth * 254 / 960;
      case PdmHeightMM:
        return m_nHeight * 254 / 960;
      default:
        return 0;
    }
  }

 private:
  int m_nWidth;
  int m_nHeight;
  mutable RecordingPaintEngine m_engine;
};

}  // namespace testing_support
