/*
 * Checks the request, then inside CLearnAbort::Run grows the raw tree, prunes a copy and checks
 * both against the memory footprint. It then scores each tree on the training cases and, when
 * asked, on the mapped test cases, and packs both drawable trees with one shared text into a
 * CTreeData. Cancellation, footprint and data failures come back as the status Run returns, and
 * result is set only at the very end.
 */
#include "server/learners/treelearner.h"

#include <cmath>
#include <optional>

#include "core/data/data.h"
#include "core/models/dtoption.h"
#include "core/models/tcontour.h"
#include "core/models/treedata.h"
#include "core/platform/numbers.h"
#include "server/learners/confusionmatrix.h"
#include "server/learners/contourbuilder.h"
#include "server/learners/datacheck.h"
#include "server/learners/decisiontree.h"
#include "server/learners/learnabort.h"
#include "server/learners/testsetmapping.h"
#include "server/learners/treefootprint.h"
#include "server/learners/treegrower.h"
#include "server/learners/treepruner.h"
#include "server/learners/treetext.h"

namespace velkor_server {

namespace {

CConfusionMatrix Evaluate(const CDecisionTree& tree, const CData& data,
                          const CCancelEvent& cancel) {
  CConfusionMatrix matrix(data.NumClasses());
  for (int i = 0; i < data.NumItems(); ++i) {
    // Polled every 1024 cases, so a large set stays cancellable without a check per case.
    if (i % 1024 == 0) {
      CLearnAbort::Poll(cancel);
    }
    const AttValue* pRow = data.m_ppItems[i];
    // Each case is counted by its actual class, stored after the last attribute, and by the class
    // the tree gives it.
    matrix.Add(pRow[data.NumAttributes()].nValue, tree.Classify(pRow));
  }
  return matrix;
}

// One tree with its results.
struct Outcome {
  // Held by reference, so the tree must outlive the outcome, as both trees do inside the run's
  // lambda.
  const CDecisionTree& tree;
  CConfusionMatrix train;
  std::optional<CConfusionMatrix> test;
};

std::unique_ptr<CTContour> MakeContour(const Outcome& outcome, const CData& train, int nTag) {
  std::unique_ptr<CTContour> pContour = CContourBuilder::Build(outcome.tree, train, nTag);
  pContour->SetTrainResult(outcome.train.GetErrors(), outcome.train.GetErrorPercent(),
                           outcome.train.GetCells().data(), outcome.train.GetClassErrors().data());
  if (outcome.test) {
    // The test result and the unseen flag are set only when a test set was evaluated.
    pContour->SetUnseen(1);
    pContour->SetTestResult(outcome.test->GetErrors(), outcome.test->GetErrorPercent(),
                            outcome.test->GetCells().data(), outcome.test->GetClassErrors().data());
  }
  return pContour;
}

}  // namespace

bool CTreeLearner::CheckOption(const CDTOption& option, std::string& reason) {
  // isfinite rejects NaN and infinities; 100 itself is allowed, and 0 is not.
  if (!std::isfinite(option.m_fPruningCF) || option.m_fPruningCF <= 0.0f ||
      option.m_fPruningCF > 100.0f) {
    reason = "the pruning confidence factor " + FormatGeneral(option.m_fPruningCF) +
             "% lies outside 0 to 100%";
    return false;
  }
  // A minimum of at least 1 makes every chosen test have known weight on two branches, which
  // Partition divides by.
  if (option.m_nMinCases < 1) {
    reason = "the minimum number of cases " + FormatInt(option.m_nMinCases) + " is below 1";
    return false;
  }
  return true;
}

LearnStatus CTreeLearner::Learn(const CData& train, const CData& test, const CDTOption& option,
                                uint64_t nMaxBytes, const CCancelEvent& cancel,
                                std::unique_ptr<CTreeData>& result, std::string& reason) {
  // Cleared first so every early return leaves no stale result or reason.
  result.reset();
  reason.clear();
  // An empty test set counts as none, even when evaluation is asked for.
  const bool bTest = option.m_bEvaluateTest != 0 && test.NumItems() > 0;
  if (!CheckOption(option, reason) || !CDataCheck::CheckTraining(train, reason) ||
      (bTest && !CDataCheck::CheckTest(train, test, reason))) {
    return LearnStatus::Failed;
  }
  if (train.NumClasses() > kMaxClasses) {
    reason = "the training set has " + FormatInt(train.NumClasses()) +
             " classes; a tree takes at most " + FormatInt(kMaxClasses);
    return LearnStatus::Failed;
  }
  return CLearnAbort::Run(reason, [&] {
    // The test set is mapped onto the training set's numbering before anything is scored.
    const std::unique_ptr<CData> pTest = bTest ? CTestSetMapping::Map(train, test) : nullptr;
    // Built before the grower, which keeps a reference to it.
    const CTreeFootprint footprint(train, nMaxBytes);
    CTreeGrower grower(train, option, footprint, cancel);
    const CDecisionTree raw = grower.Grow();
    CDecisionTree pruned = raw;
    // The option gives the confidence factor in percent, while the pruner takes a fraction, so 25
    // becomes 0.25.
    CTreePruner::Prune(pruned, option.m_fPruningCF / 100.0);
    // Checked again now that the pruned tree's real cost is known, since AddNode could assume only
    // the smallest pruned tree.
    footprint.Check(grower.GetCost(), footprint.OfTree(pruned), raw.GetListSize());
    const auto outcome = [&](const CDecisionTree& tree) {
      return Outcome{tree, Evaluate(tree, train, cancel),
                     bTest ? std::optional(Evaluate(tree, *pTest, cancel)) : std::nullopt};
    };
    const Outcome rawOutcome = outcome(raw);
    const Outcome prunedOutcome = outcome(pruned);

    std::string strText =
        CTreeText::Describe(raw, train, "Raw tree") + "\n" +
        CTreeText::Describe(pruned, train, "Pruned tree") + "\n" +
        CTreeText::Errors("Training cases", rawOutcome.train, prunedOutcome.train);
    if (bTest) {
      strText += CTreeText::Errors("Test cases", *rawOutcome.test, *prunedOutcome.test);
    }
    auto pTreeData = std::make_unique<CTreeData>();
    // Tag 0 marks the raw tree and 1 the pruned one.
    pTreeData->SetRawTree(MakeContour(rawOutcome, train, 0).release());
    pTreeData->SetPrunedTree(MakeContour(prunedOutcome, train, 1).release());
    pTreeData->SetText(strText);
    // On success reason is replaced by this one-line summary.
    reason = "raw tree of " + FormatInt(raw.CountNodes()) + " nodes, pruned tree of " +
             FormatInt(pruned.CountNodes()) + " nodes misclassifying " +
             FormatInt(prunedOutcome.train.GetErrors()) + " of " + FormatInt(train.NumItems()) +
             " training cases";
    // Set last, so an abort anywhere above leaves result empty.
    result = std::move(pTreeData);
  });
}

}  // namespace velkor_server
