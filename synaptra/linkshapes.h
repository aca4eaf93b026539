#pragma once

#include <array>
#include <vector>

#include "core/platform/colorref.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"

class QPainter;

namespace synaptra {

// The shapes the network view draws, in content coordinates: nodes are
// kPitch apart, row r (0-based) of every column has its link band from
// y 40 r + 28 to 40 r + 32, and the buses that gather a column's links start
// at kBusTop.

inline constexpr int kPitch = 40;
inline constexpr int kBusTop = 27;

// Five black one-pixel lines side by side: a bar along the band that starts
// at yBand from x0 to x1 (x1 left out); a bus at x0 to x0 + 4 from y0 to y1;
// the same bus drawn from a node's band up to kBusTop and down to y1; and an
// input node's bar, whose lines end one pixel further right each (198 to
// 202) on the bus.
void DrawBar(QPainter& dc, int x0, int x1, int yBand);
void DrawBus(QPainter& dc, int x0, int y0, int y1);
void DrawBusFrom(QPainter& dc, int x0, int yBand, int y1);
void DrawInputBar(QPainter& dc, int yBand);

// A pulse's mark at x on row r: a column of five pixels, black at both ends
// and the colour between.
void DrawMark(QPainter& dc, int x, int r, COLORREF color);
// The head of the arrow on row r from x0 to its point at x0 + 20, filled in
// the colour stroke by stroke and outlined in black.
void DrawArrowHead(QPainter& dc, int x0, int r, COLORREF color);
// A pulse's last mark at x, joined to the arrow head's outline.
void DrawJoint(QPainter& dc, int x, int r, COLORREF color);
// Step nStep (0 to 90) of a pulse running along the arrows on rows nFirst to
// nLast - 1 from the bus at x0 to their heads at x0 + 87, in the colour of
// each row's weight: a mark at x0 + nStep, the heads at step 87 and the
// joints at step 90.
void DrawArrowPulse(QPainter& dc, int nStep, int x0, const std::vector<double>& weights, int nFirst,
                    int nLast);

// The outline of a link that leaves the band of the box at top t, at x0, and
// runs to an arrow on the band of the box at top u: it bends at x0 + 90 (the
// bus; on its upper edge first for a row above, on its lower edge for a row
// below) and points at x0 + 197.
std::array<CPoint, 9> ArrowLink(int x0, int t, int u, bool bAbove);
// The outline of a link from the band of the box at top u, at x0, into the
// node at x0 + 200 on the band of the box at top t. It runs level to the bus
// at xBus and turns there: its upper edge at xBus + 2 and its lower edge at
// xBus for a row above the node, the other way round for a row below.
std::array<CPoint, 6> FanInLink(int x0, int xBus, int u, int t, bool bAbove);

}  // namespace synaptra
