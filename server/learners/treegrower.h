#pragma once

#include <vector>

#include "core/data/data.h"
#include "server/learners/decisiontree.h"
#include "server/learners/treefootprint.h"

class CCancelEvent;
class CDTOption;

namespace velkor_server {

// Grows a decision tree top down. Each node tests the attribute of the best
// gain, or of the best gain ratio among the attributes of at least average
// gain; a discrete attribute has one branch per value, a continuous one a
// threshold between two neighbouring known values: the largest value of the
// training set up to their middle. A test needs two branches of at least the
// minimum number of cases.
//
// A case whose value of the tested attribute is unknown goes down every
// branch, its weight split by the branches' shares of the known cases; the
// gain of an attribute is scaled by the share of cases that know it, and its
// split information counts the unknown cases as a branch of their own.
//
// A tree whose nodes grow beyond what the footprint allows fails the run.
class CTreeGrower {
 public:
  // Deeper nodes stay leaves, so that rule conditions stay bounded.
  static constexpr int kMaxDepth = 64;

  CTreeGrower(const CData& train, const CDTOption& option, const CTreeFootprint& footprint,
              const CCancelEvent& cancel);

  CDecisionTree Grow();
  // What the nodes grown so far take.
  const CTreeFootprint::Cost& GetCost() const { return m_grown; }

 private:
  // One case, or the part of it that reached a node.
  struct Fragment {
    int nCase;
    double dWeight;
  };
  struct Evaluation {
    bool bUsable = false;
    double dGain = 0.0;
    double dSplitInfo = 0.0;
    float fThreshold = 0.0f;
  };

  int GrowNode(const std::vector<Fragment>& cases, const CTreeFootprint::Path& path);
  // Fails the run once the tree's nodes take more than the footprint allows.
  int AddNode(CDecisionTree::Node node, const CTreeFootprint::Path& path);
  CDecisionTree::Node Summarize(const std::vector<Fragment>& cases) const;
  Evaluation EvaluateDiscrete(const std::vector<Fragment>& cases, int nAtt) const;
  Evaluation EvaluateThreshold(const std::vector<Fragment>& cases, int nAtt) const;
  // The attribute to test, or -1; fills the node's gains.
  int Choose(const std::vector<Evaluation>& evaluations, CDecisionTree::Node& node) const;
  std::vector<std::vector<Fragment>> Partition(const std::vector<Fragment>& cases,
                                               CDecisionTree::Node& node) const;
  // The largest known value of the attribute up to the middle of two values.
  float Threshold(int nAtt, float fBelow, float fAbove) const;
  int ClassOf(int nCase) const;
  const AttValue& Cell(int nCase, int nAtt) const;

  const CData& m_train;
  const int m_nClasses;
  const double m_dMinCases;
  const bool m_bGainRatio;
  const CTreeFootprint& m_footprint;
  const CCancelEvent& m_cancel;
  // Per continuous attribute, its known values, ascending and distinct.
  std::vector<std::vector<float>> m_values;
  CDecisionTree m_tree;
  CTreeFootprint::Cost m_grown;  // of the nodes in m_tree
};

}  // namespace velkor_server
