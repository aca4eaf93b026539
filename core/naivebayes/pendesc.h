#pragma once

#include "core/platform/colorref.h"

// A pen as the drawing settings describe it; the window layer makes the real
// pen from it. An empty pen draws nothing.
struct CPenDesc {
  enum class Style { Empty, Solid };

  Style style = Style::Empty;
  int width = 0;
  COLORREF color = 0;

  static constexpr CPenDesc Solid(int nWidth, COLORREF clr) { return {Style::Solid, nWidth, clr}; }
  constexpr bool operator==(const CPenDesc&) const = default;
};
