#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CParserInterface;

// Cuts every continuous attribute of a training set into intervals and
// rewrites the set in place: each continuous cell becomes the number of its
// interval (0 for an unknown value), the attribute's value count the number
// of intervals, and its value names the interval labels ("1.000 - 3.010").
// The attribute stays continuous; the model's training marks it discrete.
//
// The cut list of an attribute is a strictly increasing run of boundaries
// b0 < ... < bm with an epsilon: interval 1 holds the values up to b1 + eps
// (and those within eps of b0), interval k those in (b(k-1) + eps, bk + eps].
// One boundary makes one interval; an attribute without known values gets
// none.
//
// Both discretizations check the whole set before they write anything: a
// case of a class out of range, an attribute holding a value that is no
// finite number, or one that would get more than kMaxIntervals intervals
// fails the run with a reason and leaves the training set as it was.
//
// Attributes are cut side by side on as many threads as their working sets
// (a sorted copy of the attribute's column with the cases' classes) fit in a
// memory budget, which grows with the training set and not with the number
// of cores; one is always cut.
class CDiscretizer {
 public:
  // The most values a data set can number in 16 bits.
  static constexpr int kMaxIntervals = 32767;
  // Unless the process sets a memory budget, a discretizer's is a third of
  // what the training set's cells take, and no less than this.
  static constexpr size_t kMinMemoryBudget = size_t{32} << 20;

  // Sets the memory budget of every discretizer of the process; 0 goes back
  // to the one each works out from its training set.
  static void setMemoryBudget(size_t nBytes) { s_nMemoryBudget = nBytes; }
  // The bytes that the attributes cut at the same time may take together.
  size_t memoryBudget() const;

  explicit CDiscretizer(CParserInterface* pParser);

  // Supervised cuts that recursively split a sorted run of values where the
  // class entropy of the two parts is smallest.
  bool discretizeAuto(std::string& strReason);
  // nBin intervals of equal width between the smallest and largest known value.
  bool discretizeEqualWidth(int nBin, std::string& strReason);

  // The cut list and epsilon of an attribute after a discretization.
  const std::vector<double>& getCuts(int aId) const;
  double getEpsilon(int aId) const;

  // Boundaries from smallest in steps of (largest - smallest) / nBin, added up
  // one after the other while they stay more than eps below largest, then
  // largest itself. Stops early when a step no longer moves the boundary.
  static std::vector<double> equalWidthBoundaries(double smallest, double largest, int nBin,
                                                  double eps);
  // A hundredth of the smallest positive gap between neighbouring sorted
  // values, unknown ones included; 0 when no two differ. The values are the
  // items as project gives them.
  template <typename Items, typename Projection = std::identity>
  static double computeEpsilon(const Items& sortedItems, Projection project = {}) {
    double dGap = 0;
    bool bFirst = true;
    double previous = 0;
    for (const auto& item : sortedItems) {
      const double x = project(item);
      const double d = x - previous;
      if (!bFirst && d > 0 && (dGap == 0 || d < dGap)) {
        dGap = d;
      }
      bFirst = false;
      previous = x;
    }
    return dGap / 100;
  }

 private:
  // Continuous attributes are cut each on its own, on several threads; only
  // this thread writes to the training set.
  bool checkValues(std::string& strReason) const;
  bool checkIntervals(std::string& strReason) const;
  std::vector<int> continuousAttributes() const;
  // The threads that cutting nAtts attributes of the set is worth, no more
  // than the memory budget holds when each takes nCaseBytes per case.
  size_t threads(size_t nAtts, size_t nCaseBytes) const;
  bool entropyCuts(std::string& strReason);
  void equalWidthCuts(int nBin);
  static int assignInterval(const std::vector<double>& b, double eps, double x);
  void assignIntervals();
  void setLabels();

  CParserInterface* m_pParser = nullptr;
  int m_nItems = 0;
  int m_nAtts = 0;
  std::map<int, std::vector<double>> m_mapCuts;
  std::vector<double> m_pEps;

  static std::atomic<size_t> s_nMemoryBudget;
};
