/*
 * Holds a decision tree's nodes in level order and derives everything else from that order.
 * Builders add the root and insert copies of nodes level by level, with m_pnLevelCount and
 * m_nLastNode kept in step with the list, and fill in the names and confusion matrices.
 * SetClassNames has to run before either result setter, because CopyResult sizes its copies from
 * m_nLastClass. BuildLevelIndex turns the counts into start indices, and ForEachParent uses them
 * to give BuildEdges and BuildRules each parent together with the index of its first child.
 * Serialize stores a tree only after Validate passes, and it loads into a temporary that replaces
 * this tree only once that temporary passes Validate too.
 */
#include "core/models/tcontour.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

#include "core/models/ownedlist.h"
#include "core/models/tedge.h"
#include "core/models/tnode.h"
#include "core/platform/archive.h"
#include "core/platform/diskfile.h"
#include "core/platform/fileexception.h"
#include "core/platform/numbers.h"
#include "core/platform/sinks.h"

IMPLEMENT_SERIAL(CTContour, CObject, 1)

namespace {

// Every refusal from Validate, ValidateNodes and Load surfaces as one generic CArchiveException,
// whose text starts with "CTContour: " and then names what disagreed.
[[noreturn]] void Throw(const std::string& strReason) {
  throw CArchiveException(CArchiveException::genericException, "CTContour: " + strReason);
}

// Clamps a negative count to zero before the conversion, so -1 becomes 0 rather than wrapping to a
// huge size_t. Callers widen to int64_t first, so adding 1 to INT32_MAX cannot overflow.
size_t Size(int64_t nCount) {
  return static_cast<size_t>(std::max<int64_t>(nCount, 0));
}

// The dump's name: the path without the extension of its last component.
std::string DumpPath(const std::string& strPath) {
  // Only a dot after the last slash counts. "dir/run.1/tree" keeps its whole name and becomes
  // "dir/run.1/tree.nprint", while "dir/tree.a.b" drops only ".b" and becomes "dir/tree.a.nprint".
  const size_t nSlash = strPath.rfind('/');
  const size_t nDot = strPath.rfind('.');
  const bool bExtension =
      nDot != std::string::npos && (nSlash == std::string::npos || nDot > nSlash);
  return (bExtension ? strPath.substr(0, nDot) : strPath) + ".nprint";
}

// A position as the dump's integer: rounded to the nearest whole number.
std::string PositionText(float fPosition) {
  // The bound keeps the rounded value inside a 32-bit long, so std::lround cannot overflow; NaN,
  // infinities and larger values take the general format instead. Halves round away from zero, so
  // 0.5 prints as 1.
  if (std::isfinite(fPosition) && std::fabs(fPosition) < 2e9f) {
    return FormatInt(std::lround(fPosition));
  }
  return FormatGeneral(fPosition);
}

// Appends indices 0 to nLast, so ppszNames must hold nLast + 1 entries and -1 appends nothing. The
// array is not cleared first.
void AppendNames(CStringArray& names, const char* const* ppszNames, int32_t nLast) {
  for (int32_t i = 0; i <= nLast; ++i) {
    names.Add(ppszNames[i]);
  }
}

}  // namespace

// The depth is clamped to 0, and each of the four level arrays gets m_nDepth + 1 zeroed entries. A
// last level of 2 gives three entries each; a negative one gives one.
CTContour::CTContour(int32_t nLastLevel)
    : m_nDepth(std::max(nLastLevel, 0)),
      m_pnLevelStart(Size(int64_t{m_nDepth} + 1)),
      m_pfLevelLeft(Size(int64_t{m_nDepth} + 1)),
      m_pfLevelRight(Size(int64_t{m_nDepth} + 1)),
      m_pnLevelCount(Size(int64_t{m_nDepth} + 1)) {
  VASSERT(nLastLevel >= 0);
}

