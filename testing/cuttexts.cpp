#include "testing/cuttexts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTextItem>
#include <QWidget>
#include <algorithm>

#include "testing/recordingpainter.h"

namespace testing_support {

namespace {

// Less than this past its room, a run loses no more than a glyph's side
// bearing.
constexpr double kTolerance = 0.5;

// Notes every run of text with where it goes and the clip it is drawn in,
// both on the device.
class TextRecordingEngine : public RecordingPaintEngine {
 public:
  std::vector<PaintedText> m_texts;

  void drawTextItem(const QPointF& point, const QTextItem& item) override {
    const QTransform transform = painter()->deviceTransform();
    const QPointF start = transform.map(point);
    const QRectF extent(start.x(), start.y() - item.ascent(), item.width(),
                        item.ascent() + item.descent());
    QRectF room(QPointF(0, 0), QSizeF(paintDevice()->width(), paintDevice()->height()));
    if (painter()->hasClipping()) {
      room &= transform.mapRect(painter()->clipBoundingRect());
    }
    m_texts.push_back({item.text(), extent, room, item.font()});
  }
};

class TextRecordingDevice : public RecordingPaintDevice {
 public:
  using RecordingPaintDevice::RecordingPaintDevice;

  QPaintEngine* paintEngine() const override { return &m_engine; }
  const std::vector<PaintedText>& GetTexts() const { return m_engine.m_texts; }

 private:
  mutable TextRecordingEngine m_engine;
};

// Whether the control shows a text that the user reads whole: a label, a
// read-only field, the headings of a list.
bool ShowsText(const QWidget& control) {
  if (const auto* pEdit = qobject_cast<const QLineEdit*>(&control)) {
    return pEdit->isReadOnly();
  }
  return qobject_cast<const QLabel*>(&control) != nullptr ||
         qobject_cast<const QHeaderView*>(&control) != nullptr;
}

// The control's id, or else its class; a list's headings by the list's.
QString NameOf(const QWidget& control) {
  if (qobject_cast<const QHeaderView*>(&control) != nullptr && control.parentWidget() != nullptr) {
    return NameOf(*control.parentWidget()) + QStringLiteral(" heading");
  }
  return control.objectName().isEmpty() ? QString::fromLatin1(control.metaObject()->className())
                                        : control.objectName();
}

// The texts painted in the region of the widget, or in all of it.
std::vector<PaintedText> Paint(QWidget& widget, const QRegion& region) {
  TextRecordingDevice device(widget.width(), widget.height());
  // A region paints from the target offset on: where it lies in the widget.
  widget.render(&device, region.boundingRect().topLeft(), region, QWidget::DrawChildren);
  return device.GetTexts();
}

// Notes the texts painted in the region of the control that run out of their
// room: where each is painted, or else, for a heading, its column, which may
// reach past the edge of the list's view, where the user scrolls to read it.
void AddCutTexts(QWidget& control, const QRegion& region, const QRectF& column,
                 std::vector<std::string>& cut) {
  const QRectF view = region.boundingRect();
  for (const PaintedText& text : Paint(control, region)) {
    QRectF room = text.room;
    if (!column.isNull()) {
      room = column;
      if (text.room.left() > view.left()) {
        room.setLeft(std::max(room.left(), text.room.left()));
      }
      if (text.room.right() < view.right()) {
        room.setRight(std::min(room.right(), text.room.right()));
      }
    }
    if (text.extent.left() < room.left() - kTolerance ||
        text.extent.right() > room.right() + kTolerance) {
      cut.push_back(QStringLiteral("%1 \"%2\" is %3 px wide in %4 px")
                        .arg(NameOf(control), text.text)
                        .arg(text.extent.width(), 0, 'f', 1)
                        .arg(room.width(), 0, 'f', 1)
                        .toStdString());
    }
  }
}

// Notes the headings cut, one column at a time.
void AddCutHeadings(QHeaderView& header, std::vector<std::string>& cut) {
  const QRect view = header.viewport()->geometry();
  for (int nSection = 0; nSection < header.count(); ++nSection) {
    const QRect column(view.left() + header.sectionViewportPosition(nSection), view.top(),
                       header.sectionSize(nSection), view.height());
    const QRect shown = column & view;
    if (!header.isSectionHidden(nSection) && !shown.isEmpty()) {
      AddCutTexts(header, shown, column, cut);
    }
  }
}

}  // namespace

std::vector<PaintedText> PaintTexts(QWidget& widget) {
  return Paint(widget, QRegion());
}

std::vector<std::string> CutTexts(QWidget& window) {
  std::vector<QWidget*> controls;
  if (ShowsText(window)) {
    controls.push_back(&window);
  }
  for (QWidget* pChild : window.findChildren<QWidget*>()) {
    if (ShowsText(*pChild) && pChild->isVisibleTo(&window)) {
      controls.push_back(pChild);
    }
  }
  std::vector<std::string> cut;
  for (QWidget* pControl : controls) {
    if (auto* pHeader = qobject_cast<QHeaderView*>(pControl)) {
      AddCutHeadings(*pHeader, cut);
    } else {
      AddCutTexts(*pControl, pControl->rect(), QRectF(), cut);
    }
  }
  return cut;
}

}  // namespace testing_support
