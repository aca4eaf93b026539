#pragma once

#include <cstddef>
#include <cstdint>

class CData;

namespace velkor_server {

class CDecisionTree;

// What the nodes of a decision tree take over a learning run, so that a tree
// too large for the request's memory fails while it grows: in the learner's
// tree and the copy that is pruned, in the drawable trees of the reply
// (CTContour: each node with its branch labels, the edges to its children and
// its rule conditions, one per level above it), in the trees' text, which the
// run and both drawable trees hold, and in the reply's bytes. Each block
// counts the heap's overhead and each array the room its growth leaves, so
// the sums bound what the run takes.
class CTreeFootprint {
 public:
  struct Cost {
    uint64_t nGrown = 0;  // the learner's nodes, once
    uint64_t nDrawn = 0;  // the drawable nodes with their edges and text
    uint64_t nWire = 0;   // the reply's bytes of them
    Cost& operator+=(const Cost& other);
  };
  // Where a node hangs: its level and the rule conditions that lead to it.
  struct Path {
    int nLevel = 0;
    uint64_t nConditionsDrawn = 0;  // their texts' blocks
    uint64_t nConditionsWire = 0;
    size_t nLastChars = 0;  // the condition of the branch into the node
  };

  CTreeFootprint(const CData& train, uint64_t nMaxBytes);

  // Of the node at nIndex, its children's indices or branch shares set.
  Cost OfNode(const CDecisionTree& tree, int nIndex, const Path& path) const;
  // Where child nBranch of the node at nIndex hangs.
  Path Child(const CDecisionTree& tree, int nIndex, int nBranch, const Path& path) const;
  // Of the nodes reachable from the root.
  Cost OfTree(const CDecisionTree& tree) const;
  // Throws CLearnAbort::Failed when the raw tree of nNodes and the pruned
  // tree take more than the memory budget while they are built or sent, or
  // make a reply larger than a message may be.
  void Check(const Cost& raw, const Cost& pruned, int nNodes) const;

 private:
  const CData& m_train;
  const uint64_t m_nMaxBytes;
};

}  // namespace velkor_server