CTContour::CTContour(const CTContour& other) : CObject(other) {
  *this = other;
  // The member-wise assignment above copied the other tree's node and edge pointers. Dropping them
  // here keeps this tree from deleting objects it does not own.
  m_arNodes.RemoveAll();
  m_arEdges.RemoveAll();
  // If any copy or Add throws, the copies made so far are deleted and the exception passes on, so
  // the other tree is never touched.
  try {
    for (const CObject* pNode : other.m_arNodes) {
      // The copy stays in the unique_ptr until Add has stored it, so a throwing Add still frees
      // it.
      auto pCopy = std::make_unique<CTNode>(*static_cast<const CTNode*>(pNode));
      m_arNodes.Add(pCopy.get());
      pCopy.release();
    }
    for (const CObject* pEdge : other.m_arEdges) {
      auto pCopy = std::make_unique<CTEdge>(*static_cast<const CTEdge*>(pEdge));
      m_arEdges.Add(pCopy.get());
      pCopy.release();
    }
  } catch (...) {
    DeleteEdges();
    DeleteNodes();
    throw;
  }
}

CTContour::~CTContour() {
  DeleteEdges();
  DeleteNodes();
}

void CTContour::DeleteEdges() {
  DeleteElements(m_arEdges);
}

void CTContour::DeleteNodes() {
  DeleteElements(m_arNodes);
}

// The cast is unchecked; it relies on the list holding only CTNode objects, which ValidateNodes
// confirms for a loaded tree.
CTNode* CTContour::GetNode(int32_t nIndex) const {
  return static_cast<CTNode*>(m_arNodes.GetAt(nIndex));
}

int32_t CTContour::GetNodeLevel(int32_t nIndex) const {
  return GetNode(nIndex)->m_nLevel;
}

CTEdge* CTContour::GetEdge(int32_t nIndex) const {
  return static_cast<CTEdge*>(m_arEdges.GetAt(nIndex));
}

// Starts at 1 for the root and ignores the count of level 0. With counts {1, 3, 4}, level 0 gives
// 1, level 1 gives 4 and level 2 gives 8. at() throws std::out_of_range for a level past m_nDepth.
int32_t CTContour::NodeIndexAfterLevel(int32_t nLevel) const {
  int32_t nIndex = 1;
  for (int32_t l = 1; l <= nLevel; ++l) {
    nIndex += m_pnLevelCount.at(Size(l));
  }
  return nIndex;
}

CTNode* CTContour::GetLevelNode(int32_t nLevel, int32_t nPosition) const {
  VASSERT(nLevel == 0 ? nPosition == 0 : nPosition >= 1);
  // Position p of level L lies p - 1 places after the level's first node, NodeIndexAfterLevel(L -
  // 1). With counts {1, 3, 4}, level 2 position 4 gives 4 - 1 + 4 = 7.
  return nLevel == 0 ? GetRoot() : GetNode(NodeIndexAfterLevel(nLevel - 1) - 1 + nPosition);
}

void CTContour::AddRoot(CTNode* pNode) {
  std::unique_ptr<CTNode> pRoot(pNode);
  VASSERT(m_arNodes.IsEmpty());
  // This is fetched before the insertion, so a tree without level arrays throws here, before the
  // list changes. Either way the unique_ptr still deletes the root.
  int32_t& nRootLevelCount = m_pnLevelCount.at(0);
  try {
    m_arNodes.InsertAt(0, pRoot.get());
  } catch (const std::bad_alloc&) {
    ShowMessage("Out of memory", MessageButtons::Ok, MessageIcon::Stop);
    return;
  }
  pRoot.release();
  // The level-0 count rises only after a successful insertion. m_nLastNode stays 0, which already
  // means one node.
  ++nRootLevelCount;
}

void CTContour::InsertNode(int32_t nLevel, const CTNode& node) {
  VASSERT(nLevel >= 1 && !m_arNodes.IsEmpty());
  // Without a root the counts run one past the list.
  const int32_t nIndex = std::min(NodeIndexAfterLevel(nLevel), GetNodeCount());
  // Inserting after the level's last node keeps levels contiguous. With counts {1, 3, 0}, a
  // level-2 node goes to index 4; once it is there, a new level-1 node also goes to 4, ahead of
  // it.
  try {
    auto pCopy = std::make_unique<CTNode>(node);
    m_arNodes.InsertAt(nIndex, pCopy.get());
    pCopy.release();
  } catch (const std::bad_alloc&) {
    ShowMessage("Out of memory", MessageButtons::Ok, MessageIcon::Stop);
    return;
  }
  // The count and m_nLastNode change only after a successful insertion, so after an out-of-memory
  // message they still match the list.
  ++m_pnLevelCount.at(Size(nLevel));
  ++m_nLastNode;
}

