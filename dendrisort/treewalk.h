#pragma once

#include <string>

class CInstance;
class CTContour;
class CTNode;

namespace dendrisort {

// The leaf of the tree that a case reaches, walking from the root. A node
// that tests a discrete attribute sends the case down the branch labelled
// with its value ("= value"); a threshold test down the branch whose
// condition ("<= t", "> t") its value meets, compared in single precision as
// the training cases were. A value that is unknown, or that no branch
// names, follows the branch that most training cases took (the first of
// equals). Returns null, and the reason in strError, when the case does not
// match the tree's attributes or the tree cannot be walked.
const CTNode* FindLeaf(const CTContour& tree, const CInstance& inst, std::string& strError);

}  // namespace dendrisort
