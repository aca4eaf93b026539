#pragma once

#include <array>
#include <cstddef>

namespace synapsor {

// The activation of the network's nodes, 1 / (1 + e^-s), looked up in a
// table of 1024 single-precision values 1/64 apart: the sum is rounded to
// the nearest step, halves toward zero when negative. Sums of 8 or more give
// 0.999999, sums of -8 or less (or no number) 0.000001.
class CSigmoidTable {
 public:
  static constexpr int kSize = 1024;

  CSigmoidTable();

  double Activate(double dSum) const;
  // Entry i: 1 / (e^((1023 - 2i) / 128) + 1) - 0.5.
  float GetEntry(int i) const { return m_table[static_cast<std::size_t>(i)]; }

  // The one table of the library.
  static const CSigmoidTable& Shared();

 private:
  std::array<float, kSize> m_table;
};

}  // namespace synapsor
