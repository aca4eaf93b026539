#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/data/textreading.h"
#include "core/platform/heapblock.h"

namespace testing_support {

// The data set of STEM.names and STEM.data, read as the workbench reads it.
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

#ifdef VELKOR_TEST_DATA
// One of the sample data sets in testing/data, by name ("iris").
inline std::unique_ptr<CData> ReadSample(const std::string& strName) {
  return ReadDataSet(std::string(VELKOR_TEST_DATA) + "/" + strName);
}
#endif

// The schema of the data set with copies of the cases of the given indices,
// in that order; an index may come more than once.
inline std::unique_ptr<CData> SelectCases(const CData& data, const std::vector<int>& cases) {
  auto pSelected = CData::CopySchema(data);
  const size_t nCells = static_cast<size_t>(data.NumAttributes()) + 1;
  pSelected->m_ppItems = HeapAlloc<AttValue*>(cases.size());
  for (const int i : cases) {
    AttValue* pRow = pSelected->NewRow(nCells);
    std::memcpy(pRow, data.m_ppItems[i], nCells * sizeof(AttValue));
    pSelected->m_ppItems[++pSelected->m_nLastItem] = pRow;
  }
  return pSelected;
}

// The schema of the data set with copies of the cases keep(case index) accepts.
inline std::unique_ptr<CData> SelectCases(const CData& data, const std::function<bool(int)>& keep) {
  std::vector<int> cases;
  for (int i = 0; i < data.NumItems(); ++i) {
    if (keep(i)) {
      cases.push_back(i);
    }
  }
  return SelectCases(data, cases);
}

// A training and a test set: isTest(case index) sends a case to the test set.
struct Split {
  std::unique_ptr<CData> train;
  std::unique_ptr<CData> test;
};

inline Split SplitCases(const CData& data, const std::function<bool(int)>& isTest) {
  return {SelectCases(data, [&](int i) { return !isTest(i); }), SelectCases(data, isTest)};
}

#ifdef VELKOR_TEST_DATA
// A sample data set split into training and test cases: every nth case
// (0, n, 2n, ...) is a test case.
inline Split SplitSample(const std::string& strName, int nEvery) {
  return SplitCases(*ReadSample(strName), [nEvery](int i) { return i % nEvery == 0; });
}
#endif

// Case nItem of the data set as the workbench's value list gives it: the
// continuous values, the discrete values by number and name; a value the
// row lacks ("?") and an ignored attribute's are unknown.
inline CInstance CaseOfRow(const CData& data, int nItem) {
  CInstance inst(data.NumAttributes());
  const AttValue* pRow = data.m_ppItems[nItem];
  for (int a = 0; a < data.NumAttributes(); ++a) {
    if (data.m_pAttType[a] == ATT_CONTINUOUS && pRow[a].fValue != UNKNOWN_VALUE) {
      inst.SetContinuous(a, pRow[a].fValue);
    } else if (data.m_pAttType[a] == ATT_DISCRETE && pRow[a].nValue != 0) {
      inst.SetDiscrete(a, pRow[a].nValue);
      inst.SetName(a, data.m_pppszValueName[a][pRow[a].nValue]);
    }
  }
  return inst;
}

}  // namespace testing_support