// Only the node's own level changes; the level counts and the node's place in the list stay as
// they were.
void CTContour::IncNodeLevel(int32_t nIndex) {
  ++GetNode(nIndex)->m_nLevel;
}

void CTContour::MoveNode(int32_t nIndex, float fDelta) {
  GetNode(nIndex)->m_fRelPos += fDelta;
}

void CTContour::SetLevelLeft(float fValue, int32_t nLevel) {
  m_pfLevelLeft.at(Size(nLevel)) = fValue;
}

void CTContour::SetLevelRight(float fValue, int32_t nLevel) {
  m_pfLevelRight.at(Size(nLevel)) = fValue;
}

void CTContour::SetAttNames(const char* const* ppszNames, int32_t nLast) {
  AppendNames(m_saAttNames, ppszNames, nLast);
  m_nLastAtt = nLast;
}

void CTContour::SetClassNames(const char* const* ppszNames, int32_t nLast) {
  AppendNames(m_saClassNames, ppszNames, nLast);
  m_nLastClass = nLast;
}

// pnMatrix must hold (m_nLastClass + 1) squared values and pnClassCount m_nLastClass + 1 values.
void CTContour::SetTrainResult(int32_t nErrors, float fError, const int32_t* pnMatrix,
                               const int32_t* pnClassCount) {
  m_nTrainErrors = nErrors;
  m_fTrainError = fError;
  CopyResult(pnMatrix, pnClassCount, m_pnTrainMatrix, m_pnTrainClassCount);
  m_bHasTrainResult = 1;
}

// m_bUnseen is left alone; Store writes the test half only once SetUnseen has set it.
void CTContour::SetTestResult(int32_t nErrors, float fError, const int32_t* pnMatrix,
                              const int32_t* pnClassCount) {
  m_nTestErrors = nErrors;
  m_fTestError = fError;
  CopyResult(pnMatrix, pnClassCount, m_pnTestMatrix, m_pnTestClassCount);
  ComputeTestRowSums();
  m_bHasTestResult = 1;
}

void CTContour::CopyResult(const int32_t* pnMatrix, const int32_t* pnClassCount,
                           std::vector<int32_t>& matrix, std::vector<int32_t>& classCount) const {
  // With m_nLastClass 1 there are 2 classes, so 4 cells and 2 counts are copied. With -1, both
  // copies come out empty.
  const size_t nClasses = Size(int64_t{m_nLastClass} + 1);
  matrix.assign(pnMatrix, pnMatrix + nClasses * nClasses);
  classCount.assign(pnClassCount, pnClassCount + nClasses);
}

// Row i adds the cells (i, 0) to (i, n - 1), so a matrix {5, 6, 7, 8} gives {11, 15}. The 64-bit
// sum cannot overflow before the conversion to float, and at() throws if the matrix is shorter
// than n squared.
void CTContour::ComputeTestRowSums() {
  const size_t nClasses = Size(int64_t{m_nLastClass} + 1);
  m_pfTestRowSum.assign(nClasses, 0.0f);
  for (size_t i = 0; i < nClasses; ++i) {
    int64_t nSum = 0;
    for (size_t j = 0; j < nClasses; ++j) {
      nSum += m_pnTestMatrix.at(i * nClasses + j);
    }
    m_pfTestRowSum[i] = static_cast<float>(nSum);
  }
}

void CTContour::SetRootTotals() {
  const CTNode* pRoot = GetRoot();
  for (CObject* pObject : m_arNodes) {
    auto* pNode = static_cast<CTNode*>(pObject);
    pNode->m_fRootItems = pRoot->m_fItems;
    pNode->m_fRootErrors = pRoot->m_fErrors;
  }
}

// Prefix sums of the counts: {1, 3, 4} gives starts {0, 1, 4}. ForEachParent calls this first, so
// its walk always uses starts that match the current counts.
void CTContour::BuildLevelIndex() {
  int32_t nStart = 0;
  for (size_t l = 0; l < m_pnLevelCount.size(); ++l) {
    m_pnLevelStart.at(l) = nStart;
    nStart += m_pnLevelCount[l];
  }
}

