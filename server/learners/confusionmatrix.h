#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace velkor_server {

// Counts of cases by actual class (row) and assigned class (column); cell
// (i, j) lies at i x classes + j.
class CConfusionMatrix {
 public:
  explicit CConfusionMatrix(int nClasses);

  void Add(int nActual, int nAssigned);

  const std::vector<int32_t>& GetCells() const { return m_cells; }
  // For each actual class, its cases assigned another class.
  std::vector<int32_t> GetClassErrors() const;
  int32_t GetCases() const { return m_nCases; }
  int32_t GetErrors() const;
  // The misclassified cases in percent of all; 0 without cases.
  float GetErrorPercent() const;

 private:
  size_t m_nClasses;
  std::vector<int32_t> m_cells;
  int32_t m_nCases = 0;
};

}  // namespace velkor_server
