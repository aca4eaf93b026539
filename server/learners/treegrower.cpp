/*
 * Grows a decision tree depth first from weighted case fragments. Grow starts every training case
 * at weight 1, and GrowNode summarizes the fragments reaching a node, scores each discrete and
 * continuous attribute with EvaluateDiscrete or EvaluateThreshold, and lets Choose pick one;
 * Partition then hands the fragments to the children, splitting cases with unknown values by the
 * branches' shares. Each node enters the tree through AddNode, which charges its cost to m_grown
 * and checks the footprint, so an oversized tree fails while it grows. Nodes are added in
 * preorder, a parent before its subtrees, and the sorted value lists built by the constructor
 * serve only to place thresholds.
 */
#include "server/learners/treegrower.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/models/dtoption.h"
#include "server/learners/learnabort.h"

namespace velkor_server {

namespace {

// Gains and split information below this are taken as none.
constexpr double kNegligible = 1e-9;
// The value a candidate without a usable test shows in a node's gains.
constexpr float kNoGain = -0.001f;

// w log2 w, with the limit 0 taken at w = 0, so empty classes and branches add nothing to any sum.
double WLogW(double dWeight) {
  return dWeight > 0.0 ? dWeight * std::log2(dWeight) : 0.0;
}

// Entropy in bits of weights whose total and sum of w log2 w are given.
double Info(double dTotal, double dSumWLogW) {
  // Uses H = (T log2 T - sum of w log2 w) / T, which equals -sum of p log2 p for p = w / T; for
  // weights 2 and 2 this is (8 - 4) / 4 = 1 bit. An empty total gives 0.
  return dTotal > 0.0 ? (WLogW(dTotal) - dSumWLogW) / dTotal : 0.0;
}

// -p log2 p of each part's share of the total, summed.
double SplitInfo(const std::vector<double>& parts, double dTotal) {
  double dInfo = 0.0;
  for (const double dPart : parts) {
    // Zero parts, such as an unknown branch with no weight, are skipped because log2 0 is
    // undefined; callers pass a positive dTotal.
    if (dPart > 0.0) {
      dInfo -= dPart / dTotal * std::log2(dPart / dTotal);
    }
  }
  return dInfo;
}

double Ratio(double dGain, double dSplitInfo) {
  // A split information near zero means nearly all weight is in one part, so the ratio is 0 rather
  // than a huge quotient.
  return dSplitInfo > kNegligible ? dGain / dSplitInfo : 0.0;
}

}  // namespace

CTreeGrower::CTreeGrower(const CData& train, const CDTOption& option,
                         const CTreeFootprint& footprint, const CCancelEvent& cancel)
    : m_train(train),
      m_nClasses(train.NumClasses()),
      m_dMinCases(option.m_nMinCases),
      m_bGainRatio(option.m_bGainRatio != 0),
      m_footprint(footprint),
      m_cancel(cancel),
      m_values(static_cast<size_t>(train.NumAttributes())) {
  // Only continuous attributes get value lists; the others keep empty ones, and Threshold is only
  // reached from EvaluateThreshold.
  for (int a = 0; a < train.NumAttributes(); ++a) {
    if (train.m_pAttType[a] != ATT_CONTINUOUS) {
      continue;
    }
    std::vector<float>& values = m_values[static_cast<size_t>(a)];
    for (int i = 0; i < train.NumItems(); ++i) {
      if (Cell(i, a).fValue != UNKNOWN_VALUE) {
        values.push_back(Cell(i, a).fValue);
      }
    }
    // Sorted and made distinct so Threshold can binary search them.
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
  }
}

float CTreeGrower::Threshold(int nAtt, float fBelow, float fAbove) const {
  const std::vector<float>& values = m_values[static_cast<size_t>(nAtt)];
  // The middle is taken in double so that two large floats cannot overflow or round before
  // halving.
  const double dMiddle = (static_cast<double>(fBelow) + fAbove) / 2.0;
  // With known values 64, 65, 68 and 70 and neighbours 65 and 68, the middle is 66.5, upper_bound
  // lands on 68 and the value before it, 65, is returned. A value between the neighbours from
  // cases of other nodes may be returned instead; it still lies below fAbove, so this node's cases
  // split the same way.
  const auto above = std::upper_bound(values.begin(), values.end(), dMiddle,
                                      [](double dValue, float fValue) { return dValue < fValue; });
  // fBelow itself lies at or below the middle, so the value found is at
  // least fBelow.
  return *(above - 1);
}

CDecisionTree CTreeGrower::Grow() {
  // Every case begins as one whole fragment; weights drop below 1 only where Partition shares out
  // a case with an unknown value.
  std::vector<Fragment> cases(static_cast<size_t>(m_train.NumItems()));
  for (size_t i = 0; i < cases.size(); ++i) {
    cases[i] = {static_cast<int>(i), 1.0};
  }
  GrowNode(cases, {});
  // The tree is moved out, while m_grown keeps the cost of its nodes for GetCost.
  return std::move(m_tree);
}

int CTreeGrower::ClassOf(int nCase) const {
  // The class is stored as nValue in the column after the last attribute.
  return m_train.m_ppItems[nCase][m_train.NumAttributes()].nValue;
}

const AttValue& CTreeGrower::Cell(int nCase, int nAtt) const {
  return m_train.m_ppItems[nCase][nAtt];
}

int CTreeGrower::AddNode(CDecisionTree::Node node, const CTreeFootprint::Path& path) {
  const int nIndex = m_tree.AddNode(std::move(node));
  // The cost is charged as soon as the node joins the tree, so Check sees every node grown so far
  // and can abort before the next one.
  m_grown += m_footprint.OfNode(m_tree, nIndex, path);
  // The pruned tree is not known yet: at its smallest it is only the root.
  m_footprint.Check(m_grown, {}, m_tree.GetListSize());
  return nIndex;
}

CDecisionTree::Node CTreeGrower::Summarize(const std::vector<Fragment>& cases) const {
  CDecisionTree::Node node;
  node.classWeights.assign(static_cast<size_t>(m_nClasses), 0.0);
  for (const Fragment& fragment : cases) {
    node.classWeights[static_cast<size_t>(ClassOf(fragment.nCase))] += fragment.dWeight;
    node.dItems += fragment.dWeight;
  }
  // max_element returns the first maximum, so ties go to the lowest class index; class weights 3
  // and 0.6 give class 0 with 3.6 items and 0.6 errors.
  const auto best = std::max_element(node.classWeights.begin(), node.classWeights.end());
  node.nClass = static_cast<int>(best - node.classWeights.begin());
  node.dErrors = node.dItems - *best;
  return node;
}

int CTreeGrower::GrowNode(const std::vector<Fragment>& cases, const CTreeFootprint::Path& path) {
  // Polled once per node, so a cancel takes effect between nodes.
  CLearnAbort::Poll(m_cancel);
  CDecisionTree::Node node = Summarize(cases);
  int nAtt = -1;
  // A node is split only below the depth limit, while it still has errors and while it has weight
  // enough for two branches of the minimum each. For example, a minimum of 8 needs 16 cases.
  if (path.nLevel < kMaxDepth && node.dErrors > kNegligible && node.dItems >= 2 * m_dMinCases) {
    std::vector<Evaluation> evaluations(static_cast<size_t>(m_train.NumAttributes()));
    // Attributes of other types keep the default evaluation, which is not usable, so Choose skips
    // them.
    for (int a = 0; a < m_train.NumAttributes(); ++a) {
      if (m_train.m_pAttType[a] == ATT_DISCRETE) {
        evaluations[static_cast<size_t>(a)] = EvaluateDiscrete(cases, a);
      } else if (m_train.m_pAttType[a] == ATT_CONTINUOUS) {
        evaluations[static_cast<size_t>(a)] = EvaluateThreshold(cases, a);
      }
    }
    nAtt = Choose(evaluations, node);
    if (nAtt >= 0) {
      node.nAttribute = nAtt;
      node.fThreshold = evaluations[static_cast<size_t>(nAtt)].fThreshold;
      node.test = m_train.m_pAttType[nAtt] == ATT_CONTINUOUS ? CDecisionTree::Test::Threshold
                                                             : CDecisionTree::Test::Discrete;
    }
  }
  if (nAtt < 0) {
    return AddNode(std::move(node), path);
  }
  // Partition runs before AddNode because it sets the node's branch shares, which must be in the
  // node when it is moved into the tree and costed. The class is saved first because the node is
  // moved.
  const std::vector<std::vector<Fragment>> parts = Partition(cases, node);
  const int nParentClass = node.nClass;
  const int nIndex = AddNode(std::move(node), path);
  for (size_t b = 0; b < parts.size(); ++b) {
    const CTreeFootprint::Path childPath =
        m_footprint.Child(m_tree, nIndex, static_cast<int>(b), path);
    int nChild = 0;
    // A branch that no case reaches becomes an empty leaf with the parent's majority class and
    // zero weights, so every branch still leads to a node.
    if (parts[b].empty()) {
      CDecisionTree::Node leaf;
      leaf.nClass = nParentClass;
      leaf.classWeights.assign(static_cast<size_t>(m_nClasses), 0.0);
      nChild = AddNode(std::move(leaf), childPath);
    } else {
      nChild = GrowNode(parts[b], childPath);
    }
    // The parent is looked up again by index after the child's subtree has been added, and its
    // children are appended in branch order.
    m_tree.GetNode(nIndex).children.push_back(nChild);
  }
  return nIndex;
}

CTreeGrower::Evaluation CTreeGrower::EvaluateDiscrete(const std::vector<Fragment>& cases,
                                                      int nAtt) const {
  struct Entry {
    int nValue;
    int nClass;
    double dWeight;
  };
  std::vector<Entry> known;
  std::vector<double> classWeights(static_cast<size_t>(m_nClasses));
  double dUnknown = 0.0;
  for (const Fragment& fragment : cases) {
    const int nValue = Cell(fragment.nCase, nAtt).nValue;
    // Value 0 is treated as unknown; such cases add only to dUnknown and to no class weight.
    if (nValue == 0) {
      dUnknown += fragment.dWeight;
    } else {
      known.push_back({nValue, ClassOf(fragment.nCase), fragment.dWeight});
      classWeights[static_cast<size_t>(ClassOf(fragment.nCase))] += fragment.dWeight;
    }
  }
  // Sorting by value, then class, makes each value one contiguous run and each class within it a
  // sub-run, so all sums take one pass.
  std::sort(known.begin(), known.end(), [](const Entry& a, const Entry& b) {
    return a.nValue != b.nValue ? a.nValue < b.nValue : a.nClass < b.nClass;
  });
  // Per value: its weight and its classes' sum of w log2 w, from runs of one
  // value and class.
  std::vector<double> branches;
  double dBranchesInfo = 0.0;
  int nLargeBranches = 0;
  for (size_t i = 0; i < known.size();) {
    double dBranch = 0.0;
    double dSumWLogW = 0.0;
    const int nValue = known[i].nValue;
    while (i < known.size() && known[i].nValue == nValue) {
      double dRun = 0.0;
      const int nClass = known[i].nClass;
      for (; i < known.size() && known[i].nValue == nValue && known[i].nClass == nClass; ++i) {
        dRun += known[i].dWeight;
      }
      dBranch += dRun;
      dSumWLogW += WLogW(dRun);
    }
    branches.push_back(dBranch);
    // W log2 W minus the runs' w log2 w is the branch's weight times its entropy, so dBranchesInfo
    // / dKnown below is the branches' weighted mean entropy.
    dBranchesInfo += WLogW(dBranch) - dSumWLogW;
    nLargeBranches += dBranch >= m_dMinCases;
  }
  Evaluation evaluation;
  const double dKnown = std::accumulate(branches.begin(), branches.end(), 0.0);
  // Fewer than two values with at least the minimum weight cannot give a test with two large
  // branches, so the attribute stays unusable.
  if (nLargeBranches < 2) {
    return evaluation;
  }
  double dClassWLogW = 0.0;
  for (const double dWeight : classWeights) {
    dClassWLogW += WLogW(dWeight);
  }
  const double dTotal = dKnown + dUnknown;
  evaluation.bUsable = true;
  // The gain is the drop from the known cases' entropy to the branches' mean, scaled by the known
  // share. Take three p cases of class a, two q cases of class b and one unknown: Info is 0.971
  // bits, both branches are pure, so the gain is 5/6 × 0.971 = 0.809.
  evaluation.dGain = dKnown / dTotal * (Info(dKnown, dClassWLogW) - dBranchesInfo / dKnown);
  // The unknown weight joins as one more part. For parts 3, 2 and 1 of 6, the split information is
  // 0.5 + 0.528 + 0.431 = 1.459 bits.
  branches.push_back(dUnknown);
  evaluation.dSplitInfo = SplitInfo(branches, dTotal);
  return evaluation;
}

CTreeGrower::Evaluation CTreeGrower::EvaluateThreshold(const std::vector<Fragment>& cases,
                                                       int nAtt) const {
  struct Entry {
    float fValue;
    int nClass;
    double dWeight;
  };
  std::vector<Entry> known;
  double dUnknown = 0.0;
  for (const Fragment& fragment : cases) {
    const float fValue = Cell(fragment.nCase, nAtt).fValue;
    // Only the exact UNKNOWN_VALUE marker counts as unknown.
    if (fValue == UNKNOWN_VALUE) {
      dUnknown += fragment.dWeight;
    } else {
      known.push_back({fValue, ClassOf(fragment.nCase), fragment.dWeight});
    }
  }
  std::sort(known.begin(), known.end(),
            [](const Entry& a, const Entry& b) { return a.fValue < b.fValue; });
  // Every case starts on the right; each step moves one to the left and
  // keeps both sides' sums of w log2 w up to date.
  std::vector<double> left(static_cast<size_t>(m_nClasses));
  std::vector<double> right(static_cast<size_t>(m_nClasses));
  double dKnown = 0.0;
  for (const Entry& entry : known) {
    right[static_cast<size_t>(entry.nClass)] += entry.dWeight;
    dKnown += entry.dWeight;
  }
  double dRightWLogW = 0.0;
  for (const double dWeight : right) {
    dRightWLogW += WLogW(dWeight);
  }
  const double dKnownInfo = Info(dKnown, dRightWLogW);
  double dLeftWLogW = 0.0;
  double dLeft = 0.0;
  double dBestInfo = 0.0;
  double dBestLeft = 0.0;
  Evaluation evaluation;
  // The last case is never moved, so the right side is never empty. Each step updates the sums by
  // the change in one class's w log2 w instead of recounting every class.
  for (size_t i = 0; i + 1 < known.size(); ++i) {
    const size_t c = static_cast<size_t>(known[i].nClass);
    const double dWeight = known[i].dWeight;
    dLeftWLogW += WLogW(left[c] + dWeight) - WLogW(left[c]);
    dRightWLogW += WLogW(right[c] - dWeight) - WLogW(right[c]);
    left[c] += dWeight;
    right[c] -= dWeight;
    dLeft += dWeight;
    const double dRight = dKnown - dLeft;
    // A cut between equal values would not separate them, and a side under the minimum weight is
    // not allowed; these positions only advance the running sums.
    if (known[i].fValue == known[i + 1].fValue || dLeft < m_dMinCases || dRight < m_dMinCases) {
      continue;
    }
    const double dInfo =
        (dLeft * Info(dLeft, dLeftWLogW) + dRight * Info(dRight, dRightWLogW)) / dKnown;
    // The lowest weighted entropy wins, and the strict < keeps the lowest cut among ties. With a
    // minimum of 1, values 1, 2 and 3 of classes a, a and b are cut after 2 with entropy 0.
    if (!evaluation.bUsable || dInfo < dBestInfo) {
      evaluation.bUsable = true;
      evaluation.fThreshold = Threshold(nAtt, known[i].fValue, known[i + 1].fValue);
      dBestInfo = dInfo;
      dBestLeft = dLeft;
    }
  }
  if (evaluation.bUsable) {
    const double dTotal = dKnown + dUnknown;
    // As for discrete tests, the gain is scaled by the known share, and the split information
    // counts the left, right and unknown weights as three parts.
    evaluation.dGain = dKnown / dTotal * (dKnownInfo - dBestInfo);
    evaluation.dSplitInfo = SplitInfo({dBestLeft, dKnown - dBestLeft, dUnknown}, dTotal);
  }
  return evaluation;
}

int CTreeGrower::Choose(const std::vector<Evaluation>& evaluations,
                        CDecisionTree::Node& node) const {
  // An attribute is eligible when its test is usable, its gain is real and, by gain ratio, its
  // split information is large enough to divide by.
  const auto eligible = [this](const Evaluation& evaluation) {
    return evaluation.bUsable && evaluation.dGain > kNegligible &&
           (!m_bGainRatio || evaluation.dSplitInfo > kNegligible);
  };
  double dGainSum = 0.0;
  int nEligible = 0;
  for (const Evaluation& evaluation : evaluations) {
    if (eligible(evaluation)) {
      dGainSum += evaluation.dGain;
      ++nEligible;
    }
  }
  // With no eligible attribute the node becomes a leaf and its gains stay empty.
  if (nEligible == 0) {
    return -1;
  }
  // By gain ratio, only attributes of at least average gain compete, so that
  // a split into tiny parts cannot win on a small split information alone.
  const double dAverageGain = dGainSum / nEligible;
  int nBest = -1;
  double dBest = 0.0;
  // The attribute of greatest gain is never below the average, so at least one attribute passes
  // and nBest is set; the strict > keeps the lowest index among ties.
  for (size_t a = 0; a < evaluations.size(); ++a) {
    const Evaluation& evaluation = evaluations[a];
    if (!eligible(evaluation) || (m_bGainRatio && evaluation.dGain < dAverageGain - kNegligible)) {
      continue;
    }
    const double dValue =
        m_bGainRatio ? Ratio(evaluation.dGain, evaluation.dSplitInfo) : evaluation.dGain;
    if (nBest < 0 || dValue > dBest) {
      nBest = static_cast<int>(a);
      dBest = dValue;
    }
  }
  // Every attribute that is not ignored goes into the gains, with kNoGain for those without a
  // usable test. They are sorted ascending and stably, so equal values keep attribute order.
  for (int a = 0; a < m_train.NumAttributes(); ++a) {
    const Evaluation& evaluation = evaluations[static_cast<size_t>(a)];
    if (a == nBest || m_train.m_pAttType[a] == ATT_IGNORE) {
      continue;
    }
    const double dValue = !evaluation.bUsable ? kNoGain
                          : m_bGainRatio      ? Ratio(evaluation.dGain, evaluation.dSplitInfo)
                                              : evaluation.dGain;
    node.gains.push_back({static_cast<int16_t>(a), static_cast<float>(dValue)});
  }
  std::stable_sort(node.gains.begin(), node.gains.end(),
                   [](const CDecisionTree::Gain& a, const CDecisionTree::Gain& b) {
                     return a.fValue < b.fValue;
                   });
  // The chosen attribute is appended after sorting, so it stays last even when another attribute
  // shows a larger gain than its ratio.
  node.gains.push_back({static_cast<int16_t>(nBest), static_cast<float>(dBest)});
  return nBest;
}

std::vector<std::vector<CTreeGrower::Fragment>> CTreeGrower::Partition(
    const std::vector<Fragment>& cases, CDecisionTree::Node& node) const {
  // A threshold test has two branches; a discrete one has one per value the attribute declares.
  const size_t nBranches = node.test == CDecisionTree::Test::Threshold
                               ? 2
                               : static_cast<size_t>(m_train.m_pnValueCount[node.nAttribute]);
  node.branchShares.assign(nBranches, 0.0);
  double dKnown = 0.0;
  for (const Fragment& fragment : cases) {
    // A negative branch marks an unknown value, and such cases are left out of the shares.
    const int nBranch = CDecisionTree::BranchOf(node, m_train.m_ppItems[fragment.nCase]);
    if (nBranch >= 0) {
      node.branchShares[static_cast<size_t>(nBranch)] += fragment.dWeight;
      dKnown += fragment.dWeight;
    }
  }
  // dKnown is positive here because the chosen test had two branches of at least the minimum
  // weight, which is at least 1.
  for (double& dShare : node.branchShares) {
    dShare /= dKnown;
  }
  std::vector<std::vector<Fragment>> parts(nBranches);
  for (const Fragment& fragment : cases) {
    const int nBranch = CDecisionTree::BranchOf(node, m_train.m_ppItems[fragment.nCase]);
    if (nBranch >= 0) {
      parts[static_cast<size_t>(nBranch)].push_back(fragment);
      continue;
    }
    // An unknown case goes down every branch that known cases reach, with its weight times the
    // branch's share. With shares 0.6 and 0.4, a case of weight 1 adds 0.6 and 0.4, so the parts
    // still sum to the node's weight.
    for (size_t b = 0; b < nBranches; ++b) {
      if (node.branchShares[b] > 0.0) {
        parts[b].push_back({fragment.nCase, fragment.dWeight * node.branchShares[b]});
      }
    }
  }
  return parts;
}

}  // namespace velkor_server
