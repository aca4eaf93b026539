/*
 * Checks whether a tree can be stored and drawn, and whether it holds training and test results.
 * FindTreeFault stores the tree into an in-memory archive and discards the bytes; if storing
 * throws CArchiveException, that exception's message is the fault. Only a tree that stores without
 * one goes on to FindDrawingFault, which looks for non-finite numbers. HoldsTrainResult and
 * HoldsTestResult compare the sizes of the result lists with a class count derived from
 * m_nLastClass, so both depend on that field being consistent with the class names.
 */
#include "dendrix/treecheck.h"

#include <algorithm>
#include <cmath>

#include "core/models/tcontour.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/platform/archive.h"
#include "core/platform/memfile.h"

namespace dendrix {

std::optional<std::string> FindTreeFault(const CTContour& tree) {
  try {
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // Storing is the check: whatever the storing code refuses surfaces here as an exception, and
    // the stored bytes are thrown away with the file.
    ar << &tree;
    ar.Close();
  } catch (const CArchiveException& e) {
    return e.GetErrorMessage();
  }
  // Runs only after storing succeeded, so a tree with both kinds of fault reports the storing one.
  return FindDrawingFault(tree);
}

std::optional<std::string> FindDrawingFault(const CTContour& tree) {
  // Only the two ends of the width are checked; a tree whose m_fMaxX is 3e38f still passes, as it
  // is finite.
  if (!std::isfinite(tree.m_fMinX) || !std::isfinite(tree.m_fMaxX)) {
    return "the tree's width is not a finite number";
  }
  // The index in each message is the position in the node list, so "node 5" is GetNode(5).
  for (int32_t i = 0; i < tree.GetNodeCount(); ++i) {
    const CTNode* pNode = tree.GetNode(i);
    if (!std::isfinite(pNode->m_fRelPos)) {
      return "node " + std::to_string(i) + " has a position that is not a finite number";
    }
    // Every gain held in the list is checked; a node whose gain list is empty passes this loop.
    for (const float fGain : pNode->m_pfGain) {
      if (!std::isfinite(fGain)) {
        return "node " + std::to_string(i) + " has a gain that is not a finite number";
      }
    }
  }
  for (int32_t i = 0; i < tree.GetEdgeCount(); ++i) {
    const CTEdge* pEdge = tree.GetEdge(i);
    if (!std::isfinite(pEdge->m_fParentX) || !std::isfinite(pEdge->m_fChildX)) {
      return "edge " + std::to_string(i) + " has an end that is not a finite number";
    }
  }
  // No fault found: every checked position, gain and edge end is finite.
  return std::nullopt;
}

namespace {

// m_nLastClass is the last class index, so the count is one more; e.g. 2 gives 3, and -1 or
// anything lower gives 0 rather than a negative size.
size_t ClassCount(const CTContour& tree) {
  return static_cast<size_t>(std::max(tree.m_nLastClass + 1, 0));
}

}  // namespace

bool HoldsTrainResult(const CTContour& tree) {
  const size_t nClasses = ClassCount(tree);
  // With 3 classes this needs a 9-entry training matrix, 3 class counts and 3 class names.
  return tree.m_pnTrainMatrix.size() == nClasses * nClasses &&
         tree.m_pnTrainClassCount.size() == nClasses &&
         tree.m_saClassNames.GetSize() == tree.m_nLastClass + 1;
}

bool HoldsTestResult(const CTContour& tree) {
  const size_t nClasses = ClassCount(tree);
  // The tested flag must be set as well, and the test lists add a row sum per class; with 3
  // classes: 9 matrix entries, 3 class counts, 3 row sums, 3 names.
  return tree.m_bUnseen != 0 && tree.m_pnTestMatrix.size() == nClasses * nClasses &&
         tree.m_pnTestClassCount.size() == nClasses && tree.m_pfTestRowSum.size() == nClasses &&
         tree.m_saClassNames.GetSize() == tree.m_nLastClass + 1;
}

}  // namespace dendrix
