#pragma once

#include <QPainter>
#include <QString>
#include <span>

#include "core/platform/colorref.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"
#include "core/platform/size.h"

// Drawing with one set of pixel conventions, on a QPainter: the painter's pen
// draws outlines and lines, its brush fills, its pen colour is the text colour
// and its background mode says whether texts fill their background. Keep the
// painter's antialiasing off, as it is by default.

// A line from one point to the other; a one-pixel pen leaves out the end point.
void DrawLine(QPainter& painter, CPoint from, CPoint to);
// Connected lines through the points; a one-pixel pen leaves out the last one.
void DrawPolyline(QPainter& painter, std::span<const CPoint> points);
// A closed outline through the points, filled with the brush (alternate fill).
void DrawPolygon(QPainter& painter, std::span<const CPoint> points);
// A rectangle filled with the brush and outlined with the pen. A one-pixel
// pen covers the pixels left to right - 1 and top to bottom - 1; a wider pen
// is centred on the rectangle's edges.
void DrawRectangle(QPainter& painter, const CRect& rect);
// An ellipse fitting the rectangle, filled with the brush and outlined with
// the pen; a one-pixel pen covers the pixels left to right - 1 and top to
// bottom - 1, as for DrawRectangle. An empty rectangle draws nothing.
void DrawEllipse(QPainter& painter, const CRect& rect);
// The slice of that ellipse from the radial through ptStart counter-clockwise
// to the radial through ptEnd (points in any distance from the centre), filled
// and outlined. Radials that coincide give the whole ellipse.
void DrawPie(QPainter& painter, const CRect& rect, CPoint ptStart, CPoint ptEnd);
// The outline of that ellipse between the same radials, in the pen only.
void DrawArc(QPainter& painter, const CRect& rect, CPoint ptStart, CPoint ptEnd);
// Fills the rectangle with the colour; a rectangle given with its edges
// swapped is filled all the same.
void FillSolidRect(QPainter& painter, const CRect& rect, COLORREF color);

// How DrawTextInRect places a text: one horizontal and one vertical choice
// and any of the flags. The vertical choice counts for single lines only.
enum class TextFormat : unsigned {
  Left = 0,
  Center = 1,
  Right = 2,
  Top = 0,
  VCenter = 4,
  Bottom = 8,
  SingleLine = 16,
  WordBreak = 32,      // several lines, broken between words
  EndEllipsis = 64,    // a line too long ends in an ellipsis
  WordEllipsis = 128,  // the same
  NoClip = 256,        // the text may spill out of the rectangle
};
constexpr TextFormat operator|(TextFormat a, TextFormat b) {
  return static_cast<TextFormat>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasFormat(TextFormat format, TextFormat flag) {
  return (static_cast<unsigned>(format) & static_cast<unsigned>(flag)) != 0;
}

// Draws the text in the rectangle in the painter's font and pen colour,
// clipped to the rectangle unless NoClip is given.
void DrawTextInRect(QPainter& painter, const CRect& rect, const QString& text, TextFormat format);
// Draws one line of text with its top-left corner at the point.
void DrawTextAt(QPainter& painter, CPoint topLeft, const QString& text);
// The width and height of one line of text in the painter's font.
CSize GetTextExtent(const QPainter& painter, const QString& text);
// A chart's label: one line centred both ways in the rectangle, ending in an
// ellipsis when it is too long and clipped to the rectangle, in the font and
// colour. The painter keeps its own font and pen.
void DrawChartLabel(QPainter& painter, const CRect& rect, const QString& text, const QFont& font,
                    COLORREF color);
// The height of a band of chart labels in the font: nMinimum, or a whole line
// of the font where that is taller, so no label loses its top or its descents.
int ChartLabelBandHeight(const QFont& font, int nMinimum);