template <typename Fn>
void CTContour::ForEachParent(Fn fn) {
  BuildLevelIndex();
  // Nodes from the start of the last level on have no children in this layout, so the walk stops
  // there.
  const int32_t nEnd = m_pnLevelStart.at(Size(m_nDepth));
  int32_t nLevel = 0;
  int32_t nChild = 0;
  for (int32_t i = 0; i < nEnd; ++i) {
    // When i reaches the first node of the next parent level, the child level moves down one and
    // the cursor jumps to that level's first node. With starts {0, 1, 4}, node 1's children begin
    // at 4, and node 3, after a 2-branch node 1 and a leaf node 2, begins at 6.
    if (i == m_pnLevelStart.at(Size(nLevel))) {
      ++nLevel;
      nChild = m_pnLevelStart.at(Size(nLevel));
    }
    CTNode* pNode = GetNode(i);
    fn(i, *pNode, nChild, nLevel);
    nChild += pNode->m_nBranches;
  }
}

void CTContour::BuildEdges() {
  int32_t nMain = 0;  // the node of the main path on the level at hand
  int32_t nNextMain = 0;
  // nNextMain records the heaviest child of the node at nMain. Every parent with branches then
  // sets nMain to it, which changes nothing until the main node itself has been seen. A main path
  // that ends in a leaf leaves nMain on that leaf, so every later heaviest edge is marked off the
  // main path.
  ForEachParent([&](int32_t i, const CTNode& node, int32_t nFirstChild, int32_t nLevel) {
    CTEdge* pHeaviest = nullptr;
    float fMostItems = 0.0f;
    for (int32_t b = 0; b < node.m_nBranches; ++b) {
      const CTNode* pChild = GetNode(nFirstChild + b);
      auto pEdge = std::make_unique<CTEdge>();
      pEdge->Set(node.m_fRelPos, pChild->m_fRelPos, nLevel, node.GetBranchLabel(b),
                 CTEdge::kOrdinary);
      // b == 0 takes the first child whatever its items, and the strict > keeps the first of equal
      // children: items {5, 9, 9} pick the second child and items {0, 0} the first.
      if (b == 0 || pChild->m_fItems > fMostItems) {
        pHeaviest = pEdge.get();
        fMostItems = pChild->m_fItems;
        if (i == nMain) {
          nNextMain = nFirstChild + b;
        }
      }
      m_arEdges.Add(pEdge.get());
      pEdge.release();
      ++m_nEdges;
    }
    // A leaf has no branches and so no heaviest edge; it leaves the marks and nMain as they were.
    if (pHeaviest != nullptr) {
      pHeaviest->m_nMark = i == nMain ? CTEdge::kMainPath : CTEdge::kHeaviestOffMainPath;
      nMain = nNextMain;
    }
  });
  m_bHasEdges = 1;
}

void CTContour::BuildRules() {
  ForEachParent([this](int32_t i, CTNode& node, int32_t nFirstChild, int32_t) {
    // The path starts as a copy of the parent's conditions. These are already complete, because
    // parents come before their children in the walk.
    std::vector<std::string> path(node.m_saConditions.begin(), node.m_saConditions.end());
    for (int32_t b = 0; b < node.m_nBranches; ++b) {
      CTNode* pChild = GetNode(nFirstChild + b);
      // Each child gets the parent's path plus one condition, the parent's name followed by the
      // branch label. For example, a root named "outlook" gives its first child the condition
      // "outlook=sunny".
      path.push_back(node.m_strName + node.GetBranchLabel(b));
      for (const std::string& strCondition : path) {
        pChild->AddCondition(strCondition);
      }
      path.pop_back();
      pChild->SetParent(i, b);
      node.SetChild(b, nFirstChild + b);
    }
  });
  // The root's own name is added only after the walk, so it never enters a child's path; the root
  // ends with the one condition of its name.
  CTNode* pRoot = GetRoot();
  pRoot->AddCondition(pRoot->m_strName);
}

