/*
 * Tests CDiscretizer through CParserInterface on small sets built by MakeData. Discretized runs
 * one discretization. Labels and Intervals then read back the value names and each case's interval
 * number. ReferenceSplit recomputes the automatic cuts the slow, recursive way, so that fixed and
 * random sets can be compared with the discretizer's exact cut lists and epsilons. Further tests
 * cover equal-width cuts, constant and unknown-only attributes, attributes cut on their own and on
 * threads, long runs without deep recursion, boundary stepping, large value tables, and refused
 * input that leaves the set as it was.
 */
#include "core/naivebayes/discretizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

#include "core/data/data.h"
#include "core/naivebayes/parserinterface.h"
#include "testing/databuilder.h"

namespace {

using testing_support::MakeData;

// One continuous attribute "x" holding the values ("?" for unknown), with
// the classes given by name.
std::unique_ptr<CData> MakeSet(const std::vector<std::string>& values,
                               const std::vector<std::string>& classes,
                               const std::vector<std::string>& classNames = {"A", "B", "C", "D"}) {
  std::vector<std::vector<std::string>> cases;
  for (size_t i = 0; i < values.size(); ++i) {
    // classes must hold at least as many names as values; each case is the value followed by its
    // class name.
    cases.push_back({values[i], classes[i]});
  }
  // The attribute starts with the single value name "continuous", which the refusal test checks is
  // still there afterwards.
  return MakeData(classNames, {{"x", ATT_CONTINUOUS, {"continuous"}}}, cases);
}

// Discretizes a data set automatically or into nBins intervals. Afterwards
// the attributes are marked discrete, as the model's training does, so that
// the data set owns its interval labels.
class Discretized {
 public:
  // The discretization runs in the constructor. m_parser is declared before m_discretizer, so it
  // is built first and the pointer handed to the discretizer refers to a constructed parser.
  explicit Discretized(CData& data, std::optional<int> nBins = std::nullopt)
      : m_parser(&data), m_discretizer(&m_parser) {
    m_bDone = nBins ? m_discretizer.discretizeEqualWidth(*nBins, m_strReason)
                    : m_discretizer.discretizeAuto(m_strReason);
    // This is read before setDiscrete, so it reports the type the discretizer left behind. Only
    // attribute 0 is checked.
    m_bWasContinuous = m_parser.attrCount() > 0 && m_parser.isContinuous(0);
    // Attributes are marked discrete only after a successful run, so a refused run leaves the
    // attribute types untouched as well.
    if (m_bDone) {
      for (int a = 0; a < m_parser.attrCount(); ++a) {
        m_parser.setDiscrete(a);
      }
    }
  }

  bool Done() const { return m_bDone; }
  bool WasContinuous() const { return m_bWasContinuous; }
  const std::string& Reason() const { return m_strReason; }
  const CDiscretizer& Get() const { return m_discretizer; }

