/*
 * Accumulates classification counts in a flat square matrix and derives per-class errors, total
 * errors and the error percentage from it.
 */
#include "server/learners/confusionmatrix.h"

#include <numeric>

namespace velkor_server {

CConfusionMatrix::CConfusionMatrix(int nClasses)
    : m_nClasses(static_cast<size_t>(nClasses)), m_cells(m_nClasses * m_nClasses) {}

void CConfusionMatrix::Add(int nActual, int nAssigned) {
  // at() throws for a class outside the matrix before the case count changes.
  ++m_cells.at(static_cast<size_t>(nActual) * m_nClasses + static_cast<size_t>(nAssigned));
  ++m_nCases;
}

std::vector<int32_t> CConfusionMatrix::GetClassErrors() const {
  std::vector<int32_t> errors(m_nClasses);
  for (size_t i = 0; i < m_nClasses; ++i) {
    const auto row = m_cells.begin() + static_cast<std::ptrdiff_t>(i * m_nClasses);
    // Row sum minus the diagonal: a row 5, 2, 1 for class 0 gives 8 - 5 = 3.
    errors[i] = std::accumulate(row, row + static_cast<std::ptrdiff_t>(m_nClasses), 0) -
                m_cells[i * m_nClasses + i];
  }
  return errors;
}

int32_t CConfusionMatrix::GetErrors() const {
  const std::vector<int32_t> errors = GetClassErrors();
  return std::accumulate(errors.begin(), errors.end(), 0);
}

float CConfusionMatrix::GetErrorPercent() const {
  return m_nCases > 0 ? static_cast<float>(100.0 * GetErrors() / m_nCases) : 0.0f;
}

}  // namespace velkor_server
