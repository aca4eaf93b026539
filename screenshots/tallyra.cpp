// The histogram of the credit-g data set's training cases, and of a million
// cases of seven classes.

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/data/data.h"
#include "gui/platform/controls.h"
#include "screenshots/shooter.h"
#include "tallyra/histdlg.h"
#include "tallyra/histinfo.h"
#include "testing/databuilder.h"
#include "testing/datasets.h"
#include "testing/largedata.h"

namespace {

// Picks the attribute in the dialog's box as the user does.
void ChooseAttribute(tallyra::CHistDlg& dlg, int nAtt) {
  auto* pBox = FindControl<QComboBox>(&dlg, 2005);
  pBox->setCurrentIndex(nAtt);
  emit pBox->activated(nAtt);
}

}  // namespace

void ShootAll(Shooter& shooter) {
  const auto pData = testing_support::ReadDataSet(VELKOR_SAMPLE_DATA "/credit-g");
  const auto split = testing_support::SplitCases(*pData, [](int i) { return i % 3 == 0; });
  tallyra::CHistInfo info;
  tallyra::CHistDlg dlg;
  dlg.SetData(split.train.get(), &info);
  dlg.show();
  // Duration, continuous, in the default ten intervals.
  ChooseAttribute(dlg, 1);
  FindControl<QPushButton>(&dlg, 2016)->click();
  shooter.Save(dlg, "tallyra_continuous");
  FindControl<QRadioButton>(&dlg, 2013)->click();
  shooter.Save(dlg, "tallyra_continuous_lines");
  // Purpose, discrete, with eleven values of long names.
  ChooseAttribute(dlg, 3);
  FindControl<QRadioButton>(&dlg, 2014)->click();
  shooter.Save(dlg, "tallyra_discrete");
  // Credit history, with longer names still.
  ChooseAttribute(dlg, 2);
  shooter.Save(dlg, "tallyra_discrete_long_names");

  // Counts in the hundred thousands and amounts in the millions.
  const auto pLarge = testing_support::LargeData(testing_support::SevenClasses(),
                                                 testing_support::LongValueAttributes(), 1000000);
  tallyra::CHistDlg large;
  large.SetData(pLarge.get(), &info);
  large.show();
  FindControl<QPushButton>(&large, 2016)->click();
  ChooseAttribute(large, 1);
  shooter.Save(large, "tallyra_large_counts");
  ChooseAttribute(large, 2);
  shooter.Save(large, "tallyra_large_amounts");

  // A names file whose first attribute is ignored opens on an attribute
  // without bins: title and axes only.
  const auto pIgnored = testing_support::MakeData(
      {"yes", "no"}, {{"note", ATT_IGNORE, {"ignore"}}, {"x", ATT_CONTINUOUS, {"continuous"}}},
      {{"?", "1", "yes"}, {"?", "2", "no"}});
  tallyra::CHistDlg empty;
  empty.SetData(pIgnored.get(), &info);
  empty.show();
  FindControl<QPushButton>(&empty, 2016)->click();
  shooter.Save(empty, "tallyra_no_bins");
}
