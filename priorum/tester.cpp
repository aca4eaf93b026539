/*
 * Runs the evaluation pass of a training run. It first maps, once per discrete attribute, the test
 * set's value indexes to the model's value slots by name. Then for each test case it checks the
 * cancel event, rebuilds one reused CInstance from the test row, categorizes it, and adds the
 * actual and predicted classes to the model's confusion matrix, counting matches in m_nCorrect.
 */
#include "priorum/tester.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/categorizer.h"
#include "priorum/threadparam.h"

namespace priorum {

namespace {

// For each value index of the test set's attribute, the model's value slot of
// the same name; 0 where the model has no such value.
std::vector<int> SlotsByName(const CData& test, const CBayesData& model, int a) {
  // Slot 0 is the model's unknown value, so it is not entered as a name.
  std::unordered_map<std::string, int> slotOfName;
  for (int v = 1; v < model.numAttVal(a); ++v) {
    slotOfName.emplace(model.valueName(a, v), v);
  }
  // Test value indexes run from 1 to the value count, hence the extra entry; index 0 stays 0 and
  // so maps to unknown.
  std::vector<int> slots(static_cast<size_t>(test.m_pnValueCount[a]) + 1, 0);
  for (size_t v = 1; v < slots.size(); ++v) {
    // A missing name leaves its entry at 0, so that test value is read as unknown.
    if (const char* pszName = test.m_pppszValueName[a][v]) {
      const auto found = slotOfName.find(pszName);
      slots[v] = found != slotOfName.end() ? found->second : 0;
    }
  }
  return slots;
}

}  // namespace

bool CTester::isCancelled() const {
  return m_pThreadParam != nullptr && m_pThreadParam->m_hCancel.IsSet();
}

bool CTester::test(const CData* pTrain, const CData* pTest, CBayesData* pModel) {
  // Reset so getCorrectCount covers only this call's cases.
  m_nCorrect = 0;
  CCategorizer cat(pModel);
  const int nAtts = pTrain->NumAttributes();
  CInstance inst(nAtts);
  std::vector<std::vector<int>> slotsByName(static_cast<size_t>(nAtts));
  for (int a = 0; a < nAtts; ++a) {
    // Continuous attributes keep an empty vector, which is never read because their cells take the
    // continuous branch.
    if (!pModel->isContinuous(a)) {
      slotsByName[a] = SlotsByName(*pTest, *pModel, a);
    }
  }
  for (int i = 0; i < pTest->NumItems(); ++i) {
    if (isCancelled()) {
      return false;
    }
    const AttValue* pRow = pTest->m_ppItems[i];
    for (int a = 0; a < nAtts; ++a) {
      // The instance is reused across cases, so each cell is first made unknown; otherwise a
      // previous case's value would stay in a cell this case leaves unknown.
      inst.SetUnknown(a);
      if (pModel->isContinuous(a)) {
        if (pRow[a].fValue != UNKNOWN_VALUE) {
          inst.SetContinuous(a, pRow[a].fValue);
        }
        continue;
      }
      const std::vector<int>& slots = slotsByName[a];
      const int v = pRow[a].nValue;
      // Out-of-range indexes also count as unknown: a test value 9 against a 4-entry map is not
      // looked up.
      if (v > 0 && v < static_cast<int>(slots.size()) && slots[v] != 0) {
        inst.SetDiscrete(a, slots[v]);
      }
    }
    const int predicted = cat.categorize(&inst);
    // The class cell follows the attributes; the trainer's checks keep it within the model's
    // classes.
    const int actual = pRow[nAtts].nValue;
    if (predicted == actual) {
      ++m_nCorrect;
    }
    pModel->addCF(actual, predicted);
  }
  return true;
}

}  // namespace priorum
