#pragma once

#include <string>

// A font as the drawing settings describe it: face, height in pixels and
// weight (400 is normal); the window layer makes the real font from it.
struct CFontDesc {
  std::string face;
  int height = 0;
  int weight = 400;

  bool operator==(const CFontDesc&) const = default;
};
