/*
 * Fills a CData's class, attribute and value-name arrays directly, then draws every case from one
 * generator seeded with nSeed. Each row holds one cell per attribute followed by the class index
 * in its last cell.
 */
#pragma once

// A data set of random cases made in memory, for the benchmarks of the
// windows that show one.

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/platform/heapblock.h"

namespace bench_support {

// nClasses classes and one attribute per entry of valueCounts: continuous
// for 0, else discrete with that many values. About 1 % of the values are
// unknown; a continuous value leans on its case's class.
inline std::unique_ptr<CData> MakeSyntheticSet(int nCases, int nClasses,
                                               const std::vector<int>& valueCounts,
                                               unsigned nSeed) {
  auto pData = std::make_unique<CData>();
  const int nAtts = static_cast<int>(valueCounts.size());
  pData->m_ppszClassName = HeapAlloc<char*>(static_cast<size_t>(nClasses));
  for (int c = 0; c < nClasses; ++c) {
    pData->m_ppszClassName[c] = CData::DupString(("class" + std::to_string(c)).c_str());
  }
  // The last index is stored rather than the count, so 3 classes give 2; m_nLastAtt and
  // m_nLastItem follow the same rule.
  pData->m_nLastClass = static_cast<int16_t>(nClasses - 1);
  pData->m_ppszAttName = HeapAlloc<char*>(static_cast<size_t>(nAtts));
  pData->m_pAttType = HeapAlloc<unsigned char>(static_cast<size_t>(nAtts));
  pData->m_pnValueCount = HeapAlloc<int16_t>(static_cast<size_t>(nAtts));
  pData->m_pppszValueName = HeapAlloc<char**>(static_cast<size_t>(nAtts));
  pData->m_nLastAtt = static_cast<int16_t>(nAtts - 1);
  for (int a = 0; a < nAtts; ++a) {
    const int nValues = valueCounts[static_cast<size_t>(a)];
    pData->m_ppszAttName[a] = CData::DupString(("attribute" + std::to_string(a)).c_str());
    pData->m_pAttType[a] = nValues > 0 ? ATT_DISCRETE : ATT_CONTINUOUS;
    pData->m_pnValueCount[a] = static_cast<int16_t>(nValues);
    // Value names start at index 1, so nValues + 1 slots are needed (13 for 12 values); the table
    // never has fewer than 100.
    pData->m_pppszValueName[a] = HeapAlloc<char*>(static_cast<size_t>(std::max(nValues + 1, 100)));
    if (nValues == 0) {
      // A continuous attribute keeps the single name "continuous" in slot 1.
      pData->m_pppszValueName[a][1] = CData::DupString("continuous");
    }
    for (int v = 1; v <= nValues; ++v) {
      pData->m_pppszValueName[a][v] = CData::DupString(("value" + std::to_string(v)).c_str());
    }
  }
  std::mt19937 random(nSeed);
  std::uniform_real_distribution<double> unit(0, 1);
  std::normal_distribution<double> noise(0, 1);
  pData->m_ppItems = HeapAlloc<AttValue*>(static_cast<size_t>(nCases));
  for (int i = 0; i < nCases; ++i) {
    AttValue* pRow = pData->m_ppItems[i] = pData->NewRow(static_cast<size_t>(nAtts) + 1);
    // Raised with each stored row, so it always indexes the last row made.
    pData->m_nLastItem = i;
    // unit draws from [0, 1), so with 3 classes c is 0, 1 or 2.
    const int c = static_cast<int>(unit(random) * nClasses);
    for (int a = 0; a < nAtts; ++a) {
      const int nValues = valueCounts[static_cast<size_t>(a)];
      const bool bUnknown = unit(random) < 0.01;
      if (nValues == 0) {
        // The mean rises by 5 per class: class 2 centres on 60, with a spread of 10.
        pRow[a].fValue =
            bUnknown ? UNKNOWN_VALUE : static_cast<float>(50 + 5 * c + 10 * noise(random));
      } else {
        // Known values run from 1 to nValues and 0 marks unknown; with 12 values a draw of 0.5
        // gives 7.
        pRow[a].nValue =
            static_cast<int16_t>(bUnknown ? 0 : 1 + static_cast<int>(unit(random) * nValues));
      }
    }
    pRow[nAtts].nValue = static_cast<int16_t>(c);
  }
  return pData;
}

}  // namespace bench_support
