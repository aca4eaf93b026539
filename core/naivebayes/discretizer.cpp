#include "core/naivebayes/discretizer.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_set>
#include <utility>

#include "core/data/data.h"
#include "core/naivebayes/parserinterface.h"
#include "core/platform/numbers.h"
#include "core/platform/parallel.h"

namespace {

constexpr double kUnknown = UNKNOWN_VALUE;

// Sums of n ln n in units of 2^-52. For n of 2 or more the product is at least
// 1, so it is a whole number of such units, and adding and removing terms is
// exact: a part's sum is the same however its counts were reached.
__extension__ typedef __int128 ExactSum;

ExactSum ExactNLogN(int n) {
  if (n < 2) {
    return 0;
  }
  return static_cast<ExactSum>(std::ldexp(n * std::log(static_cast<double>(n)), 52));
}

// ln n and the exact n ln n for every part size n of a training set.
struct CLogTables {
  explicit CLogTables(int nItems) {
    for (int n = 0; n <= nItems; ++n) {
      logN.push_back(std::log(static_cast<double>(n)));
      nLogN.push_back(ExactNLogN(n));
    }
  }

  // H = ln(s) - (sum over the classes of n ln n) / s for a part of s cases.
  // The sum, at least 1 when it is not 0, scales down by 2^-52 exactly.
  double Entropy(int nSize, ExactSum sum) const {
    return logN[nSize] - static_cast<double>(sum) * 0x1p-52 / nSize;
  }

  std::vector<double> logN;
  std::vector<ExactSum> nLogN;
};

// A continuous value's place in the ascending order of values as one
// unsigned number: -0 and 0, which compare equal, share theirs.
uint32_t SortKey(float f) {
  const uint32_t u = std::bit_cast<uint32_t>(f == 0 ? 0.0f : f);
  return (u & 0x80000000u) != 0 ? ~u : u | 0x80000000u;
}

// The value a sort key stands for (0 for -0).
double KeyValue(uint32_t nKey) {
  return std::bit_cast<float>((nKey & 0x80000000u) != 0 ? nKey & 0x7fffffffu : ~nKey);
}

// Sorts distinct 64-bit items in place, a byte at a time from the top: each
// pass moves the items into the buckets of their byte, which are then sorted
// on the next byte, or by comparison once they are small.
void SortItems(std::span<uint64_t> items, int nShift = 56) {
  constexpr size_t kSmall = 64;
  if (items.size() <= kSmall || nShift < 0) {
    std::sort(items.begin(), items.end());
    return;
  }
  const auto bucket = [nShift](uint64_t nItem) { return (nItem >> nShift) & 0xff; };
  std::array<size_t, 257> starts{};
  for (const uint64_t nItem : items) {
    ++starts[bucket(nItem) + 1];
  }
  for (size_t b = 1; b < starts.size(); ++b) {
    starts[b] += starts[b - 1];
  }
  std::array<size_t, 256> next;
  std::copy_n(starts.begin(), next.size(), next.begin());
  for (size_t b = 0; b < next.size(); ++b) {
    while (next[b] < starts[b + 1]) {
      uint64_t nItem = items[next[b]];
      for (size_t d = bucket(nItem); d != b; d = bucket(nItem)) {
        std::swap(nItem, items[next[d]++]);
      }
      items[next[b]++] = nItem;
    }
  }
  for (size_t b = 0; b < next.size(); ++b) {
    SortItems(items.subspan(starts[b], starts[b + 1] - starts[b]), nShift - 8);
  }
}

// One attribute's values in ascending order as 64-bit items: a value's sort
// key in the high half and, when the cases' classes are given, the class of
// its case in the low half. Equal values keep the order of their cases.
class CSortedColumn {
 public:
  // What a case of the column takes.
  static constexpr size_t kCaseBytes = sizeof(uint64_t);