void CTContour::DumpToFile(const std::string& strPath) const {
  std::string text;
  int32_t nLastLevel = 0;
  for (int32_t i = 0; i < GetNodeCount(); ++i) {
    const CTNode* pNode = GetNode(i);
    if (i == 0) {
      text += "root ";
    } else {
      // A separator goes before any node whose level differs from the previous node's, so the
      // separators split the levels only while nodes stay in level order.
      if (pNode->m_nLevel != nLastLevel) {
        text += "**********\n";
      }
      text += "level" + FormatInt(pNode->m_nLevel) + " ";
    }
    nLastLevel = pNode->m_nLevel;
    text += pNode->m_strName + " /*relpos=" + PositionText(pNode->m_fRelPos) +
            "*/ (fItems=" + FormatFixed(pNode->m_fItems, 6) +
            ", Errors=" + FormatFixed(pNode->m_fErrors, 6) + ")\n";
  }
  try {
    CDiskFile file(DumpPath(strPath), CDiskFile::modeWrite);
    file.Write(text.data(), text.size());
    file.Commit();
  } catch (const CFileException&) {
    // The dump is a debugging aid: a file that cannot be written is skipped.
  }
}

void CTContour::Serialize(CArchive& ar) {
  // The base class goes first in both directions, so the CTContour fields follow its data in the
  // archive.
  CObject::Serialize(ar);
  if (ar.IsStoring()) {
    Store(ar);
  } else {
    Load(ar);
  }
}

void CTContour::Validate() const {
  // An empty tree fails here, since m_nLastNode 0 claims one node while the list holds none.
  if (m_nLastNode < 0 || m_arNodes.GetSize() != m_nLastNode + 1) {
    Throw("last node " + std::to_string(m_nLastNode) + " but " +
          std::to_string(m_arNodes.GetSize()) + " nodes held");
  }
  if (m_nEdges != m_arEdges.GetSize()) {
    Throw(std::to_string(m_nEdges) + " edges counted but " + std::to_string(m_arEdges.GetSize()) +
          " held");
  }
  const size_t nLevels = Size(int64_t{m_nDepth} + 1);
  if (m_nDepth < 0 || m_pnLevelStart.size() != nLevels || m_pfLevelLeft.size() != nLevels ||
      m_pfLevelRight.size() != nLevels || m_pnLevelCount.size() != nLevels) {
    Throw("the level arrays do not hold depth " + std::to_string(m_nDepth));
  }
  const int64_t nNodes = m_arNodes.GetSize();
  int64_t nCounted = 0;
  for (size_t l = 0; l < nLevels; ++l) {
    const int64_t nStart = m_pnLevelStart[l];
    const int64_t nCount = m_pnLevelCount[l];
    // Each level must lie inside the list and the counts must sum to its size. With 8 nodes, a
    // level-2 count of 5 runs from 4 to 9 and fails.
    if (nStart < 0 || nCount < 0 || nStart + nCount > nNodes) {
      Throw("level " + std::to_string(l) + " runs outside the " + std::to_string(nNodes) +
            " nodes");
    }
    nCounted += nCount;
  }
  if (nCounted != nNodes) {
    Throw("the levels count " + std::to_string(nCounted) + " nodes but " + std::to_string(nNodes) +
          " are held");
  }
  if (m_nLastAtt < -1 || m_saAttNames.GetSize() != m_nLastAtt + 1 || m_nLastClass < -1 ||
      m_saClassNames.GetSize() != m_nLastClass + 1) {
    Throw("the attribute or class names disagree with their last indices");
  }
  const size_t nClasses = Size(int64_t{m_nLastClass} + 1);
  if (m_pnTrainMatrix.size() != nClasses * nClasses || m_pnTrainClassCount.size() != nClasses) {
    Throw("the training result does not hold " + std::to_string(nClasses) + " classes");
  }
  // The test half is checked only when m_bUnseen is set, since that is the flag Store and Load go
  // by; m_bHasTestResult is not consulted.
  if (m_bUnseen != 0 &&
      (m_pnTestMatrix.size() != nClasses * nClasses || m_pnTestClassCount.size() != nClasses ||
       m_pfTestRowSum.size() != nClasses)) {
    Throw("the test result does not hold " + std::to_string(nClasses) + " classes");
  }
  for (const CObject* pEdge : m_arEdges) {
    if (pEdge == nullptr || !pEdge->IsKindOf(RUNTIME_CLASS(CTEdge))) {
      Throw("an edge list entry that is not an edge");
    }
  }
  ValidateNodes();
}

