// The rule visualizer on 10,000 rules: Launch opens the summary sheet, then
// the list is sorted by each of the four other keys and the sheet repainted
// after each step; the sheet is closed and freed at the end of the
// iteration. Next to it, the baseline: a bare list view filled with the same
// 10,000 rows as often and painted as often, the least any sheet pays.
//
// Two models: itemsets of scattered supports and confidences, and rules whose
// supports and confidences all differ and already ascend (the worst case of
// the quicksort's last-key pivot).
//
//   implicor_bench [benchmark options]   (runs on the offscreen platform)

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/models/ruledata.h"
#include "core/platform/numbers.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "implicor/rulevisualizerinterface.h"
#include "testing/rulebuilder.h"

namespace {

using testing_support::ItemsetSpec;
using testing_support::RuleSpec;

constexpr int kRules = 10000;
constexpr int kItems = 60;
constexpr int kSortKeys = 5;

std::vector<std::string> ItemNames() {
  std::vector<std::string> names;
  for (int k = 1; k <= kItems; ++k) {
    names.push_back("attribute-" + std::to_string((k + 1) / 2) + (k % 2 != 0 ? " = y" : " = n"));
  }
  return names;
}

// 2,500 itemsets of three items with four rules each over 5,000 transactions.
std::unique_ptr<CRuleData> ScatteredRules() {
  constexpr int32_t kTransactions = 5000;
  std::vector<ItemsetSpec> itemsets;
  uint32_t nState = 1;
  const auto Next = [&nState](uint32_t nRange) {
    nState = nState * 214013 + 2531011;
    return static_cast<int32_t>((nState >> 16) % nRange);
  };
  for (int i = 0; i < kRules / 4; ++i) {
    const int32_t a = 1 + Next(kItems - 2);
    const int32_t b = a + 1 + Next(static_cast<uint32_t>(kItems - a - 1));
    const int32_t c = b + 1 + Next(static_cast<uint32_t>(kItems - b));
    const int32_t nSupport = 1000 + Next(2000);
    std::vector<RuleSpec> rules;
    for (const std::vector<int32_t>& consequent :
         std::vector<std::vector<int32_t>>{{a}, {b}, {c}, {b, c}}) {
      rules.push_back(
          {consequent, 0.9 + Next(100) / 1000.0, nSupport + Next(500), nSupport + Next(500)});
    }
    itemsets.push_back({{a, b, c}, nSupport, rules});
  }
  return testing_support::MakeRuleData(ItemNames(), kTransactions,
                                       std::vector<int32_t>(kItems, 3000), itemsets);
}

// 10,000 itemsets of two items with one rule each; itemset i is held by
// i + 1 of 10,000 transactions and its rule's confidence grows with i.
std::unique_ptr<CRuleData> PresortedRules() {
  std::vector<ItemsetSpec> itemsets;
  for (int i = 0; i < kRules; ++i) {
    const int32_t a = 1 + i % (kItems - 1);
    itemsets.push_back({{a, a + 1}, i + 1, {{{a + 1}, 0.5 + i / (4.0 * kRules), i + 1, i + 1}}});
  }
  return testing_support::MakeRuleData(ItemNames(), kRules, std::vector<int32_t>(kItems, kRules),
                                       itemsets);
}

// The sheet that Launch opened.
CPropertySheet* Launched(CRuleVisualizerInterface& visualizer, const CRuleData& model) {
  const QWidgetList before = QApplication::topLevelWidgets();
  visualizer.Launch(&model);
  for (QWidget* pWindow : QApplication::topLevelWidgets()) {
    auto* pSheet = qobject_cast<CPropertySheet*>(pWindow);
    if (pSheet != nullptr && !before.contains(pWindow)) {
      return pSheet;
    }
  }
  return nullptr;
}

void OpenSortRepaint(benchmark::State& state, const CRuleData& model) {
  for (auto _ : state) {
    CRuleVisualizerInterface visualizer;
    CPropertySheet* pSheet = Launched(visualizer, model);
    benchmark::DoNotOptimize(pSheet->grab());
    auto* pSortBy = FindControl<QComboBox>(pSheet->GetPage(0), 9004);
    for (int nKey = 1; nKey < kSortKeys; ++nKey) {
      pSortBy->setCurrentIndex(nKey);
      benchmark::DoNotOptimize(pSheet->grab());
    }
  }
  state.counters["rules"] = model.GetRuleCount();
}

void Scattered(benchmark::State& state) {
  static const auto pModel = ScatteredRules();
  OpenSortRepaint(state, *pModel);
}

void Presorted(benchmark::State& state) {
  static const auto pModel = PresortedRules();
  OpenSortRepaint(state, *pModel);
}

// The same rows in a list view of the same size, filled and painted once for
// the opening and once per key.
void BareList(benchmark::State& state) {
  const std::string strItemset = "{attribute-12 = y, attribute-17 = n}";
  for (auto _ : state) {
    QWidget window;
    window.resize(736, 644);
    auto* pList = new CListCtrl(&window);
    pList->setGeometry(172, 77, 542, 541);
    for (const char* pszHeading :
         {"", "No.", "Antecedent", "Consequent", "Support", "Confidence"}) {
      pList->InsertColumn(pList->GetColumnCount(), pszHeading);
    }
    window.show();
    for (int nFill = 0; nFill < kSortKeys; ++nFill) {
      pList->DeleteAllItems();
      for (int r = 0; r < kRules; ++r) {
        const int nRow = pList->InsertItem(r, "");
        pList->SetItemText(nRow, 1, FormatInt(r + 1));
        pList->SetItemText(nRow, 2, strItemset);
        pList->SetItemText(nRow, 3, strItemset);
        pList->SetItemText(nRow, 4, "0.40");
        pList->SetItemText(nRow, 5, "0.93");
      }
      benchmark::DoNotOptimize(window.grab());
    }
  }
}

BENCHMARK(BareList)->Unit(benchmark::kMillisecond);
BENCHMARK(Scattered)->Unit(benchmark::kMillisecond);
BENCHMARK(Presorted)->Unit(benchmark::kMillisecond);

}  // namespace
