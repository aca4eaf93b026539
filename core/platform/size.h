#pragma once

// An extent in window coordinates.
struct CSize {
  int cx = 0;
  int cy = 0;

  constexpr CSize() = default;
  constexpr CSize(int nCX, int nCY) : cx(nCX), cy(nCY) {}

  constexpr bool operator==(const CSize&) const = default;
};
