#pragma once

#include <memory>

class CData;

namespace velkor_server {

// A test set in the training set's numbering of values. Each file numbers
// the values of a "discrete N" attribute as it first meets them, so a value
// may have another number, and an attribute another value count, in each
// set. The naive Bayes trainer matches them by name; the tree and the
// network learners read test cases by the training set's tables, so they
// read them through this mapping.
class CTestSetMapping {
 public:
  // The training set's schema with the test set's cases: a discrete value
  // becomes the training set's value of the same name, or unknown when the
  // training set has none; every other cell stays as it is. A test set with
  // cases must have the training set's attributes, kinds and classes, and
  // values within its own value counts (CDataCheck::CheckTest); one without
  // may have any schema.
  static std::unique_ptr<CData> Map(const CData& train, const CData& test);
};

}  // namespace velkor_server
