#pragma once

#include "core/platform/colorref.h"

// A brush as the drawing settings describe it; the window layer makes the real
// brush from it. A hollow brush fills nothing.
struct CBrushDesc {
  enum class Style { Hollow, Solid };

  Style style = Style::Hollow;
  COLORREF color = 0;

  static constexpr CBrushDesc Solid(COLORREF clr) { return {Style::Solid, clr}; }
  constexpr bool operator==(const CBrushDesc&) const = default;
};
