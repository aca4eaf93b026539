/*
 * Gathers what case chunks read against: views of the listed attributes' values and of the class
 * names, and for each "discrete N" attribute owned copies of its values, their index and the room
 * left under its limit; IsCurrent tells whether those copies still match the data set.
 */
#include "core/data/caseschema.h"

CCaseSchema::CCaseSchema(const CData& data, const std::vector<CNameIndex>& valueIndex,
                         const CNameIndex& classIndex, const std::vector<int>& valueLimits)
    : m_data(data), m_classIndex(classIndex) {
  const size_t nAtts = static_cast<size_t>(data.NumAttributes());
  m_values.resize(nAtts);
  m_pValueIndex.resize(nAtts);
  m_valueRoom.resize(nAtts);
  m_copies.resize(nAtts);
  m_copyIndex.resize(nAtts);
  for (size_t a = 0; a < nAtts; ++a) {
    const unsigned char kind = data.m_pAttType[a];
    m_pValueIndex[a] = &valueIndex[a];
    if (kind != ATT_LISTED && kind != ATT_DISCRETE) {
      continue;
    }
    const int nValues = data.m_pnValueCount[a];
    if (kind == ATT_DISCRETE) {
      for (int v = 1; v <= nValues; ++v) {
        m_copies[a].emplace_back(data.m_pppszValueName[a][v]);
      }
      // The index is built only after every copy is in place: an emplace_back that reallocates
      // could move the strings and leave earlier views dangling.
      for (size_t v = 0; v < m_copies[a].size(); ++v) {
        m_copyIndex[a].emplace(m_copies[a][v], static_cast<int16_t>(v + 1));
      }
      m_values[a].assign(m_copies[a].begin(), m_copies[a].end());
      m_pValueIndex[a] = &m_copyIndex[a];
      // For example, a limit of 10 with 4 values already gives a room of 6.
      m_valueRoom[a] = valueLimits[a] - nValues;
    } else {
      m_values[a].assign(data.m_pppszValueName[a] + 1, data.m_pppszValueName[a] + 1 + nValues);
    }
  }
  m_classes.assign(data.m_ppszClassName, data.m_ppszClassName + data.NumClasses());
}

bool CCaseSchema::IsCurrent(const CData& data) const {
  // Only the discrete attributes' counts are compared; other kinds always pass.
  for (size_t a = 0; a < m_copies.size(); ++a) {
    if (data.m_pAttType[a] == ATT_DISCRETE &&
        static_cast<size_t>(data.m_pnValueCount[a]) != m_copies[a].size()) {
      return false;
    }
  }
  return true;
}
