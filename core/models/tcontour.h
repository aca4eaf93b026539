#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/platform/obarray.h"
#include "core/platform/object.h"
#include "core/platform/stringarray.h"

class CTEdge;
class CTNode;

// One learned decision tree as the visualizer draws it: the nodes in level
// order with their positions, the drawn branches, the attribute and class
// names, the confusion matrices of the training cases and, when the learner
// evaluated the tree on them, of the test cases, and the tree as text.
//
// Node order: level 0 holds the root alone, then every level's nodes in
// order; the children of one node are consecutive on the next level, and the
// children of consecutive parents follow each other. Confusion matrix cell
// (i, j) is entry i x (m_nLastClass + 1) + j: row i the actual class, column j
// the class the tree assigned.
//
// The tree owns its nodes and edges. Storing refuses a tree whose counts
// disagree with its lists; loading refuses one whose counts or indices would
// lead a reader out of bounds. The archive holds the test half exactly when
// m_bUnseen is set, so readers go by m_bUnseen; the three has-flags are kept
// as read.
class CTContour : public CObject {
  DECLARE_SERIAL(CTContour)

 public:
  // An empty tree.
  CTContour() = default;
  // A tree to build, with levels 0 to nLastLevel of no nodes yet.
  explicit CTContour(int32_t nLastLevel);
  // A deep copy: every node and edge is copied.
  CTContour(const CTContour& other);
  ~CTContour() override;

  void Serialize(CArchive& ar) override;

  int32_t GetNodeCount() const { return m_arNodes.GetSize(); }
  CTNode* GetNode(int32_t nIndex) const;
  CTNode* GetRoot() const { return GetNode(0); }
  int32_t GetNodeLevel(int32_t nIndex) const;
  int32_t GetEdgeCount() const { return m_arEdges.GetSize(); }
  CTEdge* GetEdge(int32_t nIndex) const;
  std::string GetText() const { return m_strText; }
  void SetText(const std::string& strText) { m_strText = strText; }
  // The node at a 1-based position within a level of 1 or more; level 0 with
  // position 0 is the root.
  CTNode* GetLevelNode(int32_t nLevel, int32_t nPosition) const;

  // Builder operations. The tree takes ownership of the root itself and a
  // copy of every other node; a node that finds no memory is not added (a
  // root is then deleted).
  void AddRoot(CTNode* pNode);
  // Inserts a copy after the last node of its level (1 or more).
  void InsertNode(int32_t nLevel, const CTNode& node);
  void IncNodeLevel(int32_t nIndex);
  void MoveNode(int32_t nIndex, float fDelta);
  void SetLevelLeft(float fValue, int32_t nLevel);
  void SetLevelRight(float fValue, int32_t nLevel);
  // Append the names 0 to nLast and set the last index.
  void SetAttNames(const char* const* ppszNames, int32_t nLast);
  void SetClassNames(const char* const* ppszNames, int32_t nLast);
  void SetUnseen(uint8_t bUnseen) { m_bUnseen = bUnseen; }
  // Copy a (m_nLastClass + 1)^2 matrix and m_nLastClass + 1 per-class errors.
  void SetTrainResult(int32_t nErrors, float fError, const int32_t* pnMatrix,
                      const int32_t* pnClassCount);
  void SetTestResult(int32_t nErrors, float fError, const int32_t* pnMatrix,
                     const int32_t* pnClassCount);
  void ComputeTestRowSums();
  // Copies the root's items and errors into every node.
  void SetRootTotals();
  void BuildLevelIndex();
  // Creates one edge per branch. The edge to a node's child with the most
  // items (the first of equals; the first child when none has items) is
  // marked: as the main path when the node is on it, else as the heaviest
  // branch off the main path. The main path runs from the root through each
  // such child down to a leaf.
  void BuildEdges();
  // Gives every node the conditions of the path from the root to it and
  // links parents and children.
  void BuildRules();
  void DeleteEdges();
  void DeleteNodes();

  // Writes the nodes as text beside the path, its extension replaced by
  // ".nprint". Nothing is written when the file cannot be created.
  void DumpToFile(const std::string& strPath) const;

  int32_t m_nEdges = 0;
  int32_t m_nLastNode = 0;  // nodes = m_nLastNode + 1
  float m_fMinX = 0.0f;     // smallest node position
  float m_fMaxX = 0.0f;     // largest node position
  int32_t m_nTreeTag = 0;
  int32_t m_nDepth = 0;                 // levels 0 to m_nDepth
  std::vector<int32_t> m_pnLevelStart;  // one entry per level
  std::vector<float> m_pfLevelLeft;
  std::vector<float> m_pfLevelRight;
  std::vector<int32_t> m_pnLevelCount;
  uint8_t m_bUnseen = 0;  // the test results are present
  CObArray m_arNodes;     // CTNode, owned
  CObArray m_arEdges;     // CTEdge, owned
  CStringArray m_saAttNames;
  CStringArray m_saClassNames;
  int32_t m_nLastClass = 0;
  int32_t m_nLastAtt = 0;
  int32_t m_nTrainErrors = 0;
  float m_fTrainError = 0.0f;
  std::vector<int32_t> m_pnTrainMatrix;
  std::vector<int32_t> m_pnTrainClassCount;  // misclassified training cases per actual class
  int32_t m_nTestErrors = 0;
  float m_fTestError = 0.0f;
  std::vector<int32_t> m_pnTestMatrix;
  std::vector<int32_t> m_pnTestClassCount;  // misclassified test cases per actual class
  std::vector<float> m_pfTestRowSum;        // test cases per actual class
  int32_t m_bHasTrainResult = 0;
  int32_t m_bHasTestResult = 0;
  int32_t m_bHasEdges = 0;
  std::string m_strText;

 private:
  // Member-wise; the node and edge lists come across as bare pointers, so
  // the caller settles their ownership at once.
  CTContour& operator=(const CTContour&) = default;
  CTContour& operator=(CTContour&&) = default;

  // Index of the node after the last one of the level: the root, then the
  // counts of levels 1 to nLevel.
  int32_t NodeIndexAfterLevel(int32_t nLevel) const;
  // Copies a confusion matrix and the per-class errors of m_nLastClass + 1
  // classes.
  void CopyResult(const int32_t* pnMatrix, const int32_t* pnClassCount,
                  std::vector<int32_t>& matrix, std::vector<int32_t>& classCount) const;
  // Builds the level index, then calls fn(index, node, first child, child
  // level) for every node above the last level.
  template <typename Fn>
  void ForEachParent(Fn fn);
  void Validate() const;
  void ValidateNodes() const;
  void Store(CArchive& ar) const;
  void Load(CArchive& ar);
};
