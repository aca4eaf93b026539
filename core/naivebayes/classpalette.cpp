#include "core/naivebayes/classpalette.h"

#include <array>
#include <cstdint>

namespace {

constexpr std::array<COLORREF, 11> kFixedColors = {
    RGB(75, 100, 197),  RGB(124, 207, 88),  RGB(222, 213, 92),  RGB(198, 50, 23),
    RGB(183, 130, 206), RGB(196, 220, 22),  RGB(117, 219, 214), RGB(239, 146, 214),
    RGB(239, 186, 105), RGB(106, 123, 139), RGB(66, 185, 134)};

class CClassicRandom {
 public:
  explicit CClassicRandom(uint32_t nSeed) : m_nState(nSeed) {}

  int Next() {
    m_nState = m_nState * 214013u + 2531011u;
    return static_cast<int>((m_nState >> 16) & 0x7FFF);
  }

 private:
  uint32_t m_nState;
};

}  // namespace

std::vector<COLORREF> ClassPalette(int nColors) {
  std::vector<COLORREF> colors;
  CClassicRandom random(1);
  for (int i = 0; i < nColors; ++i) {
    if (i < static_cast<int>(kFixedColors.size())) {
      colors.push_back(kFixedColors[i]);
    } else {
      const int nRed = random.Next();
      const int nGreen = random.Next();
      const int nBlue = random.Next();
      colors.push_back(RGB(nRed, nGreen, nBlue));
    }
  }
  return colors;
}
