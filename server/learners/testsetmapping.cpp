/*
 * Gives test cases the training set's schema. For each discrete attribute, a vector mapping test
 * value numbers to training value numbers is built once by matching value names; each test row is
 * then copied cell by cell through that vector. Continuous and ignored cells, and the class
 * number, are copied unchanged.
 */
#include "server/learners/testsetmapping.h"

#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/data/attributetables.h"
#include "core/data/data.h"
#include "core/platform/heapblock.h"

namespace velkor_server {

namespace {

// For each value of the test set's attribute, the training set's value of
// the same name (0, unknown, when there is none and for the unknown value).
std::vector<int16_t> ValuesByName(const CData& train, const CData& test, int a) {
  std::unordered_map<std::string_view, int16_t> trainValue;
  // Walks from the highest value down, so if two values share a name, the lowest number is written
  // last and wins.
  for (int v = train.m_pnValueCount[a]; v >= 1; --v) {
    trainValue[train.m_pppszValueName[a][v]] = static_cast<int16_t>(v);
  }
  // Slot 0 stays 0, so an unknown value stays unknown.
  std::vector<int16_t> values(static_cast<size_t>(test.m_pnValueCount[a]) + 1, 0);
  for (size_t v = 1; v < values.size(); ++v) {
    const auto found = trainValue.find(test.m_pppszValueName[a][v]);
    values[v] = found != trainValue.end() ? found->second : int16_t{0};
  }
  return values;
}

}  // namespace

std::unique_ptr<CData> CTestSetMapping::Map(const CData& train, const CData& test) {
  auto pMapped = std::make_unique<CData>();
  CData& mapped = *pMapped;
  mapped.m_nMaxValues = train.m_nMaxValues;
  mapped.m_ppszClassName = HeapAlloc<char*>(static_cast<size_t>(train.NumClasses()));
  mapped.m_nLastClass = train.m_nLastClass;
  for (int c = 0; c < train.NumClasses(); ++c) {
    mapped.m_ppszClassName[c] = CData::DupString(train.m_ppszClassName[c]);
  }
  CAttributeTables{mapped.m_nLastAtt, mapped.m_pAttType, mapped.m_pnValueCount,
                   mapped.m_ppszAttName, mapped.m_pppszValueName}
      .CopyFrom(train);

  const int nAtts = train.NumAttributes();
  std::vector<std::vector<int16_t>> values(static_cast<size_t>(nAtts));
  for (int a = 0; a < nAtts; ++a) {
    // Without test cases no lookup is built, so a test set with a different schema is never read
    // through it.
    if (train.m_pAttType[a] == ATT_DISCRETE && test.NumItems() > 0) {
      values[static_cast<size_t>(a)] = ValuesByName(train, test, a);
    }
  }
  mapped.m_ppItems = HeapAlloc<AttValue*>(static_cast<size_t>(test.NumItems()));
  for (int i = 0; i < test.NumItems(); ++i) {
    const AttValue* pFrom = test.m_ppItems[i];
    AttValue* pTo = mapped.m_ppItems[i] = mapped.NewRow(static_cast<size_t>(nAtts) + 1);
    // Advances the item count row by row, so NumItems covers exactly the rows made so far.
    mapped.m_nLastItem = i;
    for (int a = 0; a < nAtts; ++a) {
      const std::vector<int16_t>& byName = values[static_cast<size_t>(a)];
      if (byName.empty()) {
        pTo[a] = pFrom[a];
      } else {
        // The test value number indexes the lookup vector directly, so it must lie within the test
        // set's own value count.
        pTo[a].nValue = byName[static_cast<size_t>(pFrom[a].nValue)];
      }
    }
    // The class number is copied as it stands, so the test set's classes must be numbered as the
    // training set's are.
    pTo[nAtts].nValue = pFrom[nAtts].nValue;
  }
  return pMapped;
}

}  // namespace velkor_server
