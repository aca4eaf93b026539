/*
 * Draws the fixed pieces of the network view's links in content coordinates: bars, buses, pulse
 * marks, arrow heads, and the outlines of arrow and fan-in links. Rows are kPitch apart, so row
 * r's band starts at y 40 r + 28 and its arrow is centred at 40 r + 30. For each step,
 * DrawArrowPulse decides whether a row gets a mark, its head or its joint, and colours each row by
 * the PulseColor of its weight.
 */
#include "synaptra/linkshapes.h"

#include <QPainter>

#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "synaptra/weightcolor.h"

namespace synaptra {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Each bar and bus is five one-pixel lines, the height of a row's band.
constexpr int kLines = 5;

}  // namespace

void DrawBar(QPainter& dc, int x0, int x1, int yBand) {
  for (int k = 0; k < kLines; ++k) {
    DrawLine(dc, CPoint(x0, yBand + k), CPoint(x1, yBand + k));
  }
}

void DrawBus(QPainter& dc, int x0, int y0, int y1) {
  for (int k = 0; k < kLines; ++k) {
    DrawLine(dc, CPoint(x0 + k, y0), CPoint(x0 + k, y1));
  }
}

void DrawBusFrom(QPainter& dc, int x0, int yBand, int y1) {
  for (int k = 0; k < kLines; ++k) {
    DrawLine(dc, CPoint(x0 + k, yBand), CPoint(x0 + k, kBusTop));
    DrawLine(dc, CPoint(x0 + k, yBand), CPoint(x0 + k, y1));
  }
}

void DrawInputBar(QPainter& dc, int yBand) {
  for (int k = 0; k < kLines; ++k) {
    DrawLine(dc, CPoint(110, yBand + k), CPoint(198 + k, yBand + k));
  }
}

void DrawMark(QPainter& dc, int x, int r, COLORREF color) {
  const int y = kPitch * r + 28;
  FillSolidRect(dc, CRect(x, y, x + 1, y + 5), kBlack);
  FillSolidRect(dc, CRect(x, y + 1, x + 1, y + 4), color);
}

void DrawArrowHead(QPainter& dc, int x0, int r, COLORREF color) {
  const int yCentre = kPitch * r + 30;
  dc.setPen(MakePen(color));
  for (int x = x0; x < x0 + 20; ++x) {
    // The fill tapers toward the point: at x0 the stroke spans 4 above and below the centre, at x0
    // + 15 it spans 1, and from x0 + 16 on only the centre.
    const int nHalf = (x0 + 20 - x) / 5;
    DrawLine(dc, CPoint(x, yCentre - nHalf), CPoint(x, yCentre + nHalf + 1));
  }
  dc.setPen(MakePen(kBlack));
  DrawLine(dc, CPoint(x0, yCentre - 4), CPoint(x0 + 20, yCentre));
  DrawLine(dc, CPoint(x0, yCentre + 4), CPoint(x0 + 20, yCentre));
}

void DrawJoint(QPainter& dc, int x, int r, COLORREF color) {
  DrawMark(dc, x, r, color);
  const int y = kPitch * r;
  DrawLine(dc, CPoint(x, y + 28), CPoint(x - 3, y + 26));
  DrawLine(dc, CPoint(x, y + 32), CPoint(x - 3, y + 34));
}

void DrawArrowPulse(QPainter& dc, int nStep, int x0, const std::vector<double>& weights, int nFirst,
                    int nLast) {
  constexpr int kHeadStep = 87;
  constexpr int kJointStep = 90;
  for (int r = nFirst; r < nLast; ++r) {
    // weights is indexed by row, so it needs at least nLast entries.
    const COLORREF color = PulseColor(weights[r]);
    // Step 87 draws the head instead of a mark; every other step from 0 to 89 draws a mark, step
    // 90 draws the joint, and steps outside 0 to 90 draw nothing.
    if (nStep == kHeadStep) {
      DrawArrowHead(dc, x0 + nStep, r, color);
    } else if (nStep == kJointStep) {
      DrawJoint(dc, x0 + nStep, r, color);
    } else if (nStep >= 0 && nStep < kJointStep) {
      DrawMark(dc, x0 + nStep, r, color);
    }
  }
}

std::array<CPoint, 9> ArrowLink(int x0, int t, int u, bool bAbove) {
  // The band runs from box top + 8 to box top + 12: for row 0, with top 20, that is y 28 to 32,
  // matching kPitch r + 28.
  const int b1 = x0 + (bAbove ? 90 : 92);
  const int b2 = x0 + (bAbove ? 92 : 90);
  const int xHead = x0 + 180;
  return {{{x0, t + 8},
           {b1, u + 8},
           {xHead, u + 8},
           {xHead - 3, u + 6},
           {xHead + 17, u + 10},
           {xHead - 3, u + 14},
           {xHead, u + 12},
           {b2, u + 12},
           {x0, t + 12}}};
}

std::array<CPoint, 6> FanInLink(int x0, int xBus, int u, int t, bool bAbove) {
  const int c1 = xBus + (bAbove ? 2 : 0);
  const int c2 = xBus + (bAbove ? 0 : 2);
  return {{{x0, u + 8},
           {c1, u + 8},
           {x0 + 200, t + 8},
           {x0 + 200, t + 12},
           {c2, u + 12},
           {x0, u + 12}}};
}

}  // namespace synaptra
