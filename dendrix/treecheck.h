#pragma once

#include <optional>
#include <string>

class CTContour;

namespace dendrix {

// The visualizer reads a tree's lists by the counts and indices the tree
// gives and turns its positions into pixels; these find a tree it could not
// show safely, and say why.

// A tree whose lists or indices break the model's rules (what storing it
// would refuse), or whose drawing fails FindDrawingFault; nothing for a tree
// the visualizer can show.
std::optional<std::string> FindTreeFault(const CTContour& tree);
// A position of the tree, a node or an edge, or a gain, that is not a finite
// number. Loading a tree checks its lists and indices, but not these.
std::optional<std::string> FindDrawingFault(const CTContour& tree);

// The tree holds a confusion matrix and the misclassified cases per class of
// its training cases; FindTreeFault finds a tree that does not.
bool HoldsTrainResult(const CTContour& tree);
// The tree was tested (m_bUnseen) and holds a confusion matrix, the
// misclassified cases and the cases per class of its test cases;
// FindTreeFault finds a tested tree that does not.
bool HoldsTestResult(const CTContour& tree);

}  // namespace dendrix