 private:
  CParserInterface m_parser;
  CDiscretizer m_discretizer;
  std::string m_strReason;
  bool m_bDone = false;
  bool m_bWasContinuous = false;
};

std::vector<std::string> Labels(const CData& data, int a = 0) {
  std::vector<std::string> labels;
  // Value names are indexed from 1 up to and including the value count.
  for (int v = 1; v <= data.m_pnValueCount[a]; ++v) {
    labels.emplace_back(data.m_pppszValueName[a][v]);
  }
  return labels;
}

std::vector<int> Intervals(const CData& data, int a = 0) {
  std::vector<int> intervals;
  for (int i = 0; i < data.NumItems(); ++i) {
    // After discretization each cell's nValue is its interval number, with 0 standing for an
    // unknown value.
    intervals.push_back(data.m_ppItems[i][a].nValue);
  }
  return intervals;
}

// The automatic split exactly as described: recursion, and the classes of
// both parts counted again for every candidate. Sums of n ln n are added up
// exactly and rounded once, so that their value does not depend on the order
// of the classes.
class ReferenceSplit {
 public:
  ReferenceSplit(const CData& data, int a) : m_nItems(data.NumItems()) {
    for (int i = 0; i < m_nItems; ++i) {
      // The class sits in the slot after the last attribute. m_nClasses ends as one more than the
      // highest class index seen.
      m_pairs.push_back({data.m_ppItems[i][data.NumAttributes()].nValue,
                         static_cast<double>(data.m_ppItems[i][a].fValue)});
      m_nClasses = std::max(m_nClasses, m_pairs.back().nClass + 1);
    }
    // A stable sort keeps equal values in case order, so the class order inside a run of equal
    // values, and with it every score, depends only on the input.
    std::stable_sort(m_pairs.begin(), m_pairs.end(),
                     [](const auto& x, const auto& y) { return x.dValue < y.dValue; });
    // Every value takes part in epsilon, -999.0 included. For 1, 2, 3, 10, 11 and 12 the smallest
    // gap is 1, so epsilon is 0.01, as the first test expects.
    for (size_t i = 1; i < m_pairs.size(); ++i) {
      const double d = m_pairs[i].dValue - m_pairs[i - 1].dValue;
      if (d > 0 && (m_eps == 0 || d < m_eps)) {
        m_eps = d;
      }
    }
    m_eps /= 100;
  }

  std::vector<double> Cuts() {
    // The smallest and largest values ignore every entry equal to -999.0. When no other value is
    // present, the cut list is empty.
    bool bKnown = false;
    double smallest = 0;
    double largest = 0;
    for (const Pair& pair : m_pairs) {
      if (pair.dValue != -999.0) {
        smallest = !bKnown || pair.dValue <= smallest ? pair.dValue : smallest;
        largest = !bKnown || pair.dValue >= largest ? pair.dValue : largest;
        bKnown = true;
      }
    }
    if (!bKnown) {
      return {};
    }
    int nStart = 0;
    // Only entries equal to -999.0 at the front are skipped. If a smaller value sorts first,
    // nStart stays 0 and those entries take part in the split. The early return above guarantees
    // this loop stops inside the vector.
    while (m_pairs[nStart].dValue == -999.0) {
      ++nStart;
    }
    // Split adds one cut for each split it makes. Smallest and largest + eps then bound the list,
    // and sorting and dropping duplicates make it strictly increasing. For the first test this
    // gives the split 3.01, then 1 and 12.01, so the list is {1, 3.01, 12.01}.
    Split(nStart, m_nItems - 1);
    m_cuts.push_back(smallest);
    m_cuts.push_back(largest + m_eps);
    std::sort(m_cuts.begin(), m_cuts.end());
    std::vector<double> list;
    for (const double cut : m_cuts) {
      if (list.empty() || cut != list.back()) {
        list.push_back(cut);
      }
    }
    return list;
  }

  double Epsilon() const { return m_eps; }

 private:
  // Computes the class entropy ln s − Σ n ln n / s. Each term is scaled by 2^52 and truncated to
  // an integer, so the 128-bit sum is exact in any order and is rounded only once. For two A and
  // one B: ln 3 − 2 ln 2 / 3 ≈ 0.637.
  double Entropy(int nFirst, int nLast) const {
    std::vector<int> counts(static_cast<size_t>(m_nClasses));
    for (int i = nFirst; i <= nLast; ++i) {
      ++counts[m_pairs[i].nClass];
    }
    __extension__ __int128 sum = 0;
    for (const int n : counts) {
      if (n > 0) {
        sum += static_cast<__int128>(std::ldexp(n * std::log(static_cast<double>(n)), 52));
      }
    }
    const int s = nLast - nFirst + 1;
    return std::log(static_cast<double>(s)) - std::ldexp(static_cast<double>(sum), -52) / s;
  }

