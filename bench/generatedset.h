#pragma once

// Data sets written as files, for the benchmarks that read or train on them.

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/platform/numbers.h"

namespace bench_support {

// A names file with a data file and a test file of generated cases, in a
// fresh folder that goes with the object.
class CGeneratedSet {
 public:
  // Appends one case's line, its line end included.
  using LineWriter = std::function<void(std::mt19937& random, std::string& strLine)>;

  CGeneratedSet(const std::string& strNames, const LineWriter& writeLine, int nCases,
                int nTestCases) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velkor-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a folder for the generated data set");
    }
    m_dir = pattern;
    m_strStem = (m_dir / "generated").string();
    std::ofstream(m_strStem + ".names", std::ios::binary) << strNames;
    WriteCases(m_strStem + ".data", writeLine, nCases, 2545);
    WriteCases(m_strStem + ".test", writeLine, nTestCases, 2546);
    m_nDataBytes = std::filesystem::file_size(DataPath());
  }
  CGeneratedSet(const CGeneratedSet&) = delete;
  CGeneratedSet& operator=(const CGeneratedSet&) = delete;
  ~CGeneratedSet() { std::filesystem::remove_all(m_dir); }

  // The paths without ".names", ".data" or ".test".
  const std::string& Stem() const { return m_strStem; }
  std::string DataPath() const { return m_strStem + ".data"; }
  uint64_t DataBytes() const { return m_nDataBytes; }

 private:
  static void WriteCases(const std::string& strPath, const LineWriter& writeLine, int nCases,
                         unsigned nSeed) {
    std::mt19937 random(nSeed);
    std::ofstream out(strPath, std::ios::binary);
    std::string strLine;
    for (int i = 0; i < nCases; ++i) {
      strLine.clear();
      writeLine(random, strLine);
      out << strLine;
    }
  }

  std::filesystem::path m_dir;
  std::string m_strStem;
  uint64_t m_nDataBytes = 0;
};

// The shape of the large sets users learn from: three classes and 20
// attributes, 10 continuous with two decimals and 10 listed with 2 to 7
// values, one cell in 32 unknown. The values lean on the class.
inline CGeneratedSet::LineWriter MixedCase() {
  return [](std::mt19937& random, std::string& strLine) {
    const int c = static_cast<int>(random() % 3);
    for (int a = 0; a < 10; ++a) {
      const int nCents = static_cast<int>(random() % 200000) - 100000 + 1000 * c * (a + 1);
      strLine += random() % 32 == 0 ? "?" : FormatFixed(nCents / 100.0, 2);
      strLine += ", ";
    }
    for (int a = 0; a < 10; ++a) {
      const int nValues = 2 + a % 6;
      const int v = random() % 2 == 0 ? c % nValues : static_cast<int>(random() % nValues);
      strLine += random() % 32 == 0 ? "?" : "v" + std::to_string(v);
      strLine += ", ";
    }
    strLine += "class" + std::to_string(c) + ".\n";
  };
}

inline std::string MixedNames() {
  std::string strNames = "class0, class1, class2.\n";
  for (int a = 0; a < 10; ++a) {
    strNames += "c" + std::to_string(a) + ": continuous.\n";
  }
  for (int a = 0; a < 10; ++a) {
    strNames += "l" + std::to_string(a) + ": ";
    for (int v = 0; v < 2 + a % 6; ++v) {
      strNames += (v > 0 ? ", v" : "v") + std::to_string(v);
    }
    strNames += ".\n";
  }
  return strNames;
}

}  // namespace bench_support
