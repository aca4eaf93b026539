/*
 * Builds a property page that shows how the cases of the training or the test set fall into the
 * classes. SetInfo takes the class names from the training set and counts it. SetData counts the
 * test set against those names, so it must follow SetInfo. Both keep only copies, so the data sets
 * may go before the page is shown. OnInitDialog fills the combo box, labels, list and chart, and
 * each combo change redraws the list and chart from the counts Shown picks.
 */
#include "client/classpage.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>

#include "client/dialoglabel.h"
#include "client/distribution.h"
#include "core/data/data.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listctrl.h"

namespace velkor {

namespace {

// The tests find the controls by these same IDs, so a change here must be made there as well.
constexpr int kCasesID = 1001;
constexpr int kClassListID = 1024;
constexpr int kClassesID = 1025;
constexpr int kAttributesID = 1026;
constexpr int kTrainCasesID = 1027;
constexpr int kTestCasesID = 1028;
constexpr int kChartFrameID = 1032;
constexpr int kChartID = 90;

}  // namespace

CClassPage::CClassPage() : CPropertyPage("Classes") {
  setFixedSize(DialogSizeToPixels(290, 320));
  AddControl<QGroupBox>(this, 0, 7, 7, 276, 34, QStringLiteral("General"));
  AddControl<QLabel>(this, 0, 16, 22, 40, 8, QStringLiteral("Classes:"));
  m_wndClasses = AddFigure(this, kClassesID, 58, 22, 30, "-");
  AddControl<QLabel>(this, 0, 96, 22, 52, 8, QStringLiteral("Train cases:"));
  m_wndTrainCases = AddFigure(this, kTrainCasesID, 150, 22, 34, "-");
  AddControl<QLabel>(this, 0, 190, 22, 48, 8, QStringLiteral("Test cases:"));
  m_wndTestCases = AddFigure(this, kTestCasesID, 240, 22, 34, "-");
  // The attribute count gets a label and a figure that stay hidden; OnInitDialog still sets the
  // figure's text.
  AddControl<QLabel>(this, 0, 16, 32, 70, 8, QStringLiteral("Total Attributes:"))->hide();
  m_wndAttributes = AddFigure(this, kAttributesID, 88, 32, 30, "-");
  m_wndAttributes->hide();

  AddControl<QGroupBox>(this, 0, 7, 48, 276, 266, QStringLiteral("Class Distribution"));
  AddControl<QLabel>(this, 0, 16, 64, 90, 8, QStringLiteral("View Information for:"));
  m_comboCases = AddControl<QComboBox>(this, kCasesID, 108, 62, 90, 12);
  m_listClasses = AddControl<CListCtrl>(this, kClassListID, 16, 80, 258, 88);
  auto* pFrame = AddControl<QFrame>(this, kChartFrameID, 16, 174, 258, 134);
  pFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
  m_wndChartFrame = pFrame;

  connect(m_comboCases, &QComboBox::currentIndexChanged, this, &CClassPage::OnSelchangeCases);
}

void CClassPage::SetInfo(const CData& train) {
  m_nAttributes = train.NumAttributes();
  m_classNames.clear();
  for (int c = 0; c < train.NumClasses(); ++c) {
    // A missing name becomes an empty string, so m_classNames keeps exactly one entry per class
    // index.
    m_classNames.emplace_back(train.m_ppszClassName[c] != nullptr ? train.m_ppszClassName[c] : "");
  }
  // Rebuilt right after the names are filled, so the chart's captions follow the current names.
  m_classCaptions = CaptionTexts(m_classNames);
  // Count sizes its vectors from m_classNames, so the names must be in place before the training
  // set is counted.
  m_train = Count(train);
}

void CClassPage::SetData(const CData& test) {
  m_test = Count(test);
}

CClassPage::ClassCounts CClassPage::Count(const CData& data) const {
  const int nClasses = static_cast<int>(m_classNames.size());
  ClassCounts result;
  result.counts.assign(nClasses, 0.0f);
  result.nCases = data.NumItems();
  // Each set is read with its own schema; a class the training set does not
  // have counts nowhere.
  for (int i = 0; i < result.nCases; ++i) {
    // The class value sits in the slot after the last attribute, found through this set's own
    // m_nLastAtt.
    const int nClass = data.m_ppItems[i][data.m_nLastAtt + 1].nValue;
    // A negative class or one past the training classes is skipped but still counts in nCases. For
    // three test cases, one "no" and two of a class the training set lacks, "no" shows 1 and 33.33
    // and the shares sum below 100.
    if (nClass >= 0 && nClass < nClasses) {
      ++result.counts[nClass];
    }
  }
  result.percentages = Percentages(result.counts, result.nCases);
  return result;
}

bool CClassPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  {
    // Blocked so that filling the combo box does not call OnSelchangeCases before the list's
    // columns are set up.
    const QSignalBlocker blocker(m_comboCases);
    m_comboCases->addItem(QStringLiteral("Train cases"));
    m_comboCases->addItem(QStringLiteral("Test cases"));
    m_comboCases->setCurrentIndex(0);
  }
  SetUpDistributionList(*m_listClasses, m_images, "Class");
  FillList();
  m_wndAttributes->setText(CountText(m_nAttributes));
  m_wndClasses->setText(CountText(static_cast<int>(m_classNames.size())));
  m_wndTrainCases->setText(CountText(m_train.nCases));
  m_wndTestCases->setText(CountText(m_test.nCases));
  CreateChart();
  return true;
}

const CClassPage::ClassCounts& CClassPage::Shown() const {
  // Index 0 shows the training counts; any other index shows the test counts.
  return m_comboCases->currentIndex() == 0 ? m_train : m_test;
}

void CClassPage::OnSelchangeCases() {
  FillList();
  CreateChart();
}

void CClassPage::FillList() {
  const ClassCounts& shown = Shown();
  FillDistributionList(*m_listClasses, m_classNames, shown.counts, shown.percentages);
}

void CClassPage::CreateChart() {
  const ClassCounts& shown = Shown();
  ShowDistributionChart(m_chart, *m_wndChartFrame, kChartID, static_cast<float>(shown.nCases),
                        shown.counts, m_classCaptions);
}

}  // namespace velkor