void CTContour::ValidateNodes() const {
  const int32_t nNodes = m_arNodes.GetSize();
  // All entries are type-checked before the per-node loop, because GetNode casts without checking
  // and the parent check reads another node.
  for (const CObject* pObject : m_arNodes) {
    if (pObject == nullptr || !pObject->IsKindOf(RUNTIME_CLASS(CTNode))) {
      Throw("a node list entry that is not a node");
    }
  }
  for (int32_t i = 0; i < nNodes; ++i) {
    const CTNode* pNode = GetNode(i);
    const std::string strNode = "node " + std::to_string(i) + " ";
    if (pNode->m_nLastClass != m_nLastClass) {
      Throw(strNode + "has last class " + std::to_string(pNode->m_nLastClass) + ", the tree " +
            std::to_string(m_nLastClass));
    }
    if (pNode->m_nLevel < 0 || pNode->m_nLevel > m_nDepth) {
      Throw(strNode + "is on level " + std::to_string(pNode->m_nLevel));
    }
    for (const int16_t nAtt : pNode->m_pnGainAtt) {
      if (nAtt < 0 || nAtt > m_nLastAtt) {
        Throw(strNode + "has a gain of attribute " + std::to_string(nAtt));
      }
    }
    // Parents come before their children in the list, so no path can loop.
    if (pNode->m_bHasParent != 0) {
      const int32_t nParent = pNode->m_nParent;
      if (nParent < 0 || nParent >= i || pNode->m_nBranchInParent < 0 ||
          pNode->m_nBranchInParent >= GetNode(nParent)->m_nBranches) {
        Throw(strNode + "has parent " + std::to_string(nParent) + " branch " +
              std::to_string(pNode->m_nBranchInParent));
      }
    }
    // Children must come after the node and inside the list, so every index a reader follows stays
    // in bounds.
    if (pNode->m_bHasChildren != 0) {
      for (const int32_t nChild : pNode->m_pnChildren) {
        if (nChild <= i || nChild >= nNodes) {
          Throw(strNode + "has child " + std::to_string(nChild));
        }
      }
    }
  }
}

void CTContour::Store(CArchive& ar) const {
  // Validate runs before the first byte is written, so a refused tree leaves nothing in the
  // archive.
  Validate();
  ar << m_bHasTrainResult << m_bHasTestResult << m_bHasEdges;
  ar << m_nEdges << m_nLastNode << m_fMinX << m_fMaxX << m_nTreeTag << m_nDepth;
  ar << m_bUnseen;
  // Each level is one 16-byte record of start, left, right and count, in the order Load reads
  // them.
  for (size_t l = 0; l < m_pnLevelCount.size(); ++l) {
    ar << m_pnLevelStart[l] << m_pfLevelLeft[l] << m_pfLevelRight[l] << m_pnLevelCount[l];
  }
  ar << m_nLastClass << m_nLastAtt;
  for (const std::string& strName : m_saAttNames) {
    ar << strName;
  }
  for (const std::string& strName : m_saClassNames) {
    ar << strName;
  }
  ar << m_nTrainErrors << m_fTrainError;
  if (m_bUnseen != 0) {
    ar << m_nTestErrors << m_fTestError;
    for (const float fSum : m_pfTestRowSum) {
      ar << fSum;
    }
  }
  // With a test half, training and test cells alternate cell by cell, and the per-class errors
  // below alternate the same way.
  for (size_t c = 0; c < m_pnTrainMatrix.size(); ++c) {
    ar << m_pnTrainMatrix[c];
    if (m_bUnseen != 0) {
      ar << m_pnTestMatrix[c];
    }
  }
  for (size_t c = 0; c < m_pnTrainClassCount.size(); ++c) {
    ar << m_pnTrainClassCount[c];
    if (m_bUnseen != 0) {
      ar << m_pnTestClassCount[c];
    }
  }
  // Nodes and edges are written as objects with class records, so Load can refuse an object of
  // another class.
  for (const CObject* pNode : m_arNodes) {
    ar << pNode;
  }
  for (const CObject* pEdge : m_arEdges) {
    ar << pEdge;
  }
  ar << m_strText;
}

