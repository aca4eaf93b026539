// The classifiers' windows with models learned from the credit-g data set by
// the stand-in server's learners (every third case a test case).

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/data.h"
#include "core/data/instance.h"
#include "core/models/nndata.h"
#include "core/models/treedata.h"
#include "core/naivebayes/bayesdata.h"
#include "dendrisort/treeclassifierinterface.h"
#include "gui/platform/controls.h"
#include "gui/platform/modal.h"
#include "gui/widgets/classifyresultdlg.h"
#include "gui/widgets/drawgraph.h"
#include "gui/widgets/propertylist.h"
#include "posteron/bayesclassifierinterface.h"
#include "screenshots/shooter.h"
#include "synapsor/nnclassifierinterface.h"
#include "testing/datahomescope.h"
#include "testing/datasets.h"
#include "testing/largedata.h"
#include "testing/trainedmodels.h"

namespace {

// Runs the call and saves the first modal dialog it shows.
void ShootDialog(Shooter& shooter, const char* pszName, const std::function<void()>& call) {
  const ModalScript previous = SetModalScript([&shooter, pszName](QDialog& dialog) {
    shooter.Save(dialog, pszName);
    dialog.accept();
  });
  call();
  SetModalScript(previous);
}

// The naive Bayes classifier's own dialog with the case typed into its rows.
void ShootBayesInput(Shooter& shooter, CBayesData& model, const CInstance& inst) {
  const ModalScript previous = SetModalScript([&](QDialog& dialog) {
    auto* pList = FindControl<CPropertyList>(&dialog, 3002);
    for (int a = 0; pList != nullptr && a < pList->GetCount() && a < inst.GetCount(); ++a) {
      CPropertyItem* pItem = pList->GetItem(a);
      if (inst.IsUnknown(a) || (pItem->m_nKind == CPropertyItem::Text && a % 3 == 0)) {
        continue;  // a few rows left empty
      }
      if (inst.IsContinuous(a)) {
        pItem->m_strValue = std::to_string(static_cast<int>(inst.GetContinuous(a)));
      } else {
        pItem->m_nChoice = inst.GetDiscrete(a);
        pItem->m_strValue = inst.GetName(a);
      }
    }
    shooter.Save(dialog, "classify_bayes_input");
    dialog.reject();
  });
  CBayesClassifierInterface().InvokeClassifier(&model);
  SetModalScript(previous);
}

// The bar-graph window with the cases of each class of the soybean data
// set: with the values above the bars, scrolled along, and without them.
void ShootBarGraphs(Shooter& shooter) {
  const auto pSoybean = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/soybean");
  std::vector<double> counts(static_cast<size_t>(pSoybean->NumClasses()));
  for (int i = 0; i < pSoybean->NumItems(); ++i) {
    ++counts[static_cast<size_t>(pSoybean->m_ppItems[i][pSoybean->NumAttributes()].nValue)];
  }
  const char* const* classes = pSoybean->m_ppszClassName;
  QWidget page;
  page.resize(740, 440);
  page.setAutoFillBackground(true);
  CDrawGraph few;
  few.SetViewWidth(300);
  few.SetData(7, counts.data(), classes);
  few.Create(CRect(10, 10, 312, 212), &page, 90);
  CDrawGraph many;
  many.SetViewWidth(400);
  many.SetData(static_cast<int>(counts.size()), counts.data(), classes);
  many.Create(CRect(330, 10, 732, 212), &page, 91);
  many.Render();  // the row widens when it is first drawn
  many.Scroll(Qt::Horizontal, ScrollCode::ThumbTrack, 120);
  CDrawGraph bare(CDrawGraph::ValueLabels::Hidden);
  bare.SetViewWidth(720);
  bare.SetData(static_cast<int>(counts.size()), counts.data(), classes);
  bare.Create(CRect(10, 230, 732, 432), &page, 92);
  page.show();
  shooter.Save(page, "bar_graph");
}

// The result dialog as a set of seven long class names with counts in the
// millions gives it, for a case of long values.
void ShootLargeResult(Shooter& shooter) {
  CClassifyResultDlg dlg;
  for (const testing_support::AttributeSpec& attribute : testing_support::LongValueAttributes()) {
    dlg.AddAttribute(attribute.name, attribute.values.back());
  }
  const std::vector<std::string> classes = testing_support::SevenClasses();
  for (size_t c = 0; c < classes.size(); ++c) {
    dlg.AddClassResult(classes[c], 1.0 / static_cast<double>(c + 1),
                       4001330 - 312345 * static_cast<int>(c));
  }
  ShootDialog(shooter, "classify_seven_classes", [&dlg] { dlg.DoModal(); });
}

}  // namespace

void ShootAll(Shooter& shooter) {
  // The network classifier writes its trace file into the user's data
  // folder: here one of the renderer's own.
  const testing_support::DataHomeScope home;

  const auto credit =
      testing_support::SplitCases(*testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/credit-g"),
                                  [](int i) { return i % 3 == 0; });
  const CInstance inst = testing_support::CaseOfRow(*credit.test, 0);

  const auto pTrees = testing_support::LearnTrees(*credit.train, *credit.test);
  ShootDialog(shooter, "classify_tree",
              [&] { CTreeClassifierInterface().InvokeClassifier(pTrees->GetPrunedTree(), &inst); });
  const auto pNetwork = testing_support::LearnNetwork(*credit.train, *credit.test);
  ShootDialog(shooter, "classify_network",
              [&] { CNNClassifierInterface().InvokeClassifier(pNetwork.get(), &inst); });
  const auto pBayes = testing_support::LearnBayes(*credit.train, *credit.test);
  ShootDialog(shooter, "classify_bayes",
              [&] { CBayesClassifierInterface().InvokeClassifier(pBayes.get(), &inst); });
  ShootBayesInput(shooter, *pBayes, inst);
  ShootBarGraphs(shooter);
  ShootLargeResult(shooter);
}
