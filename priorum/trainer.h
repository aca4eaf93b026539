#pragma once

#include <optional>
#include <string>

class CBayesData;
class CData;
struct CThreadParam;

namespace priorum {

// One training run: checks the data sets, discretizes the training set
// (automatically, or into nBins equal-width intervals), counts the model and
// runs the evaluation pass. False with a reason, and nothing changed, when
// the run cannot start; false without one when it was cancelled.
bool RunTraining(CData* pTrain, CData* pTest, CBayesData* pModel, std::optional<int> nBins,
                 const CThreadParam* pThreadParam, std::string& strReason);

}  // namespace priorum
