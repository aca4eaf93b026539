#pragma once

#include "core/platform/colorref.h"
#include "core/platform/rect.h"

class QPainter;

// The shaded bars of every bar chart. The routines keep no state; they draw
// with whatever transformation and clipping the painter has, and leave its
// pen and brush as they found them.

// Fills the rectangle (x, y, nWidth, nHeight) with the colour.
void FillGradientStep(QPainter& dc, int x, int y, int nWidth, int nHeight, COLORREF color);

// Fills the rectangle with bands running from the colour `from` to the colour
// `to`, across its width when bHorizontal is set, else down its height. The
// step is the extent / 128, at least 1, so there are never more than 255
// bands; band d of the extent E (d counting the part covered, itself
// included) has the colour from + (to - from) * d / E in each channel. The
// first band lies at the left (top) edge, or at the right (bottom) edge when
// bReverse is set; a rest of extent mod step at the far edge stays unpainted.
// Nothing is painted for an extent of zero or less.
void DrawGradient(QPainter& dc, const CRect& rect, COLORREF to, COLORREF from, bool bHorizontal,
                  bool bReverse);

// Paints a bar: a body shaded across its width, in `color` at both edges and
// brightest (toward `highlight`) at one third of its width, a 2-pixel outline
// in `color` centred on the rectangle's edges and, when bShadow is set, a
// grey drop shadow below and right of it. A bar of no width is made 2 pixels
// wide, else a bar of no height 2 pixels high above its bottom, in the
// caller's rectangle.
void Draw3DBar(QPainter& dc, CRect& rect, COLORREF color, COLORREF highlight, bool bShadow);

// Fills the rectangle with a horizontal two-colour gradient: its left column
// in `from`, its right column in `to`, the columns between in proportion.
void GradientFillRect(QPainter& dc, const CRect& rect, COLORREF from, COLORREF to);
