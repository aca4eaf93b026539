#include "testing/cuttexts.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTextItem>
#include <QWidget>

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

bool IsCut(const PaintedText& text) {
  return text.extent.left() < text.room.left() - kTolerance ||
         text.extent.right() > text.room.right() + kTolerance;
}

}  // namespace

std::vector<PaintedText> PaintTexts(QWidget& widget) {
  TextRecordingDevice device(widget.width(), widget.height());
  widget.render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
  return device.GetTexts();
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
    for (const PaintedText& text : PaintTexts(*pControl)) {
      if (IsCut(text)) {
        cut.push_back(QStringLiteral("%1 \"%2\" is %3 px wide in %4 px")
                          .arg(NameOf(*pControl), text.text)
                          .arg(text.extent.width(), 0, 'f', 1)
                          .arg(text.room.width(), 0, 'f', 1)
                          .toStdString());
      }
    }
  }
  return cut;
}

}  // namespace testing_support
