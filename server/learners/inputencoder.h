#pragma once

#include <vector>

#include "core/data/data.h"

namespace velkor_server {

// Turns a case into the inputs of a network the way the network classifier
// does, attribute by attribute:
// - a discrete attribute of more than two values: one input per value, all
//   -1 but +1 for the case's value, all 0 when the value is unknown;
// - a discrete attribute of two values: one input, -1 for the first, +1 for
//   the second, 0 when unknown;
// - a discrete attribute of fewer values: one input, always 0 (it tells the
//   classes nothing; one input is what the network's drawing counts);
// - any other attribute: one input, the continuous value, 0 when unknown (an
//   ignored attribute's value is never known).
class CInputEncoder {
 public:
  explicit CInputEncoder(const CData& schema);

  int GetInputCount() const { return m_nInputs; }
  // The inputs of the continuous attributes, ascending.
  const std::vector<int>& GetContinuousInputs() const { return m_continuous; }
  // Writes GetInputCount() inputs for a row of the schema's data set.
  void Encode(const AttValue* pRow, double* pdInputs) const;

 private:
  const CData& m_schema;
  int m_nInputs = 0;
  std::vector<int> m_continuous;
};

}  // namespace velkor_server
