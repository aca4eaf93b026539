#pragma once

#include <string>

class CData;

namespace velkor_server {

class CConfusionMatrix;
class CDecisionTree;

// The text report of a learning run: each tree as nested "if" lines, and the
// errors of both trees on the training and test cases. Lines end in "\n".
class CTreeText {
 public:
  static std::string Describe(const CDecisionTree& tree, const CData& train,
                              const std::string& strTitle);
  // "<title>: <cases>" and one line of errors per tree.
  static std::string Errors(const std::string& strTitle, const CConfusionMatrix& raw,
                            const CConfusionMatrix& pruned);

 private:
  static void AppendBranches(const CDecisionTree& tree, const CData& train, int nIndex, int nDepth,
                             std::string& strText);
  // "(3 cases)" or "(3.5 cases, 0.5 misclassified)".
  static std::string Counts(double dItems, double dErrors);
};

}  // namespace velkor_server