  CSortedColumn(const CParserInterface& parser, int aId,
                const std::vector<uint16_t>* pClasses = nullptr)
      : m_items(static_cast<size_t>(parser.itemCount())) {
    for (size_t i = 0; i < m_items.size(); ++i) {
      const float f = static_cast<float>(parser.continuousValue(static_cast<int>(i), aId));
      m_items[i] = uint64_t{SortKey(f)} << 32 | i;
      const double x = f;
      if (x == kUnknown) {
        continue;
      }
      if (!m_bKnown || x <= m_smallest) {
        m_smallest = x;
      }
      if (!m_bKnown || x >= m_largest) {
        m_largest = x;
      }
      m_bKnown = true;
    }
    // Sorted in place: the case numbers make every item another.
    SortItems(m_items);
    if (pClasses != nullptr) {
      for (uint64_t& item : m_items) {
        item = (item & ~kLowHalf) | (*pClasses)[item & kLowHalf];
      }
    }
  }

  std::span<const uint64_t> Items() const { return m_items; }
  static uint32_t Key(uint64_t nItem) { return static_cast<uint32_t>(nItem >> 32); }
  static int Class(uint64_t nItem) { return static_cast<uint16_t>(nItem); }
  double Value(size_t i) const { return KeyValue(Key(m_items[i])); }
  // The first value that is not the unknown one, after the unknown values at
  // the front.
  size_t FirstKnown() const {
    const uint32_t nUnknown = SortKey(UNKNOWN_VALUE);
    return static_cast<size_t>(
        std::find_if(m_items.begin(), m_items.end(),
                     [nUnknown](uint64_t nItem) { return Key(nItem) != nUnknown; }) -
        m_items.begin());
  }
  double Epsilon() const {
    return CDiscretizer::computeEpsilon(m_items,
                                        [](uint64_t nItem) { return KeyValue(Key(nItem)); });
  }
  // The smallest and largest known value, taken in case order (the smallest
  // on <=, the largest on >=); false when there is none.
  bool KnownRange(double& smallest, double& largest) const {
    smallest = m_smallest;
    largest = m_largest;
    return m_bKnown;
  }

 private:
  static constexpr uint64_t kLowHalf = 0xffffffffu;

  std::vector<uint64_t> m_items;
  bool m_bKnown = false;
  double m_smallest = 0;
  double m_largest = 0;
};

// The recursive entropy split of one attribute's sorted column, run with an
// explicit stack and class counts that follow each candidate cut instead of
// being counted again for it.
class CEntropySplitter {
 public:
  CEntropySplitter(const CSortedColumn& column, int nClasses, double eps, const CLogTables& tables)
      : m_column(column),
        m_items(column.Items()),
        m_nItems(static_cast<int>(m_items.size())),
        m_eps(eps),
        m_tables(tables),
        m_left(static_cast<size_t>(nClasses)),
        m_right(static_cast<size_t>(nClasses)) {}

  // Adds the cut points of the values from nStart on to the boundaries; false
  // as soon as there are more than nMaxBoundaries distinct ones.
  bool Split(int nStart, std::unordered_set<double>& boundaries, size_t nMaxBoundaries) {
    std::vector<std::pair<int, int>> segments = {{nStart, m_nItems - 1}};
    while (!segments.empty()) {
      const auto [nFirst, nLast] = segments.back();
      segments.pop_back();
      if (std::ceil(0.15 * m_nItems) > nLast - nFirst || nLast - nFirst < 2 ||
          IsPure(nFirst, nLast) || AddsNothing(nFirst, nLast, boundaries)) {
        continue;
      }
      const int i = BestCut(nFirst, nLast);
      boundaries.insert(Cut(i));
      if (boundaries.size() > nMaxBoundaries) {
        return false;
      }
      segments.emplace_back(i + 1, nLast);
      segments.emplace_back(nFirst, i);
    }
    return true;
  }

 private:
  double Cut(int i) const { return m_column.Value(static_cast<size_t>(i)) + m_eps; }

  bool IsPure(int nFirst, int nLast) const {
    for (int i = nFirst + 1; i <= nLast; ++i) {
      if (CSortedColumn::Class(m_items[i]) != CSortedColumn::Class(m_items[nFirst])) {
        return false;
      }
    }
    return true;
  }

