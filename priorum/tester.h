#pragma once

class CBayesData;
class CData;
struct CThreadParam;

namespace priorum {

// The evaluation pass: classifies every test case with the model and counts
// it in the model's confusion matrix.
class CTester {
 public:
  explicit CTester(const CThreadParam* pThreadParam) : m_pThreadParam(pThreadParam) {}

  // False when the cancel event was found set before a case; the cases
  // classified until then stay counted. The test set must have the training
  // set's attributes and only classes of the model. A discrete test value
  // counts as the model's value of the same name, and as unknown when the
  // model has none of that name.
  bool test(const CData* pTrain, const CData* pTest, CBayesData* pModel);
  int getCorrectCount() const { return m_nCorrect; }

 private:
  bool isCancelled() const;

  const CThreadParam* m_pThreadParam;
  int m_nCorrect = 0;
};

}  // namespace priorum
