/*
 * Lays out a schema's network inputs once, then writes each case's inputs in that layout. The
 * constructor and Encode walk the attributes in the same order with the same rules, so the counted
 * inputs and continuous positions match what Encode writes.
 */
#include "server/learners/inputencoder.h"

namespace velkor_server {

CInputEncoder::CInputEncoder(const CData& schema) : m_schema(schema) {
  for (int a = 0; a < schema.NumAttributes(); ++a) {
    if (schema.m_pAttType[a] == ATT_CONTINUOUS) {
      m_continuous.push_back(m_nInputs);
    }
    // A discrete attribute of 4 values takes 4 inputs; one of 2 values, or any other kind, takes
    // 1.
    const bool bOneHot = schema.m_pAttType[a] == ATT_DISCRETE && schema.m_pnValueCount[a] > 2;
    m_nInputs += bOneHot ? schema.m_pnValueCount[a] : 1;
  }
}

void CInputEncoder::Encode(const AttValue* pRow, double* pdInputs) const {
  double* pdInput = pdInputs;
  for (int a = 0; a < m_schema.NumAttributes(); ++a) {
    const AttValue& cell = pRow[a];
    switch (m_schema.m_pAttType[a]) {
      case ATT_CONTINUOUS:
        *pdInput++ = cell.fValue == UNKNOWN_VALUE ? 0.0 : cell.fValue;
        break;
      case ATT_DISCRETE: {
        const int nValues = m_schema.m_pnValueCount[a];
        if (nValues > 2) {
          for (int v = 1; v <= nValues; ++v) {
            *pdInput++ = cell.nValue == 0 ? 0.0 : cell.nValue == v ? 1.0 : -1.0;
          }
        } else if (nValues == 2) {
          *pdInput++ = cell.nValue == 0 ? 0.0 : cell.nValue == 1 ? -1.0 : 1.0;
        } else {
          *pdInput++ = 0.0;
        }
        break;
      }
      default:
        *pdInput++ = 0.0;
        break;
    }
  }
}

}  // namespace velkor_server
