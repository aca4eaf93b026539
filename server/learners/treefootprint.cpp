#include "server/learners/treefootprint.h"

#include <algorithm>
#include <bit>
#include <string>
#include <utility>
#include <vector>

#include "core/data/data.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/models/wiremessage.h"
#include "core/platform/numbers.h"
#include "server/learners/decisiontree.h"
#include "server/learners/learnabort.h"

namespace velkor_server {

namespace {

// The longest text a string keeps inside its object.
constexpr size_t kShortText = 15;
// An entry of an object array, with the room its growth leaves.
constexpr uint64_t kSlot = 2 * sizeof(void*);
// A drawable node's fields outside its texts and arrays on the wire: its
// reference, flags, tags, position, level, counts, type, branch count, last
// class, condition count, parent, branch in the parent and root totals.
constexpr uint64_t kNodeWire = 2 + 12 + 8 + 24 + 2 + 4 + 8 + 8;
// An edge's reference, level, positions and mark.
constexpr uint64_t kEdgeWire = 2 + 4 + 12;
// A leaf's counts in the text: "(123456 cases, 1234.56 misclassified)".
constexpr size_t kCountsChars = 48;
// The reply is written into a buffer that grows by half: while it grows, the
// old buffer and the new one are held.
constexpr uint64_t kReplyGrowthHalves = 5;

// A block of the heap: an 8-byte header, 16-byte steps, 32 bytes at least.
uint64_t Block(uint64_t nBytes) {
  return nBytes == 0 ? 0 : std::max<uint64_t>(32, (nBytes + 8 + 15) & ~uint64_t{15});
}

// An array that grew one element at a time.
uint64_t GrownArray(uint64_t nCount, uint64_t nEach) {
  return nCount == 0 ? 0 : Block(std::bit_ceil(nCount) * nEach);
}

// The block of a string's text, beyond the string object.
uint64_t TextBlock(size_t nChars) {
  return nChars <= kShortText ? 0 : Block(nChars + 1);
}

// A string in the archive: its length, then its characters.
uint64_t WireText(size_t nChars) {
  return nChars + (nChars < 0xFF ? 1 : nChars < 0xFFFE ? 3 : 7);
}

}  // namespace

CTreeFootprint::Cost& CTreeFootprint::Cost::operator+=(const Cost& other) {
  nGrown += other.nGrown;
  nDrawn += other.nDrawn;
  nWire += other.nWire;
  return *this;
}

CTreeFootprint::CTreeFootprint(const CData& train, uint64_t nMaxBytes)
    : m_train(train), m_nMaxBytes(nMaxBytes) {}

CTreeFootprint::Cost CTreeFootprint::OfNode(const CDecisionTree& tree, int nIndex,
                                            const Path& path) const {
  const CDecisionTree::Node& node = tree.GetNode(nIndex);
  const bool bLeaf = node.test == CDecisionTree::Test::None;
  const uint64_t nClasses = node.classWeights.size();
  const uint64_t nGains = node.gains.size();
  const uint64_t nBranches = bLeaf ? 0 : node.branchShares.size();
  const size_t nName = tree.NodeName(m_train, nIndex).size();
  // The node's line of the text: "if <condition>" indented by its level,
  // and for a leaf " then <class> <counts>".
  const uint64_t nLine = 2 * static_cast<uint64_t>(std::max(path.nLevel - 1, 0)) + 3 +
                         path.nLastChars + (bLeaf ? 7 + nName + kCountsChars : 0) + 1;
  Cost cost;
  // The vector of nodes leaves as much room again as it holds.
  cost.nGrown = 2 * sizeof(CDecisionTree::Node) + Block(nClasses * sizeof(double)) +
                GrownArray(nBranches, sizeof(int)) + Block(nBranches * sizeof(double)) +
                GrownArray(nGains, sizeof(CDecisionTree::Gain));
  // The text is held by the run, with the room its growth leaves, and by
  // both drawable trees.
  cost.nDrawn = Block(sizeof(CTNode)) + kSlot + TextBlock(nName) + Block(nClasses * sizeof(float)) +
                Block(nGains * sizeof(float)) + Block(nGains * sizeof(int16_t)) +
                Block(nBranches * sizeof(int32_t)) + GrownArray(nBranches, sizeof(std::string)) +
                GrownArray(static_cast<uint64_t>(std::max(path.nLevel, 1)), sizeof(std::string)) +
                path.nConditionsDrawn + 4 * nLine;
  // Both drawable trees carry the text.
  cost.nWire = kNodeWire + WireText(nName) + nClasses * sizeof(float) +
               (bLeaf ? 0 : sizeof(int16_t) + nGains * (sizeof(float) + sizeof(int16_t))) +
               path.nConditionsWire + nBranches * sizeof(int32_t) + 2 * nLine;
  for (uint64_t b = 0; b < nBranches; ++b) {
    // The node's label of the branch and its edge's.
    const size_t nLabel = tree.BranchLabel(m_train, nIndex, static_cast<int>(b)).size();
    cost.nDrawn += 2 * TextBlock(nLabel) + Block(sizeof(CTEdge)) + kSlot;
    cost.nWire += 2 * WireText(nLabel) + kEdgeWire;
  }
  return cost;
}

CTreeFootprint::Path CTreeFootprint::Child(const CDecisionTree& tree, int nIndex, int nBranch,
                                           const Path& path) const {
  const size_t nChars =
      tree.NodeName(m_train, nIndex).size() + tree.BranchLabel(m_train, nIndex, nBranch).size();
  return {.nLevel = path.nLevel + 1,
          .nConditionsDrawn = path.nConditionsDrawn + TextBlock(nChars),
          .nConditionsWire = path.nConditionsWire + WireText(nChars),
          .nLastChars = nChars};
}

CTreeFootprint::Cost CTreeFootprint::OfTree(const CDecisionTree& tree) const {
  Cost total;
  std::vector<std::pair<int, Path>> pending{{0, Path{}}};
  while (!pending.empty()) {
    const auto [nIndex, path] = std::move(pending.back());
    pending.pop_back();
    total += OfNode(tree, nIndex, path);
    const std::vector<int>& children = tree.GetNode(nIndex).children;
    for (size_t b = 0; b < children.size(); ++b) {
      pending.emplace_back(children[b], Child(tree, nIndex, static_cast<int>(b), path));
    }
  }
  return total;
}

void CTreeFootprint::Check(const Cost& raw, const Cost& pruned, int nNodes) const {
  const uint64_t nDrawn = raw.nDrawn + pruned.nDrawn;
  const uint64_t nWire = raw.nWire + pruned.nWire;
  // While the drawable trees are built, the learner's tree and its pruned
  // copy are held; while the reply is written, its growing buffer.
  const uint64_t nPeak = std::max(2 * raw.nGrown + nDrawn, nDrawn + nWire * kReplyGrowthHalves / 2);
  const std::string strGrown = "the tree grew to " + FormatInt(nNodes) + " nodes, which need ";
  const std::string strAdvice = "; raise the minimum number of cases";
  if (nPeak > m_nMaxBytes) {
    throw CLearnAbort::Failed(strGrown + "more than the " + std::to_string(m_nMaxBytes) +
                              " bytes of memory a request may take" + strAdvice);
  }
  if (nWire > CWireLimits::kMaxBytes) {
    throw CLearnAbort::Failed(strGrown + "a reply of more than the " +
                              std::to_string(CWireLimits::kMaxBytes) + " bytes a message may take" +
                              strAdvice);
  }
}

}  // namespace velkor_server
