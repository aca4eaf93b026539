// The rule visualizer's sheets with rules learned from the vote data set,
// then with a large rule set of long item names.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <functional>
#include <memory>
#include <string>

#include "core/models/ardata.h"
#include "gui/platform/controls.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertypage.h"
#include "gui/platform/propertysheet.h"
#include "implicor/rulevisualizerinterface.h"
#include "screenshots/shooter.h"
#include "testing/datasets.h"
#include "testing/largemodels.h"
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

// Shoots the summary of the model by names and by numbers, sorted by
// support; the rule of least support, its items by number, and the one of
// largest antecedent, by name. Named prefix-....
void ShootRules(Shooter& shooter, CRuleVisualizerInterface& visualizer, const CRuleData* pModel,
                const std::string& strPrefix) {
  CPropertySheet* pSheet = Opened([&] { visualizer.Launch(pModel); });
  CPropertyPage* pPage = pSheet->GetPage(0);
  auto* pSortBy = FindControl<QComboBox>(pPage, 9004);
  auto* pUseNumbers = FindControl<QCheckBox>(pPage, 9006);
  auto& list = *FindControl<CListCtrl>(pPage, 9002);
  const auto save = [&](QWidget& window, const char* pszName) {
    shooter.Save(window, (strPrefix + pszName).c_str());
  };

  pSortBy->setCurrentIndex(3);
  save(*pSheet, "-summary-names");
  pUseNumbers->click();
  save(*pSheet, "-summary-numbers");
  save(*Opened([&] { emit list.rowClicked(0); }), "-detail-numbers");
  pUseNumbers->click();
  pSortBy->setCurrentIndex(1);
  save(*Opened([&] { emit list.rowClicked(list.GetItemCount() - 1); }), "-detail-names");
}

}  // namespace

void ShootAll(Shooter& shooter) {
  // Every third case is left out, as for a test set.
  const auto pVote = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/vote");
  const auto split = testing_support::SplitCases(*pVote, [](int i) { return i % 3 == 0; });
  const auto pRules = testing_support::LearnRules(*split.train);

  CRuleVisualizerInterface visualizer;
  ShootRules(shooter, visualizer, pRules->GetRuleData(), "implicor");
  const auto pLarge = testing_support::BuildLargeRules();
  ShootRules(shooter, visualizer, pLarge.get(), "implicor-large");
}
