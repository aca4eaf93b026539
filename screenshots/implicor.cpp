// The rule visualizer's sheets with rules learned from the vote data set.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <memory>

#include "core/models/ardata.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "implicor/rulevisualizerinterface.h"
#include "screenshots/shooter.h"
#include "testing/datasets.h"
#include "testing/trainedmodels.h"

namespace {

// The sheet that the action opens.
CPropertySheet* Opened(const std::function<void()>& action) {
  const QWidgetList before = QApplication::topLevelWidgets();
  action();
  for (QWidget* pWindow : QApplication::topLevelWidgets()) {
    auto* pSheet = qobject_cast<CPropertySheet*>(pWindow);
    if (pSheet != nullptr && !before.contains(pWindow)) {
      return pSheet;
    }
  }
  return nullptr;
}

}  // namespace

void ShootAll(Shooter& shooter) {
  // Every third case is left out, as for a test set.
  const auto pVote = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/vote");
  const auto split = testing_support::SplitCases(*pVote, [](int i) { return i % 3 == 0; });
  const auto pRules = testing_support::LearnRules(*split.train);

  CRuleVisualizerInterface visualizer;
  CPropertySheet* pSheet = Opened([&] { visualizer.Launch(pRules->GetRuleData()); });
  CPropertyPage* pPage = pSheet->GetPage(0);
  auto* pSortBy = FindControl<QComboBox>(pPage, 9004);
  auto* pUseNumbers = FindControl<QCheckBox>(pPage, 9006);
  auto& list = *FindControl<CListCtrl>(pPage, 9002);

  pSortBy->setCurrentIndex(3);
  shooter.Save(*pSheet, "implicor-summary-names");
  pUseNumbers->click();
  shooter.Save(*pSheet, "implicor-summary-numbers");
  // The rule of least support, its items by number.
  shooter.Save(*Opened([&] { emit list.rowClicked(0); }), "implicor-detail-numbers");
  // The rule with the largest antecedent, its items by name.
  pUseNumbers->click();
  pSortBy->setCurrentIndex(1);
  shooter.Save(*Opened([&] { emit list.rowClicked(list.GetItemCount() - 1); }),
               "implicor-detail-names");
}