  // Whether every cut the segment could make is already a boundary, so that
  // splitting it further cannot add one. Equal values make one cut.
  bool AddsNothing(int nFirst, int nLast, const std::unordered_set<double>& boundaries) const {
    for (int i = nFirst + 1; i < nLast; ++i) {
      const bool bNewValue =
          i == nFirst + 1 || CSortedColumn::Key(m_items[i]) != CSortedColumn::Key(m_items[i - 1]);
      if (bNewValue && !boundaries.contains(Cut(i))) {
        return false;
      }
    }
    return true;
  }

  // The cut after value i, from nFirst + 1 to nLast - 1, whose two parts have
  // the smallest weighted entropy; of equal scores the last.
  int BestCut(int nFirst, int nLast) {
    ExactSum leftSum = 0;
    ExactSum rightSum = 0;
    for (int i = nFirst; i <= nLast; ++i) {
      const int c = CSortedColumn::Class(m_items[i]);
      if (m_right[c]++ == 0) {
        m_touched.push_back(c);
      }
    }
    for (const int c : m_touched) {
      rightSum += m_tables.nLogN[m_right[c]];
    }
    int nBest = -1;
    double dBestScore = 0;
    for (int i = nFirst; i < nLast; ++i) {
      const int c = CSortedColumn::Class(m_items[i]);
      leftSum += m_tables.nLogN[m_left[c] + 1] - m_tables.nLogN[m_left[c]];
      rightSum += m_tables.nLogN[m_right[c] - 1] - m_tables.nLogN[m_right[c]];
      ++m_left[c];
      --m_right[c];
      if (i == nFirst) {
        continue;
      }
      const double f = static_cast<double>(i - nFirst + 1) / (nLast - nFirst);
      const double dScore = f * m_tables.Entropy(i - nFirst + 1, leftSum) +
                            (1 - f) * m_tables.Entropy(nLast - i, rightSum);
      if (nBest < 0 || dScore <= dBestScore) {
        nBest = i;
        dBestScore = dScore;
      }
    }
    for (const int c : m_touched) {
      m_left[c] = m_right[c] = 0;
    }
    m_touched.clear();
    return nBest;
  }

  const CSortedColumn& m_column;
  const std::span<const uint64_t> m_items;
  const int m_nItems;
  const double m_eps;
  const CLogTables& m_tables;
  std::vector<int> m_left;
  std::vector<int> m_right;
  std::vector<int> m_touched;
};

std::string Label(double dValue) {
  return FormatFixed(dValue, 3);
}

const std::vector<double> kNoCuts;

// Sets of fewer cells of continuous attributes are cut on the calling thread
// alone: for them threads cost more than they save.
constexpr size_t kThreadedCells = 200000;

}  // namespace

std::atomic<size_t> CDiscretizer::s_nMemoryBudget{0};

CDiscretizer::CDiscretizer(CParserInterface* pParser)
    : m_pParser(pParser),
      m_nItems(pParser->itemCount()),
      m_nAtts(pParser->attrCount()),
      m_pEps(static_cast<size_t>(std::max(m_nAtts, 0))) {}

bool CDiscretizer::discretizeAuto(std::string& strReason) {
  if (!checkValues(strReason) || !entropyCuts(strReason) || !checkIntervals(strReason)) {
    return false;
  }
  assignIntervals();
  setLabels();
  return true;
}

bool CDiscretizer::discretizeEqualWidth(int nBin, std::string& strReason) {
  if (nBin < 1 || nBin > kMaxIntervals) {
    strReason =
        "The number of intervals must lie between 1 and " + std::to_string(kMaxIntervals) + ".";
    return false;
  }
  if (!checkValues(strReason)) {
    return false;
  }
  equalWidthCuts(nBin);
  if (!checkIntervals(strReason)) {
    return false;
  }
  assignIntervals();
  setLabels();
  return true;
}

const std::vector<double>& CDiscretizer::getCuts(int aId) const {
  const auto found = m_mapCuts.find(aId);
  return found != m_mapCuts.end() ? found->second : kNoCuts;
}

double CDiscretizer::getEpsilon(int aId) const {
  return aId >= 0 && aId < m_nAtts ? m_pEps[aId] : 0;
}

