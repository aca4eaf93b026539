#pragma once

#include <memory>

class CArchive;
class CTContour;

namespace dendrix {

// A tree file (".tree") is one archive holding one object reference: the
// tree, beginning with the class record of "CTContour".

// Reads the tree of a tree file into a new tree. Throws CArchiveException
// when the archive holds anything else, breaks the model's rules or holds a
// tree the visualizer could not show (see FindDrawingFault).
std::unique_ptr<CTContour> ReadTree(CArchive& ar);
// Writes the tree as a tree file.
void WriteTree(CArchive& ar, const CTContour& tree);

}  // namespace dendrix
