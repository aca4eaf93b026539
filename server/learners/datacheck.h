#pragma once

#include <string>

class CData;

namespace velkor_server {

// Checks the data sets a learning request brings before a learner reads
// them: the tables exist, every attribute is continuous, discrete or ignored,
// every name is there, and every cell holds a value its attribute and the
// classes allow (a continuous value is finite or the unknown marker).
class CDataCheck {
 public:
  // True when a learner can read the training set: at least one class and
  // one case. Otherwise the reason says what is wrong.
  static bool CheckTraining(const CData& train, std::string& strReason);
  // True when the test set holds no case, or its schema matches the training
  // set's (attribute kinds, the value counts of attributes that are not
  // discrete, class count) and its cases are sound. A discrete attribute may
  // count other values in each set (see CTestSetMapping).
  static bool CheckTest(const CData& train, const CData& test, std::string& strReason);

 private:
  static bool CheckSchema(const CData& data, const std::string& strSet, std::string& strReason);
  static bool CheckCases(const CData& data, const std::string& strSet, std::string& strReason);
};

}  // namespace velkor_server
