/*
 * Carries out one training run. RunTraining checks the pointers and both data sets before anything
 * is written. It then discretizes the training set through a parser, trains the model through the
 * same parser and hands the test set to CTester. Because the checks come first, a refused run
 * leaves the training set and the model as given, and a cancelled run shows only as the tester's
 * false with an empty reason.
 */
#include "priorum/trainer.h"

#include "core/data/data.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/discretizer.h"
#include "core/naivebayes/parserinterface.h"
#include "priorum/tester.h"

namespace priorum {

namespace {

// Wraps an attribute name in double quotes for the reason messages.
std::string Quoted(const char* pszName) {
  return std::string("\"") + pszName + "\"";
}

// Cells the model's counting would index by: every non-continuous cell must
// be a value of its attribute.
bool CheckTrainingSet(const CData& train, std::string& strReason) {
  // With no cases or no classes there would be nothing to count the model from.
  if (train.NumItems() == 0) {
    strReason = "The training set holds no cases.";
    return false;
  }
  if (train.NumClasses() == 0) {
    strReason = "The training set has no classes.";
    return false;
  }
  for (int a = 0; a < train.NumAttributes(); ++a) {
    // Continuous cells hold floats, not value indexes, so they are skipped here.
    if (train.m_pAttType[a] == ATT_CONTINUOUS) {
      continue;
    }
    for (int i = 0; i < train.NumItems(); ++i) {
      const int v = train.m_ppItems[i][a].nValue;
      // Values are 1-based with 0 for unknown, so for an attribute with 2 values, 0 to 2 pass and
      // 3 is refused.
      if (v < 0 || v > train.m_pnValueCount[a]) {
        strReason = "Case " + std::to_string(i + 1) + " of the training set holds value " +
                    std::to_string(v) + " of the attribute " + Quoted(train.m_ppszAttName[a]) +
                    ", beyond its last value " + std::to_string(train.m_pnValueCount[a]) + ".";
        return false;
      }
    }
  }
  return true;
}

// What the evaluation pass reads by the training set's schema: the same
// attributes, continuous in both sets or in neither, and known classes.
bool CheckTestSet(const CData& train, const CData& test, std::string& strReason) {
  const int nAtts = train.NumAttributes();
  // The tester reads test rows by the training set's attribute count, and the class cell sits just
  // after the attributes.
  if (test.NumAttributes() != nAtts) {
    strReason = "The test set has " + std::to_string(test.NumAttributes()) +
                " attributes, the training set " + std::to_string(nAtts) + ".";
    return false;
  }
  for (int a = 0; a < nAtts; ++a) {
    // Only continuity must agree; discrete value lists may differ and are matched by name in the
    // tester.
    if ((train.m_pAttType[a] == ATT_CONTINUOUS) != (test.m_pAttType[a] == ATT_CONTINUOUS)) {
      strReason = "The attribute " + Quoted(train.m_ppszAttName[a]) +
                  " is continuous in one data set but not in the other.";
      return false;
    }
  }
  for (int i = 0; i < test.NumItems(); ++i) {
    const int c = test.m_ppItems[i][nAtts].nValue;
    // Test classes are checked against the training set's class count because they index the
    // model's confusion matrix.
    if (c < 0 || c >= train.NumClasses()) {
      strReason = "Case " + std::to_string(i + 1) + " of the test set holds class " +
                  std::to_string(c) + ", but there are only " + std::to_string(train.NumClasses()) +
                  " classes.";
      return false;
    }
  }
  return true;
}

}  // namespace

bool RunTraining(CData* pTrain, CData* pTest, CBayesData* pModel, std::optional<int> nBins,
                 const CThreadParam* pThreadParam, std::string& strReason) {
  // Cleared so a run that ends by cancellation returns an empty reason.
  strReason.clear();
  if (pTrain == nullptr || pTest == nullptr || pModel == nullptr) {
    strReason = "A training set, a test set and a model are needed.";
    return false;
  }
  // The test set is checked only after the training set passes, and both before any change.
  if (!CheckTrainingSet(*pTrain, strReason) || !CheckTestSet(*pTrain, *pTest, strReason)) {
    return false;
  }
  CParserInterface parser(pTrain);
  CDiscretizer discretizer(&parser);
  // On refusal the discretizer puts its own reason into strReason, for example for a bin count
  // outside 1 to 32767.
  const bool bDiscretized = nBins ? discretizer.discretizeEqualWidth(*nBins, strReason)
                                  : discretizer.discretizeAuto(strReason);
  if (!bDiscretized) {
    return false;
  }
  // Trains from the parser, so the model sees the training set as it is after discretization.
  pModel->train(&parser);
  CTester tester(pThreadParam);
  // The model is trained even if the tester then stops at once on a set cancel event.
  return tester.test(pTrain, pTest, pModel);
}

}  // namespace priorum
