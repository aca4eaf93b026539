#pragma once

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/platform/heapblock.h"

// Data sets for the server's tests and benchmarks.
namespace velkor_server::testing_data {

// The data set of STEM.names and STEM.data.
inline std::unique_ptr<CData> ReadDataSet(const std::string& strStem) {
  auto pData = std::make_unique<CData>();
  CTextReading reader;
  reader.m_strNamesPath = strStem + ".names";
  reader.m_strDataPath = strStem + ".data";
  if (!reader.Read(pData.get())) {
    throw std::runtime_error("cannot read " + strStem);
  }
  return pData;
}

// The schema of the data set with the cases of the given indices, in that
// order; an index may come more than once.
inline std::unique_ptr<CData> SelectCases(const CData& data, const std::vector<int>& cases) {
  auto pSelected = std::make_unique<CData>(data);
  pSelected->FreeItems();
  const size_t nCells = static_cast<size_t>(data.NumAttributes()) + 1;
  pSelected->m_ppItems = HeapAlloc<AttValue*>(cases.size());
  for (const int i : cases) {
    AttValue* pRow = HeapAlloc<AttValue>(nCells);
    std::memcpy(pRow, data.m_ppItems[i], nCells * sizeof(AttValue));
    pSelected->m_ppItems[++pSelected->m_nLastItem] = pRow;
  }
  return pSelected;
}

// Every third case (the third, the sixth, ...) for testing, the others for
// training.
inline std::pair<std::unique_ptr<CData>, std::unique_ptr<CData>> SplitEveryThird(
    const CData& data) {
  std::vector<int> train;
  std::vector<int> test;
  for (int i = 0; i < data.NumItems(); ++i) {
    (i % 3 == 2 ? test : train).push_back(i);
  }
  return {SelectCases(data, train), SelectCases(data, test)};
}

}  // namespace velkor_server::testing_data
