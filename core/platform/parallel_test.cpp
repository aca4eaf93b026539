#include "core/platform/parallel.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <optional>
#include <string_view>
#include <vector>

namespace {

// Narrows the calling thread to the first nCpus CPUs it may run on, and
// gives it back its whole mask at the end.
class CNarrowedAffinity {
 public:
  CNarrowedAffinity() { m_bSaved = sched_getaffinity(0, sizeof(m_saved), &m_saved) == 0; }
  ~CNarrowedAffinity() {
    if (m_bSaved) {
      sched_setaffinity(0, sizeof(m_saved), &m_saved);
    }
  }

  // False when the thread may run on fewer CPUs than that.
  bool Narrow(int nCpus) {
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    for (int nCpu = 0; nCpu < CPU_SETSIZE && CPU_COUNT(&narrow) < nCpus; ++nCpu) {
      if (CPU_ISSET(nCpu, &m_saved)) {
        CPU_SET(nCpu, &narrow);
      }
    }
    return m_bSaved && CPU_COUNT(&narrow) == nCpus &&
           sched_setaffinity(0, sizeof(narrow), &narrow) == 0;
  }

 private:
  cpu_set_t m_saved;
  bool m_bSaved = false;
};

TEST(Parallel, CountsTheCpusOfTheAffinityMask) {
  SetParallelThreads(0);
  // A quota below two CPUs would hold the count at one whatever the mask.
  const bool bTwoAllowed = ParallelThreads() >= 2;
  for (const size_t nCpus : {1u, 2u}) {
    SCOPED_TRACE(nCpus);
    if (nCpus > 1 && !bTwoAllowed) {
      continue;
    }
    CNarrowedAffinity affinity;
    ASSERT_TRUE(affinity.Narrow(static_cast<int>(nCpus)));
    EXPECT_EQ(ParallelThreads(), nCpus);
  }
  EXPECT_EQ(ParallelThreads() >= 2, bTwoAllowed);
}

TEST(Parallel, ReadsTheThreadsACpuQuotaLeavesRoomFor) {
  const struct {
    std::string_view text;
    std::optional<size_t> nThreads;
  } cases[] = {
      {"max 100000", std::nullopt}, {"max 100000\n", std::nullopt}, {"150000 100000", 2},
      {"50000 100000", 1},          {"200000 100000\n", 2},         {"1000 100000", 1},
      {"", std::nullopt},           {"100000", std::nullopt},       {"100000 0", std::nullopt},
      {"-1 100000", std::nullopt},  {"12x 100000", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CpuQuotaThreads(c.text), c.nThreads) << '"' << c.text << '"';
  }
}

TEST(Parallel, KeepsAFixedThreadCountUntilItIsCleared) {
  SetParallelThreads(8);
  EXPECT_EQ(ParallelThreads(), 8u);
  SetParallelThreads(0);
  CNarrowedAffinity affinity;
  ASSERT_TRUE(affinity.Narrow(1));
  EXPECT_EQ(ParallelThreads(), 1u);
}

}  // namespace
