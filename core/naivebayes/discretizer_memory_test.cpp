// The discretizer's memory on many threads against one, counted by a global
// operator new that this test program replaces.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/naivebayes/discretizer.h"
#include "core/naivebayes/parserinterface.h"
#include "core/platform/heapblock.h"
#include "core/platform/parallel.h"
#include "testing/databuilder.h"

namespace {

// The bytes that operator new has handed out and not taken back, and the
// most there were since the last reset.
std::atomic<int64_t> s_nLive{0};
std::atomic<int64_t> s_nPeak{0};

// Each block carries its size in front of what the caller gets.
constexpr size_t kHeader = alignof(std::max_align_t);

void* CountedNew(size_t nBytes) {
  auto* p = static_cast<unsigned char*>(std::malloc(nBytes + kHeader));
  if (p == nullptr) {
    throw std::bad_alloc();
  }
  *reinterpret_cast<size_t*>(p) = nBytes;
  const int64_t nLive = s_nLive += static_cast<int64_t>(nBytes);
  for (int64_t nPeak = s_nPeak; nLive > nPeak && !s_nPeak.compare_exchange_weak(nPeak, nLive);) {
  }
  return p + kHeader;
}

void CountedDelete(void* pBlock) {
  if (pBlock != nullptr) {
    unsigned char* p = static_cast<unsigned char*>(pBlock) - kHeader;
    s_nLive -= static_cast<int64_t>(*reinterpret_cast<size_t*>(p));
    std::free(p);
  }
}

}  // namespace

void* operator new(size_t nBytes) {
  return CountedNew(nBytes);
}
void* operator new[](size_t nBytes) {
  return CountedNew(nBytes);
}
void* operator new(size_t nBytes, const std::nothrow_t&) noexcept {
  try {
    return CountedNew(nBytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t nBytes, const std::nothrow_t& nothrow) noexcept {
  return operator new(nBytes, nothrow);
}
void operator delete(void* p) noexcept {
  CountedDelete(p);
}
void operator delete[](void* p) noexcept {
  CountedDelete(p);
}
void operator delete(void* p, size_t) noexcept {
  CountedDelete(p);
}
void operator delete[](void* p, size_t) noexcept {
  CountedDelete(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  CountedDelete(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  CountedDelete(p);
}

namespace {

// A thread count and memory budget for the process, given back at the end.
class CParallelSettings {
 public:
  CParallelSettings(size_t nThreads, size_t nBudget) {
    SetParallelThreads(nThreads);
    CDiscretizer::setMemoryBudget(nBudget);
  }
  ~CParallelSettings() {
    SetParallelThreads(0);
    CDiscretizer::setMemoryBudget(0);
  }
};

// 200,000 cases of three classes and eight continuous attributes with two
// decimals, whose values lean on the class; one value in 32 unknown.
std::unique_ptr<CData> MakeLargeSet() {
  constexpr int kCases = 200000;
  constexpr int kAtts = 8;
  std::vector<testing_support::AttributeSpec> atts;
  for (int a = 0; a < kAtts; ++a) {
    atts.push_back({"x" + std::to_string(a), ATT_CONTINUOUS, {"continuous"}});
  }
  auto pData = testing_support::MakeData({"A", "B", "C"}, atts, {});
  std::free(pData->m_ppItems);
  pData->m_ppItems = HeapAlloc<AttValue*>(kCases);
  std::mt19937 random(2545);
  for (int i = 0; i < kCases; ++i) {
    AttValue* pRow = pData->m_ppItems[i] = pData->NewRow(kAtts + 1);
    pData->m_nLastItem = i;
    const int c = static_cast<int>(random() % 3);
    for (int a = 0; a < kAtts; ++a) {
      const int nCents = static_cast<int>(random() % 100000) + 20000 * c;
      pRow[a].fValue = random() % 32 == 0 ? UNKNOWN_VALUE : static_cast<float>(nCents / 100.0);
    }
    pRow[kAtts].nValue = static_cast<int16_t>(c);
  }
  return pData;
}

struct Outcome {
  size_t nBudget = 0;
  int64_t nPeakBytes = 0;  // above what was in use before
  std::vector<std::vector<std::string>> labels;
  std::vector<std::vector<int>> intervals;
};

Outcome Discretize(const CData& set, std::optional<int> nBins, size_t nThreads, size_t nBudget) {
  CData data(set);
  const CParallelSettings settings(nThreads, nBudget);
  Outcome outcome;
  {
    CParserInterface parser(&data);
    CDiscretizer discretizer(&parser);
    outcome.nBudget = discretizer.memoryBudget();
    std::string strReason;
    const int64_t nBefore = s_nPeak = s_nLive.load();
    const bool bDone = nBins ? discretizer.discretizeEqualWidth(*nBins, strReason)
                             : discretizer.discretizeAuto(strReason);
    outcome.nPeakBytes = s_nPeak - nBefore;
    EXPECT_TRUE(bDone) << strReason;
  }
  for (int a = 0; a < data.NumAttributes(); ++a) {
    outcome.labels.emplace_back();
    for (int v = 1; v <= data.m_pnValueCount[a]; ++v) {
      outcome.labels.back().emplace_back(data.m_pppszValueName[a][v]);
    }
    outcome.intervals.emplace_back();
    for (int i = 0; i < data.NumItems(); ++i) {
      outcome.intervals.back().push_back(data.m_ppItems[i][a].nValue);
    }
    data.m_pAttType[a] = ATT_DISCRETE;  // the set now owns its interval labels
  }
  return outcome;
}

struct MemoryRun {
  const char* pszName;
  std::optional<int> nBins;
  size_t nBudget;  // 0: the one the discretizer works out from the set
};

void PrintTo(const MemoryRun& run, std::ostream* pStream) {
  *pStream << run.pszName;
}

class DiscretizerMemory : public testing::TestWithParam<MemoryRun> {};

TEST_P(DiscretizerMemory, ManyThreadsTakeAtMostTheBudgetMoreThanOne) {
  const auto pSet = MakeLargeSet();
  const MemoryRun& run = GetParam();
  const Outcome one = Discretize(*pSet, run.nBins, 1, run.nBudget);
  const Outcome eight = Discretize(*pSet, run.nBins, 8, run.nBudget);
  EXPECT_LE(eight.nPeakBytes, one.nPeakBytes + static_cast<int64_t>(eight.nBudget));
  EXPECT_EQ(eight.labels, one.labels);
  EXPECT_EQ(eight.intervals, one.intervals);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, DiscretizerMemory,
    testing::Values(MemoryRun{"Automatic", std::nullopt, 0},
                    // Room for two columns at a time.
                    MemoryRun{"AutomaticInFourMiB", std::nullopt, size_t{4} << 20},
                    // Less than one column: one at a time.
                    MemoryRun{"AutomaticInOneMiB", std::nullopt, size_t{1} << 20},
                    MemoryRun{"EqualWidth", 10, 0}),
    [](const testing::TestParamInfo<MemoryRun>& info) { return std::string(info.param.pszName); });

}  // namespace