  void Split(int nStart, int nEnd) {
    // A segment is left whole while nEnd − nStart is below ceil(0.15 · items). With 20 items the
    // limit is 3, so a segment of 3 cases stays whole and one of 4 may be split.
    if (std::ceil(0.15 * m_nItems) > nEnd - nStart) {
      return;
    }
    bool bPure = true;
    // A segment whose cases all share one class is never split.
    for (int i = nStart; i <= nEnd; ++i) {
      bPure = bPure && m_pairs[i].nClass == m_pairs[nStart].nClass;
    }
    if (bPure) {
      return;
    }
    int nBest = -1;
    double dBest = 0;
    // The left part always holds at least two cases and the right part at least one. The weight
    // divides by the segment size minus one: for nStart 0, nEnd 5 and i 2, f is 3/5 and 1 − f is
    // 2/5.
    for (int i = nStart + 1; i <= nEnd - 1; ++i) {
      const double f = static_cast<double>(i - nStart + 1) / (nEnd - nStart);
      const double dScore = f * Entropy(nStart, i) + (1 - f) * Entropy(i + 1, nEnd);
      // With <= a later position replaces an earlier one of equal score, which the "later cut
      // wins" fixture relies on.
      if (nBest < 0 || dScore <= dBest) {
        nBest = i;
        dBest = dScore;
      }
    }
    // No candidate exists when the segment holds two cases. For the fixture with values 1 and 2,
    // the list is then just {1, 2.01}.
    if (nBest < 0) {
      return;
    }
    // The cut lies eps above the value at the best position. Runs of equal values can give the
    // same cut several times, and Cuts drops the duplicates.
    m_cuts.push_back(m_pairs[nBest].dValue + m_eps);
    Split(nStart, nBest);
    Split(nBest + 1, nEnd);
  }

