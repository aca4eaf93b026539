#pragma once

// What a chart window draws, recorded through its OnDraw as a repaint of the
// whole client area calls it, and sorted by what the charts draw: shaded
// bars, frames, lines and texts.

#include <QPainter>
#include <QString>
#include <string>
#include <vector>

#include "core/platform/colorref.h"
#include "core/platform/rect.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"
#include "testing/recordingpainter.h"

namespace testing_support {

// A shaded bar by its 2-pixel outline, or a text by its rectangle, with the
// colour it was drawn in.
struct DrawnShape {
  CRect rect;
  COLORREF color;
  QString text;

  bool operator==(const DrawnShape&) const = default;
};

// A chart class with its OnDraw open to the tests.
template <typename Chart>
class DrawProbe : public Chart {
 public:
  using Chart::OnDraw;
};

// Records what the chart draws; Probe is the chart class with OnDraw made
// public (DrawProbe). The painter starts as a chart's repaint starts it.
template <typename Probe>
std::vector<DrawnItem> RecordChart(Probe& chart) {
  const CRect rcClient = chart.GetClientRect();
  RecordingPaintDevice device(rcClient.Width(), rcClient.Height());
  QPainter painter(&device);
  painter.setClipRect(ToQRect(rcClient));
  painter.setPen(MakePen(RGB(0, 0, 0)));
  painter.setBrush(Qt::white);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(Qt::white);
  chart.OnDraw(painter, rcClient);
  painter.end();
  return device.GetItems();
}

// The shaded bars, in the order drawn: the outlines of 3-D bars.
inline std::vector<DrawnShape> BarsOf(const std::vector<DrawnItem>& items) {
  std::vector<DrawnShape> bars;
  for (const DrawnItem& item : items) {
    if (item.kind == DrawnItem::Rect && item.nPenWidth == 2 && !item.brush.isValid()) {
      bars.push_back({FromQRect(item.rect), FromQColor(item.pen), {}});
    }
  }
  return bars;
}

// The texts drawn with the rectangles they were clipped to, less those
// clipped away whole.
inline std::vector<DrawnShape> TextsOf(const std::vector<DrawnItem>& items) {
  std::vector<DrawnShape> texts;
  for (const DrawnItem& item : items) {
    if (item.kind == DrawnItem::Text && !item.rect.isEmpty()) {
      texts.push_back({FromQRect(item.rect), FromQColor(item.pen), item.text});
    }
  }
  return texts;
}

// A frame drawn as a closed polyline through the corners of its
// rectangle, with its pen (width 0 for one pixel).
struct DrawnFrame {
  CRect rect;
  COLORREF color;
  int nPenWidth;

  bool operator==(const DrawnFrame&) const = default;
};

// The frames, in the order drawn (open polylines, such as a bar's shadow,
// are none).
inline std::vector<DrawnFrame> FramesOf(const std::vector<DrawnItem>& items) {
  std::vector<DrawnFrame> frames;
  for (const DrawnItem& item : items) {
    const QPolygon& points = item.points;
    if (item.kind == DrawnItem::Polyline && points.size() == 5 && points.first() == points.last()) {
      frames.push_back({CRect(points[0].x(), points[0].y(), points[2].x(), points[2].y()),
                        FromQColor(item.pen), item.nPenWidth});
    }
  }
  return frames;
}

// The items of one kind.
inline std::vector<DrawnItem> ItemsOf(const std::vector<DrawnItem>& items, DrawnItem::Kind kind) {
  std::vector<DrawnItem> found;
  for (const DrawnItem& item : items) {
    if (item.kind == kind) {
      found.push_back(item);
    }
  }
  return found;
}

// The texts that neither show whole inside the box nor end in an
// ellipsis, each as "text" at its place; a null box stands for each text's own
// clip rectangle. A text may pass the box by the pixel that rounding its
// place gives.
inline std::vector<std::string> TextsCutShort(const std::vector<DrawnItem>& items,
                                              const QRect& box = {}) {
  std::vector<std::string> cut;
  for (const DrawnItem& item : items) {
    const QRect& limit = box.isNull() ? item.rect : box;
    if (item.kind != DrawnItem::Text || item.text.endsWith(QChar(0x2026)) ||
        (!limit.isNull() && limit.adjusted(-1, -1, 1, 1).contains(item.textBox))) {
      continue;
    }
    const QRect& at = item.textBox;
    cut.push_back('"' + item.text.toStdString() + "\" at " + std::to_string(at.x()) + ", " +
                  std::to_string(at.y()) + " " + std::to_string(at.width()) + " x " +
                  std::to_string(at.height()));
  }
  return cut;
}

// The pairs of texts that run into each other by more than the pixel that
// rounding their places gives, as "one / other".
inline std::vector<std::string> OverlappingTexts(const std::vector<DrawnItem>& items) {
  const auto inner = [](const DrawnItem& item) { return item.textBox.adjusted(1, 1, -1, -1); };
  std::vector<std::string> pairs;
  for (size_t i = 0; i < items.size(); ++i) {
    for (size_t j = i + 1; j < items.size(); ++j) {
      if (items[i].kind == DrawnItem::Text && items[j].kind == DrawnItem::Text &&
          inner(items[i]).intersects(inner(items[j]))) {
        pairs.push_back(items[i].text.toStdString() + " / " + items[j].text.toStdString());
      }
    }
  }
  return pairs;
}

}  // namespace testing_support
