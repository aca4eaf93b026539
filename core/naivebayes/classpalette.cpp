/*
 * Gives each class index a colour: indices below eleven take the fixed table, and later ones take
 * three draws each from a private copy of the classic generator seeded with 1. ClassColor jumps
 * straight to an index's draws, while ClassPalette draws them in order. Both must stay in step so
 * that an index gets the same colour either way.
 */
#include "core/naivebayes/classpalette.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/platform/sinks.h"

namespace {

constexpr std::array<COLORREF, 11> kFixedColors = {
    RGB(75, 100, 197),  RGB(124, 207, 88),  RGB(222, 213, 92),  RGB(198, 50, 23),
    RGB(183, 130, 206), RGB(196, 220, 22),  RGB(117, 219, 214), RGB(239, 146, 214),
    RGB(239, 186, 105), RGB(106, 123, 139), RGB(66, 185, 134)};
constexpr int kFixed = static_cast<int>(kFixedColors.size());

class CClassicRandom {
 public:
  static constexpr uint32_t kMultiplier = 214013u;
  static constexpr uint32_t kIncrement = 2531011u;

  explicit CClassicRandom(uint32_t nSeed) : m_nState(nSeed) {}

  int Next() {
    m_nState = m_nState * kMultiplier + kIncrement;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
  }

  // Moves on by nDraws draws at once: n steps of x -> a x + c are one step
  // x -> A x + C, built by squaring the step.
  void Discard(uint64_t nDraws) {
    // Starts as the identity step x -> 1 x + 0. The unsigned arithmetic wraps modulo 2^32 just as
    // Next does, so the jump lands on the same state as repeated draws.
    uint32_t nA = 1;
    uint32_t nC = 0;
    uint32_t nStepA = kMultiplier;
    uint32_t nStepC = kIncrement;
    for (; nDraws > 0; nDraws >>= 1) {
      if ((nDraws & 1) != 0) {
        nA *= nStepA;
        // Applies the current power of the step on top of those already taken: A x + C becomes
        // stepA (A x + C) + stepC.
        nC = nC * nStepA + nStepC;
      }
      // Squares the step: x -> a x + c applied twice is a^2 x + (a c + c). C is updated first
      // because it needs the old A. For example, Discard(3) takes (a, c), then (a^2, a c + c),
      // giving a^3 x + a^2 c + a c + c.
      nStepC = nStepC * nStepA + nStepC;
      nStepA *= nStepA;
    }
    m_nState = m_nState * nA + nC;
  }

 private:
  uint32_t m_nState;
};

COLORREF NextColor(CClassicRandom& random) {
  const int nRed = random.Next();
  const int nGreen = random.Next();
  const int nBlue = random.Next();
  return RGB(nRed, nGreen, nBlue);
}

}  // namespace

COLORREF ClassColor(int nIndex) {
  VASSERT(nIndex >= 0);
  if (nIndex < kFixed) {
    return kFixedColors[static_cast<size_t>(nIndex < 0 ? 0 : nIndex)];
  }
  CClassicRandom random(1);
  // Colour 11 + k starts after 3 k draws; index 11 has k = 0 and takes the first three draws, as
  // the first drawn colour of ClassPalette does.
  random.Discard(3 * static_cast<uint64_t>(nIndex - kFixed));
  return NextColor(random);
}

std::vector<COLORREF> ClassPalette(int nColors) {
  std::vector<COLORREF> colors(kFixedColors.begin(),
                               kFixedColors.begin() + std::min(std::max(nColors, 0), kFixed));
  CClassicRandom random(1);
  while (static_cast<int>(colors.size()) < nColors) {
    colors.push_back(NextColor(random));
  }
  return colors;
}
