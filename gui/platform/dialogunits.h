#pragma once

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QSize>
#include <QWidget>
#include <utility>

#include "core/platform/rect.h"
#include "gui/platform/controls.h"

// Dialog units, in which dialog layouts give their rectangles, become pixels
// with fixed base units: 4 horizontal units are 6 pixels and 8 vertical units
// are 13 pixels. Each coordinate is converted on its own and rounded to the
// nearest pixel (halves away from zero).

// The font of the dialog layouts, 8-point "MS Shell Dlg" (11 pixels, or the
// fallback face): text in it fits the rectangles that dialog units give.
QFont DialogFont();

int DialogUnitsToPixelsX(int x);
int DialogUnitsToPixelsY(int y);
// A rectangle (left, top, right, bottom) in dialog units.
CRect DialogUnitsToPixels(const CRect& rect);
// A width and height in dialog units.
QSize DialogSizeToPixels(int cx, int cy);

// Places a control at a layout's rectangle given as (x, y, width, height) in
// dialog units.
void PlaceControl(QWidget* pControl, int x, int y, int cx, int cy);

// A heading: the text at (x, y) in dialog units, followed by an etched line
// that runs to x + cx.
QLabel* AddEtchedHeading(QWidget* pParent, int x, int y, int cx, const QString& text);

// Sizes a dialog for a body of cx by cy dialog units below its menu bar (the
// original platform kept menus outside the client area), with the bar laid
// over the top. Returns the bar's height, by which the body's controls, placed
// in dialog units, move down: those made before the call are moved here.
int FitBelowMenuBar(QWidget* pDialog, QWidget* pMenuBar, int cx, int cy);

// Creates a control as `new T(args..., pParent)`, gives it the id (none when
// nID is 0 or less, as for labels) and places it at (x, y, cx, cy) in dialog
// units. The parent owns it.
template <typename T, typename... Args>
T* AddControl(QWidget* pParent, int nID, int x, int y, int cx, int cy, Args&&... args) {
  T* pControl = new T(std::forward<Args>(args)..., pParent);
  if (nID > 0) {
    SetControlId(pControl, nID);
  }
  PlaceControl(pControl, x, y, cx, cy);
  return pControl;
}

// Adds a black frame, the outline that marks where a chart or legend goes,
// at (x, y, cx, cy) in dialog units.
QFrame* AddBlackFrame(QWidget* pParent, int nID, int x, int y, int cx, int cy);