void CTContour::Load(CArchive& ar) {
  // Everything is read into a local tree first. If any read or check throws, this tree keeps its
  // old contents, and the local tree's destructor deletes the nodes and edges read so far.
  CTContour loaded;
  ar >> loaded.m_bHasTrainResult >> loaded.m_bHasTestResult >> loaded.m_bHasEdges;
  ar >> loaded.m_nEdges >> loaded.m_nLastNode >> loaded.m_fMinX >> loaded.m_fMaxX >>
      loaded.m_nTreeTag >> loaded.m_nDepth;
  ar >> loaded.m_bUnseen;
  // Negative counts are refused before any of them sizes an array.
  if (loaded.m_nDepth < 0 || loaded.m_nLastNode < 0 || loaded.m_nEdges < 0) {
    Throw("a negative depth, node or edge count");
  }
  const size_t nLevels = Size(int64_t{loaded.m_nDepth} + 1);
  // Each count goes to CheckAvailable with the bytes one entry takes, here 16 per level record,
  // before arrays are sized for it.
  ar.CheckAvailable(nLevels, 16);
  loaded.m_pnLevelStart.resize(nLevels);
  loaded.m_pfLevelLeft.resize(nLevels);
  loaded.m_pfLevelRight.resize(nLevels);
  loaded.m_pnLevelCount.resize(nLevels);
  for (size_t l = 0; l < nLevels; ++l) {
    ar >> loaded.m_pnLevelStart[l] >> loaded.m_pfLevelLeft[l] >> loaded.m_pfLevelRight[l] >>
        loaded.m_pnLevelCount[l];
  }
  ar >> loaded.m_nLastClass >> loaded.m_nLastAtt;
  if (loaded.m_nLastClass < -1 || loaded.m_nLastAtt < -1) {
    Throw("a last class or attribute below -1");
  }
  const bool bUnseen = loaded.m_bUnseen != 0;
  const size_t nAtts = Size(int64_t{loaded.m_nLastAtt} + 1);
  const size_t nClasses = Size(int64_t{loaded.m_nLastClass} + 1);
  ar.CheckAvailable(uint64_t{nAtts} + nClasses, 1);
  for (size_t a = 0; a < nAtts; ++a) {
    std::string strName;
    ar >> strName;
    loaded.m_saAttNames.Add(std::move(strName));
  }
  for (size_t c = 0; c < nClasses; ++c) {
    std::string strName;
    ar >> strName;
    loaded.m_saClassNames.Add(std::move(strName));
  }
  ar >> loaded.m_nTrainErrors >> loaded.m_fTrainError;
  if (bUnseen) {
    ar >> loaded.m_nTestErrors >> loaded.m_fTestError;
    ar.CheckAvailable(nClasses, 4);
    loaded.m_pfTestRowSum.resize(nClasses);
    for (float& fSum : loaded.m_pfTestRowSum) {
      ar >> fSum;
    }
  }
  // A cell takes 4 bytes, or 8 when training and test cells alternate; the n squared cells and the
  // n class counts are checked together.
  const uint64_t nCellBytes = bUnseen ? 8 : 4;
  ar.CheckAvailable(uint64_t{nClasses} * nClasses + nClasses, nCellBytes);
  loaded.m_pnTrainMatrix.resize(nClasses * nClasses);
  loaded.m_pnTrainClassCount.resize(nClasses);
  if (bUnseen) {
    loaded.m_pnTestMatrix.resize(nClasses * nClasses);
    loaded.m_pnTestClassCount.resize(nClasses);
  }
  for (size_t c = 0; c < loaded.m_pnTrainMatrix.size(); ++c) {
    ar >> loaded.m_pnTrainMatrix[c];
    if (bUnseen) {
      ar >> loaded.m_pnTestMatrix[c];
    }
  }
  for (size_t c = 0; c < nClasses; ++c) {
    ar >> loaded.m_pnTrainClassCount[c];
    if (bUnseen) {
      ar >> loaded.m_pnTestClassCount[c];
    }
  }
  ReadElements<CTNode>(ar, loaded.m_arNodes, int64_t{loaded.m_nLastNode} + 1, "CTContour: node");
  ReadElements<CTEdge>(ar, loaded.m_arEdges, loaded.m_nEdges, "CTContour: edge");
  ar >> loaded.m_strText;
  // Only a tree that passes every check replaces this one.
  loaded.Validate();
  // The old nodes and edges are deleted first, because the member-wise move below overwrites the
  // lists' pointers.
  DeleteEdges();
  DeleteNodes();
  *this = std::move(loaded);
  // Clearing loaded's lists keeps its destructor from deleting the nodes and edges this tree now
  // holds.
  loaded.m_arNodes.RemoveAll();
  loaded.m_arEdges.RemoveAll();
}
