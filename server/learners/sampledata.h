#pragma once

// Sample data sets for the learners' tests.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "core/data/data.h"
#include "core/data/textreading.h"
#include "core/platform/heapblock.h"

namespace learners_test {

// A data set of testing/data, read as the client reads it.
inline std::unique_ptr<CData> ReadSample(const std::string& strName) {
  const std::string strStem = std::string(VELKOR_TEST_DATA) + "/" + strName;
  auto pData = std::make_unique<CData>();
  CTextReading reader;
  reader.m_strNamesPath = strStem + ".names";
  reader.m_strDataPath = strStem + ".data";
  if (!reader.Read(pData.get())) {
    ADD_FAILURE() << "cannot read " << strStem;
  }
  return pData;
}

// A copy of the data set holding the cases that keep(case index) accepts.
inline std::unique_ptr<CData> SelectCases(const CData& data, const std::function<bool(int)>& keep) {
  auto pCopy = std::make_unique<CData>(data);
  AttValue** ppKept = HeapAlloc<AttValue*>(static_cast<size_t>(data.NumItems()));
  int nKept = 0;
  for (int i = 0; i < data.NumItems(); ++i) {
    if (keep(i)) {
      ppKept[nKept++] = pCopy->m_ppItems[i];
    } else {
      std::free(pCopy->m_ppItems[i]);
    }
  }
  std::free(pCopy->m_ppItems);
  pCopy->m_ppItems = ppKept;
  pCopy->m_nLastItem = nKept - 1;
  return pCopy;
}

// Training and test halves: every nth case is a test case.
struct Split {
  std::unique_ptr<CData> train;
  std::unique_ptr<CData> test;
};

inline Split SplitSample(const std::string& strName, int nEvery) {
  const std::unique_ptr<CData> pData = ReadSample(strName);
  return {SelectCases(*pData, [nEvery](int i) { return i % nEvery != 0; }),
          SelectCases(*pData, [nEvery](int i) { return i % nEvery == 0; })};
}

}  // namespace learners_test
