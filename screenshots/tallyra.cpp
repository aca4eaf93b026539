// The histogram of the credit-g data set's training cases.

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
  // Purpose, discrete, with ten values.
  ChooseAttribute(dlg, 3);
  FindControl<QRadioButton>(&dlg, 2014)->click();
  shooter.Save(dlg, "tallyra_discrete");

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