  // One case as the split sees the attribute.
  struct Pair {
    int nClass = 0;
    double dValue = 0;
  };
  std::vector<Pair> m_pairs;
  int m_nItems;
  // Starting at 1 gives the counts vector at least one slot.
  int m_nClasses = 1;
  double m_eps = 0;
  std::vector<double> m_cuts;
};

// A known value for 1 to nDistinct: negative and positive ones, and -0 and 0,
// which compare equal.
std::string RandomValue(int nValue, int nDistinct, std::mt19937& random) {
  if (nValue == 1) {
    // Value 1 becomes -0 or 0 at random. They compare equal, so a sort sees one value written two
    // ways.
    return random() % 2 == 0 ? "-0" : "0";
  }
  // The other values are spaced 0.37 apart around zero. With nDistinct 1000, value 1000 gives 185,
  // which std::to_string writes with six decimals.
  return std::to_string((nValue - nDistinct / 2) * 0.37);
}

// Discretizes the data set automatically and compares the cuts with the
// reference's, which it computes first from the untouched set.
void ExpectReferenceCuts(CData& data, const std::string& strWhat) {
  // The reference must read the set first, because discretization rewrites the cells in place.
  // Epsilon and cuts are compared for exact equality, not within a tolerance.
  ReferenceSplit reference(data, 0);
  const std::vector<double> expected = reference.Cuts();
  const Discretized discretized(data);
  ASSERT_TRUE(discretized.Done()) << discretized.Reason();
  EXPECT_EQ(discretized.Get().getEpsilon(0), reference.Epsilon()) << strWhat;
  EXPECT_EQ(discretized.Get().getCuts(0), expected) << strWhat;
}

TEST(Discretizer, SplitsWhereTheClassEntropyIsSmallest) {
  auto pData = MakeSet({"1", "2", "3", "10", "11", "12"}, {"A", "A", "A", "B", "B", "B"});
  const Discretized discretized(*pData);
  ASSERT_TRUE(discretized.Done());
  EXPECT_TRUE(discretized.WasContinuous());
  EXPECT_DOUBLE_EQ(discretized.Get().getEpsilon(0), 0.01);
  const std::vector<double>& cuts = discretized.Get().getCuts(0);
  ASSERT_EQ(cuts.size(), 3u);
  EXPECT_EQ(cuts[0], 1);
  // The split falls after 3 with entropy 0 on both sides, giving 3 + 0.01. Each later label starts
  // eps above the previous boundary, so the second one begins at 3.02.
  EXPECT_DOUBLE_EQ(cuts[1], 3.01);
  EXPECT_DOUBLE_EQ(cuts[2], 12.01);
  EXPECT_EQ(Labels(*pData), (std::vector<std::string>{"1.000 - 3.010", "3.020 - 12.010"}));
  EXPECT_EQ(Intervals(*pData), (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

TEST(Discretizer, CutsEqualWidthIntervals) {
  auto pData = MakeSet({"10", "0", "5"}, {"A", "B", "A"});
  const Discretized discretized(*pData, 2);
  ASSERT_TRUE(discretized.Done());
  // The width is 10 / 2 = 5 and epsilon is 5 / 100 = 0.05. The value 5 is not above 5 + 0.05, so
  // it stays in interval 1. The last label ends at 10, not 10 + eps.
  EXPECT_EQ(discretized.Get().getCuts(0), (std::vector<double>{0, 5, 10}));
  EXPECT_EQ(Labels(*pData), (std::vector<std::string>{"0.000 - 5.000", "5.050 - 10.000"}));
  EXPECT_EQ(Intervals(*pData), (std::vector<int>{2, 1, 1}));
}

// Attributes with few or no distinct known values, under both methods.
TEST(Discretizer, HandlesConstantAndUnknownAttributes) {
  struct Case {
    const char* pszWhat;
    std::vector<std::string> values;
    double eps;
    std::vector<std::string> autoLabels;
    std::vector<std::string> equalWidthLabels;
    std::vector<int> intervals;
  };
  const Case cases[] = {
      // Epsilon 0: no value lies below the boundary plus 0, so all land in 0.
      {"one value", {"5", "5", "5", "5"}, 0, {"5.000"}, {"5.000"}, {0, 0, 0, 0}},
      {"one value and unknowns",
       {"5", "?", "5", "5"},
       10.04,
       {"5.000 - 15.040"},
       {"5.000"},
       {1, 0, 1, 1}},
      {"unknowns only", {"?", "?", "?", "?"}, 0, {}, {}, {0, 0, 0, 0}},
  };
  const std::vector<std::string> classes = {"A", "B", "A", "B"};
  for (const Case& c : cases) {
    // Each case runs automatically and with one equal-width bin. Epsilon and interval numbers must
    // match between the two; only the labels differ, since the automatic list ends at largest +
    // eps and the equal-width list at largest. Epsilon counts unknown cells as values, which is
    // why the second case has a nonzero epsilon.
    for (const bool bAuto : {true, false}) {
      auto pData = MakeSet(c.values, classes);
      const Discretized discretized(*pData, bAuto ? std::nullopt : std::optional<int>(1));
      ASSERT_TRUE(discretized.Done());
      const std::string strWhat =
          std::string(c.pszWhat) + (bAuto ? ", automatic" : ", equal width");
      EXPECT_DOUBLE_EQ(discretized.Get().getEpsilon(0), c.eps) << strWhat;
      EXPECT_EQ(Labels(*pData), bAuto ? c.autoLabels : c.equalWidthLabels) << strWhat;
      EXPECT_EQ(Intervals(*pData), c.intervals) << strWhat;
    }
  }
}

TEST(Discretizer, GivesTheSameCutsAsTheRecursiveSplit) {
  struct Fixture {
    const char* pszWhat;
    std::vector<std::string> values;
    std::vector<std::string> classes;
  };
  // The fixture with -1000 puts a known value first in sort order, so ReferenceSplit's skip of
  // leading entries stops at once.
  const Fixture fixtures[] = {
      {"two pairs of different classes", {"1", "2"}, {"A", "B"}},
      {"twenty cases, small segments kept",
       {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10",
        "11", "12", "13", "14", "15", "16", "17", "18", "19", "20"},
       {"A", "A", "A", "A", "A", "A", "A", "A", "A", "A",
        "A", "A", "A", "A", "A", "A", "A", "B", "A", "B"}},
      {"unknowns and a value below them",
       {"?", "3", "-1000", "?", "7", "2", "2", "9", "8", "1"},
       {"A", "B", "B", "A", "A", "B", "A", "C", "C", "B"}},
      {"equal scores, the later cut wins",
       {"3", "2", "4", "2", "3", "2", "5", "1", "1", "1", "5", "5"},
       {"A", "A", "A", "A", "A", "B", "B", "A", "B", "B", "B", "A"}},
      {"runs of equal values",
       {"1", "1", "1", "2", "2", "2", "3", "3", "3", "3", "4", "4"},
       {"A", "B", "A", "B", "A", "B", "B", "B", "A", "A", "B", "A"}},
  };
  for (const Fixture& f : fixtures) {
    auto pData = MakeSet(f.values, f.classes);
    ExpectReferenceCuts(*pData, f.pszWhat);
  }
  std::mt19937 random(20240611);
  // There are 306 rounds: 300 of 2 to 60 cases and six of 1000 to 3000. A draw of 0, one chance in
  // nDistinct + 1, makes the value unknown.
  for (int nRound = 0; nRound < 306; ++nRound) {
    // The last rounds large enough to be sorted a byte at a time.
    const int nItems = nRound < 300 ? std::uniform_int_distribution<int>(2, 60)(random)
                                    : std::uniform_int_distribution<int>(1000, 3000)(random);
    const int nClasses = std::uniform_int_distribution<int>(2, 4)(random);
    // Few distinct values in some rounds, so that runs of equal values occur.
    const int nDistinct = nRound % 3 == 0 ? 4 : 1000;
    std::vector<std::string> values;
    std::vector<std::string> classes;
    for (int i = 0; i < nItems; ++i) {
      const int nValue = std::uniform_int_distribution<int>(0, nDistinct)(random);
      values.push_back(nValue == 0 ? "?" : RandomValue(nValue, nDistinct, random));
      // Class letters run from A up to at most D, the names MakeSet declares by default.
      classes.emplace_back(1, static_cast<char>('A' + random() % nClasses));
    }
    auto pData = MakeSet(values, classes);
    ExpectReferenceCuts(*pData, "random round " + std::to_string(nRound));
  }
}

// A row of random values, one for each count of distinct values: "?" or
// one of that many.
std::vector<std::string> RandomRow(const std::vector<int>& distinct, std::mt19937& random) {
  std::vector<std::string> row;
  for (const int nDistinct : distinct) {
    const int nValue = std::uniform_int_distribution<int>(0, nDistinct)(random);
    row.push_back(nValue == 0 ? "?" : RandomValue(nValue, nDistinct, random));
  }
  return row;
}

TEST(Discretizer, CutsEachAttributeOnItsOwn) {
  std::mt19937 random(2545);
  const int nItems = 600;
  // The discrete attribute "colour" is inserted at index 2 in both the rows and the attribute
  // list, so the five continuous attributes sit at 0, 1, 3, 4 and 5.
  const std::vector<int> distinct = {5, 40, 600, 2, 300};
  std::vector<std::vector<std::string>> cases;
  for (int i = 0; i < nItems; ++i) {
    std::vector<std::string> row = RandomRow(distinct, random);
    row.insert(row.begin() + 2, random() % 2 == 0 ? "red" : "green");
    row.emplace_back(1, static_cast<char>('A' + random() % 3));
    cases.push_back(row);
  }
  std::vector<testing_support::AttributeSpec> atts;
  for (size_t a = 0; a < distinct.size(); ++a) {
    atts.push_back({"x" + std::to_string(a), ATT_CONTINUOUS, {"continuous"}});
  }
  atts.insert(atts.begin() + 2, {"colour", ATT_DISCRETE, {"red", "green"}});
  auto pData = MakeData({"A", "B", "C"}, atts, cases);
  std::vector<ReferenceSplit> references;
  std::vector<std::vector<double>> expected;
  for (int a = 0; a < pData->NumAttributes(); ++a) {
    references.emplace_back(*pData, a);
    // The discrete attribute is expected to get no cuts, so no reference cuts are computed for it,
    // and its epsilon is not compared below.
    expected.push_back(a == 2 ? std::vector<double>{} : references.back().Cuts());
  }
  const std::vector<int> colours = Intervals(*pData, 2);
  const Discretized discretized(*pData);
  ASSERT_TRUE(discretized.Done()) << discretized.Reason();
  for (int a = 0; a < pData->NumAttributes(); ++a) {
    if (a != 2) {
      EXPECT_EQ(discretized.Get().getEpsilon(a), references[a].Epsilon()) << a;
    }
    EXPECT_EQ(discretized.Get().getCuts(a), expected[a]) << a;
  }
  EXPECT_EQ(Intervals(*pData, 2), colours);
}

// A set large enough to be cut on several threads, each attribute against
// a set of that attribute alone, which is cut on one.
TEST(Discretizer, CutsOnThreadsAsOneAttributeAtATime) {
  std::mt19937 random(44);
  const int nItems = 60000;
  // A count of 0 makes the uniform draw always 0, so the last attribute is unknown in every case.
  const std::vector<int> distinct = {3, 500, 20000, 0};
  std::vector<std::vector<std::string>> cases;
  for (int i = 0; i < nItems; ++i) {
    std::vector<std::string> row = RandomRow(distinct, random);
    row.emplace_back(1, static_cast<char>('A' + random() % 3));
    cases.push_back(row);
  }
  std::vector<testing_support::AttributeSpec> atts;
  for (size_t a = 0; a < distinct.size(); ++a) {
    atts.push_back({"x" + std::to_string(a), ATT_CONTINUOUS, {"continuous"}});
  }
  // Each attribute is run once automatically and once with 7 bins, and compared with a
  // one-attribute set holding the same column and classes. Its result must not depend on the other
  // attributes or on how the work is spread over threads.
  for (const std::optional<int> nBins : {std::optional<int>(), std::optional<int>(7)}) {
    auto pAll = MakeData({"A", "B", "C"}, atts, cases);
    const Discretized all(*pAll, nBins);
    ASSERT_TRUE(all.Done()) << all.Reason();
    for (int a = 0; a < static_cast<int>(atts.size()); ++a) {
      std::vector<std::vector<std::string>> column;
      for (const auto& row : cases) {
        column.push_back({row[a], row.back()});
      }
      auto pOne = MakeData({"A", "B", "C"}, {atts[a]}, column);
      const Discretized one(*pOne, nBins);
      ASSERT_TRUE(one.Done()) << one.Reason();
      EXPECT_EQ(all.Get().getEpsilon(a), one.Get().getEpsilon(0)) << a;
      EXPECT_EQ(all.Get().getCuts(a), one.Get().getCuts(0)) << a;
      EXPECT_EQ(Labels(*pAll, a), Labels(*pOne)) << a;
      EXPECT_EQ(Intervals(*pAll, a), Intervals(*pOne)) << a;
    }
  }
}

TEST(Discretizer, SplitsLargeHostileRunsWithoutDeepRecursion) {
  // Equal values of alternating classes: every cut is the same boundary.
  const int nEqual = 200000;
  // No two values differ, so epsilon is 0. Every cut, smallest and largest + eps then all equal
  // 7.5, and only that single boundary remains.
  std::vector<std::string> values(nEqual, "7.5");
  std::vector<std::string> classes;
  for (int i = 0; i < nEqual; ++i) {
    classes.push_back(i % 2 == 0 ? "A" : "B");
  }
  auto pEqual = MakeSet(values, classes);
  const Discretized equal(*pEqual);
  ASSERT_TRUE(equal.Done());
  EXPECT_EQ(equal.Get().getCuts(0), std::vector<double>{7.5});

  // Distinct values of alternating classes peel off small pure parts one
  // split after the other.
  const int nDistinct = 4000;
  values.clear();
  classes.clear();
  for (int i = 0; i < nDistinct; ++i) {
    values.push_back(std::to_string(i));
    classes.push_back(i % 2 == 0 ? "A" : "B");
  }
  auto pDistinct = MakeSet(values, classes);
  const Discretized distinct(*pDistinct);
  ASSERT_TRUE(distinct.Done());
  EXPECT_GT(distinct.Get().getCuts(0).size(), 100u);
  // m boundaries make m − 1 intervals, and the value count follows that number.
  EXPECT_EQ(pDistinct->m_pnValueCount[0], static_cast<int>(distinct.Get().getCuts(0).size()) - 1);
}

TEST(Discretizer, StopsWhenTheWidthNoLongerMovesTheBoundary) {
  // Doubles near 1e16 are 2 apart, and a step of 4 / 32767 added to 1e16 leaves it unchanged.
  // Stepping therefore stops and only smallest and largest remain.
  const std::vector<double> boundaries =
      CDiscretizer::equalWidthBoundaries(1e16, 1e16 + 4, 32767, 0);
  EXPECT_EQ(boundaries, (std::vector<double>{1e16, 1e16 + 4}));
  // With width 2.5, boundaries are added while they stay more than 0.05 below 10. That holds up to
  // 7.5; 10 then comes in as largest.
  EXPECT_EQ(CDiscretizer::equalWidthBoundaries(0, 10, 4, 0.05),
            (std::vector<double>{0, 2.5, 5, 7.5, 10}));
}

TEST(Discretizer, GrowsValueTablesForManyIntervals) {
  std::vector<std::string> values;
  std::vector<std::string> classes;
  // 301 values from 0 to 300 in 300 bins give a width of 1 and an epsilon of 0.01. The last
  // interval starts at 299.01 and holds the value 300.
  for (int i = 0; i <= 300; ++i) {
    values.push_back(std::to_string(i));
    classes.push_back("A");
  }
  auto pData = MakeSet(values, classes);
  const Discretized discretized(*pData, 300);
  ASSERT_TRUE(discretized.Done()) << discretized.Reason();
  ASSERT_EQ(pData->m_pnValueCount[0], 300);
  EXPECT_EQ(Labels(*pData).back(), "299.010 - 300.000");
  EXPECT_EQ(Intervals(*pData).back(), 300);
}

TEST(Discretizer, RefusesBadInputWithoutTouchingTheSet) {
  struct Case {
    const char* pszWhat;
    std::vector<std::string> values;
    std::vector<std::string> classes;
    int nBin;
  };
  // Asking for 0 bins, or for one more than kMaxIntervals, must also fail before anything is
  // written.
  const Case cases[] = {
      {"no intervals", {"1", "2"}, {"A", "B"}, 0},
      {"too many intervals asked", {"1", "2"}, {"A", "B"}, 32768},
      // Adding up the width falls a little short of 1 and makes one more.
      {"too many intervals made", {"0", "1e-30", "1"}, {"A", "B", "A"}, 32767},
  };
  for (const Case& c : cases) {
    auto pData = MakeSet(c.values, c.classes);
    const CData before(*pData);
    const Discretized discretized(*pData, c.nBin);
    EXPECT_FALSE(discretized.Done()) << c.pszWhat;
    EXPECT_FALSE(discretized.Reason().empty()) << c.pszWhat;
    EXPECT_EQ(Intervals(*pData), Intervals(before)) << c.pszWhat;
    // The cells and the original value name must both be as they were.
    EXPECT_STREQ(pData->m_pppszValueName[0][1], "continuous") << c.pszWhat;
  }

  auto pNaN = MakeSet({"1", "2", "3"}, {"A", "B", "A"});
  pNaN->m_ppItems[1][0].fValue = std::numeric_limits<float>::quiet_NaN();
  auto pClass = MakeSet({"1", "2", "3"}, {"A", "B", "A"});
  // Class index 4 lies outside the four default class names, indices 0 to 3. A NaN cell is no
  // finite number. Both runs must fail and leave the first cell at 1.
  pClass->m_ppItems[2][1].nValue = 4;
  for (CData* pData : {pNaN.get(), pClass.get()}) {
    const Discretized discretized(*pData);
    EXPECT_FALSE(discretized.Done());
    EXPECT_FALSE(discretized.Reason().empty());
    EXPECT_EQ(pData->m_ppItems[0][0].fValue, 1.0f);
  }
}

}  // namespace
