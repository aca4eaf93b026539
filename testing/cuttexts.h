#pragma once

// Texts that a window paints cut: wider than the room they are painted in,
// so the user reads part of a figure or a heading ("0133.00" for 400133.00,
// "rence-events"). Judged on the painting itself, so a control that elides
// its text to end in "…" passes, whatever its alignment; fonts differ by
// machine, and so do the texts found cut.

#include <QFont>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

class QWidget;

namespace testing_support {

// One run of text as a widget paints it, in the widget's coordinates.
struct PaintedText {
  QString text;
  QRectF extent;  // from the pen position to the end of the run's advance
  QRectF room;    // the clip in force, within the widget
  QFont font;
};

// The texts that the widget and its children paint, in the order painted.
std::vector<PaintedText> PaintTexts(QWidget& widget);

// Every label, read-only line edit and list heading in the window (the window
// included, controls hidden in it left out) whose painted text runs past its
// room to the left or right, each as its name (the control id, or else the
// class), the text and the widths, such as
// `5043 "400133.00" is 60.0 px wide in 49.0 px`. Empty when all fit.
std::vector<std::string> CutTexts(QWidget& window);

}  // namespace testing_support