bool CDiscretizer::checkValues(std::string& strReason) const {
  const int nClasses = m_pParser->classCount();
  for (int i = 0; i < m_nItems; ++i) {
    const int c = m_pParser->classOf(i);
    if (c < 0 || c >= nClasses) {
      strReason = "Case " + std::to_string(i + 1) + " of the training set holds class " +
                  std::to_string(c) + ", but there are only " + std::to_string(nClasses) +
                  " classes.";
      return false;
    }
  }
  for (int a = 0; a < m_nAtts; ++a) {
    if (!m_pParser->isContinuous(a)) {
      continue;
    }
    for (int i = 0; i < m_nItems; ++i) {
      if (!std::isfinite(m_pParser->continuousValue(i, a))) {
        strReason = "The attribute \"" + m_pParser->attrName(a) +
                    "\" holds a value that is not a finite number (case " + std::to_string(i + 1) +
                    ").";
        return false;
      }
    }
  }
  return true;
}

bool CDiscretizer::checkIntervals(std::string& strReason) const {
  for (const auto& [aId, cuts] : m_mapCuts) {
    if (cuts.size() > size_t{kMaxIntervals} + 1) {
      strReason = "The attribute \"" + m_pParser->attrName(aId) + "\" would be cut into " +
                  std::to_string(cuts.size() - 1) + " intervals; at most " +
                  std::to_string(kMaxIntervals) + " are possible.";
      return false;
    }
  }
  return true;
}

std::vector<int> CDiscretizer::continuousAttributes() const {
  std::vector<int> atts;
  for (int a = 0; a < m_nAtts; ++a) {
    if (m_pParser->isContinuous(a)) {
      atts.push_back(a);
    }
  }
  return atts;
}

size_t CDiscretizer::memoryBudget() const {
  if (const size_t nBudget = s_nMemoryBudget) {
    return nBudget;
  }
  const size_t nCells = static_cast<size_t>(m_nItems) * static_cast<size_t>(m_nAtts + 1);
  return std::max(kMinMemoryBudget, nCells * sizeof(AttValue) / 3);
}

size_t CDiscretizer::threads(size_t nAtts, size_t nCaseBytes) const {
  const size_t nItems = static_cast<size_t>(m_nItems);
  if (nItems * nAtts < kThreadedCells) {
    return 1;
  }
  return std::clamp<size_t>(memoryBudget() / std::max<size_t>(nItems * nCaseBytes, 1), 1,
                            ParallelThreads());
}

bool CDiscretizer::entropyCuts(std::string& strReason) {
  const std::vector<int> atts = continuousAttributes();
  if (atts.empty()) {
    return true;
  }
  const CLogTables tables(m_nItems);
  const int nClasses = m_pParser->classCount();
  std::vector<uint16_t> classes(static_cast<size_t>(m_nItems));
  for (int i = 0; i < m_nItems; ++i) {
    classes[i] = static_cast<uint16_t>(m_pParser->classOf(i));
  }
  struct Result {
    double eps = 0;
    std::vector<double> cuts;
    bool bTooMany = false;
  };
  // Each attribute is cut on its own; the results are taken in attribute order.
  std::vector<Result> results(atts.size());
  RunParallel(
      atts.size(),
      [&](size_t k) {
        const CSortedColumn column(*m_pParser, atts[k], &classes);
        Result& result = results[k];
        const double eps = result.eps = column.Epsilon();
        double smallest = 0;
        double largest = 0;
        if (!column.KnownRange(smallest, largest)) {
          return;
        }
        std::unordered_set<double> boundaries = {smallest, largest + eps};
        CEntropySplitter splitter(column, nClasses, eps, tables);
        if (!splitter.Split(static_cast<int>(column.FirstKnown()), boundaries,
                            size_t{kMaxIntervals} + 1)) {
          result.bTooMany = true;
          return;
        }
        result.cuts.assign(boundaries.begin(), boundaries.end());
        std::sort(result.cuts.begin(), result.cuts.end());
      },
      threads(atts.size(), CSortedColumn::kCaseBytes));
  for (size_t k = 0; k < atts.size(); ++k) {
    const int a = atts[k];
    if (results[k].bTooMany) {
      strReason = "The attribute \"" + m_pParser->attrName(a) + "\" would be cut into more than " +
                  std::to_string(kMaxIntervals) + " intervals.";
      return false;
    }
    m_pEps[a] = results[k].eps;
    m_mapCuts[a] = std::move(results[k].cuts);
  }
  return true;
}

