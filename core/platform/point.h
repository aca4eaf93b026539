/*
 * A plain integer point that moves by an offset and compares by both coordinates.
 */
#pragma once

// A point in window coordinates.
struct CPoint {
  int x = 0;
  int y = 0;

  constexpr CPoint() = default;
  constexpr CPoint(int nX, int nY) : x(nX), y(nY) {}

  constexpr void Offset(int dx, int dy) { x += dx, y += dy; }
  constexpr bool operator==(const CPoint&) const = default;
};
