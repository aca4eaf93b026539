/*
 * Reads and writes a tree file, an archive holding one object reference to a tree. ReadTree loads
 * the reference, owns what it got, and throws CArchiveException for a null reference or one that
 * fails FindDrawingFault. WriteTree stores the reference with nothing added.
 */
#include "dendrix/treefile.h"

#include "core/models/tcontour.h"
#include "core/platform/archive.h"
#include "dendrix/treecheck.h"

namespace dendrix {

std::unique_ptr<CTContour> ReadTree(CArchive& ar) {
  CTContour* pRead = nullptr;
  ar >> pRead;
  // Ownership is taken before the checks, so a tree that is then refused is freed when the
  // exception leaves.
  std::unique_ptr<CTContour> pTree(pRead);
  if (pTree == nullptr) {
    throw CArchiveException(CArchiveException::genericException, "the file holds no tree");
  }
  // The message begins with the class name, so for a NaN node 2 position it reads "CTContour: node
  // 2 has a position that is not a finite number".
  if (const std::optional<std::string> fault = FindDrawingFault(*pTree)) {
    throw CArchiveException(CArchiveException::genericException, "CTContour: " + *fault);
  }
  return pTree;
}

void WriteTree(CArchive& ar, const CTContour& tree) {
  ar << &tree;
}

}  // namespace dendrix