std::vector<double> CDiscretizer::equalWidthBoundaries(double smallest, double largest, int nBin,
                                                       double eps) {
  const double w = (largest - smallest) / nBin;
  std::vector<double> boundaries;
  for (double c = smallest; c < largest && c + eps <= largest;) {
    boundaries.push_back(c);
    const double next = c + w;
    if (!(next > c)) {
      break;
    }
    c = next;
  }
  boundaries.push_back(largest);
  return boundaries;
}

void CDiscretizer::equalWidthCuts(int nBin) {
  const std::vector<int> atts = continuousAttributes();
  std::vector<double> eps(atts.size());
  std::vector<std::vector<double>> cuts(atts.size());
  RunParallel(
      atts.size(),
      [&](size_t k) {
        const CSortedColumn column(*m_pParser, atts[k]);
        double smallest = 0;
        double largest = 0;
        if (!column.KnownRange(smallest, largest)) {
          return;
        }
        eps[k] = column.Epsilon();
        cuts[k] = equalWidthBoundaries(smallest, largest, nBin, eps[k]);
      },
      threads(atts.size(), CSortedColumn::kCaseBytes));
  for (size_t k = 0; k < atts.size(); ++k) {
    m_pEps[atts[k]] = eps[k];
    m_mapCuts[atts[k]] = std::move(cuts[k]);
  }
}

int CDiscretizer::assignInterval(const std::vector<double>& b, double eps, double x) {
  if (x == kUnknown || b.empty()) {
    return 0;
  }
  if (b[0] - eps < x && x < b[0] + eps) {
    return 1;
  }
  const auto k =
      std::partition_point(b.begin(), b.end(), [x, eps](double bound) { return bound + eps < x; });
  return static_cast<int>(std::min(k - b.begin(), static_cast<std::ptrdiff_t>(b.size()) - 1));
}

void CDiscretizer::assignIntervals() {
  std::vector<int> atts;
  for (const auto& entry : m_mapCuts) {
    atts.push_back(entry.first);
  }
  // Worked out per attribute; written case by case on this thread.
  std::vector<std::vector<int16_t>> intervals(atts.size(),
                                              std::vector<int16_t>(static_cast<size_t>(m_nItems)));
  RunParallel(
      atts.size(),
      [&](size_t k) {
        const int a = atts[k];
        const std::vector<double>& b = m_mapCuts.at(a);
        for (int i = 0; i < m_nItems; ++i) {
          intervals[k][i] =
              static_cast<int16_t>(assignInterval(b, m_pEps[a], m_pParser->continuousValue(i, a)));
        }
      },
      threads(atts.size(), 0));
  for (int i = 0; i < m_nItems; ++i) {
    for (size_t k = 0; k < atts.size(); ++k) {
      m_pParser->setDiscreteValue(i, atts[k], intervals[k][i]);
    }
  }
}

void CDiscretizer::setLabels() {
  for (const auto& [aId, b] : m_mapCuts) {
    m_pParser->freeValueName(aId);
    if (b.size() <= 1) {
      m_pParser->setNominCount(aId, static_cast<int>(b.size()));
      if (!b.empty()) {
        m_pParser->setValueName(aId, 1, Label(b[0]));
      }
      continue;
    }
    const int nIntervals = static_cast<int>(b.size()) - 1;
    m_pParser->setNominCount(aId, nIntervals);
    for (int k = 1; k <= nIntervals; ++k) {
      const double low = k == 1 ? b[0] : b[k - 1] + m_pEps[aId];
      m_pParser->setValueName(aId, k, Label(low) + " - " + Label(b[k]));
    }
  }
}
