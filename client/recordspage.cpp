/*
 * Builds and fills the "Records" tab of the main dialog. SetData hands the page its owner and the
 * training and test sets. ShowFileNames and ShowCounts then read the owner's session and those
 * sets to fill the name and path labels, the seven count fields, the class list and the checked
 * attribute list. UpdateControls enables nine controls only while data are loaded. Update
 * Attributes writes the check marks back into the session's selection and asks the owner to
 * refresh, and the two histogram buttons open views of the training set.
 */
#include "client/recordspage.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "client/classpage.h"
#include "client/datasetpaths.h"
#include "client/dialoglabel.h"
#include "client/minedata.h"
#include "client/velkordlg.h"
#include "core/data/data.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/listbox.h"
#include "gui/platform/listctrl.h"
#include "gui/platform/propertysheet.h"
#include "gui/platform/qttext.h"
#include "tallyra/histograminterface.h"

namespace velkor {

namespace {

// Control IDs of the page; the tests find the controls by the same numbers.
constexpr int kAttributeListID = 1009;
constexpr int kClassListID = 1024;
constexpr int kClassesID = 1025;
constexpr int kAttributesID = 1026;
constexpr int kTrainCasesID = 1027;
constexpr int kTestCasesID = 1028;
constexpr int kIgnoreID = 1029;
constexpr int kDiscreteID = 1030;
constexpr int kContinuousID = 1031;
constexpr int kNameID = 1052;
constexpr int kNamesPathID = 1053;
constexpr int kDataPathID = 1054;
constexpr int kTestPathID = 1055;
// The attribute list's width is split in tenths: four for the name column, six for the values.
constexpr int kColumnUnits = 10;
constexpr char kUpdateQuestion[] =
    "All trained data will be lost. Do you want to save this session before proceed?";

// The value names of a discrete attribute joined by commas.
std::string JoinValues(const CData& data, int nAtt) {
  std::string strValues;
  // Value names are read from index 1 up to the value count, so index 0 is never used, and a null
  // name joins as empty; the weather set's outlook gives "sunny,overcast,rainy".
  for (int v = 1; v <= data.m_pnValueCount[nAtt]; ++v) {
    if (v > 1) {
      strValues += ",";
    }
    const char* pszValue = data.m_pppszValueName[nAtt][v];
    strValues += pszValue != nullptr ? pszValue : "";
  }
  return strValues;
}

}  // namespace

CRecordsPage::CRecordsPage() : CPropertyPage("Records") {
  // Sizes are given in dialog units and converted to pixels.
  setFixedSize(DialogSizeToPixels(336, 214));
  AddControl<QGroupBox>(this, 0, 6, 4, 170, 112, QStringLiteral("Dataset Properties"));
  AddLabel(this, 0, 12, 18, 30, "Name:");
  m_wndName = AddLabel(this, kNameID, 44, 18, 126, "");
  AddLabel(this, 0, 12, 30, 30, "Files:");
  m_wndNamesPath = AddLabel(this, kNamesPathID, 44, 30, 126, "");
  m_wndDataPath = AddLabel(this, kDataPathID, 44, 40, 126, "");
  m_wndTestPath = AddLabel(this, kTestPathID, 44, 50, 126, "");
  // Each count's label with its field right after it, room for the cases of
  // millions and the attributes of thousands in the dialog's font.
  const struct {
    int nID;
    int x;
    int y;
    int cxLabel;
    int cxValue;
    const char* pszLabel;
  } counts[] = {
      {kClassesID, 12, 66, 60, 34, "Total Classes:"},
      {kAttributesID, 12, 78, 60, 34, "Total Attributes:"},
      {kTrainCasesID, 12, 90, 60, 34, "Cases(Train):"},
      {kTestCasesID, 12, 102, 60, 34, "Cases(Test):"},
      {kIgnoreID, 110, 66, 45, 19, "Ignore:"},
      {kDiscreteID, 110, 78, 45, 19, "Discrete:"},
      {kContinuousID, 110, 90, 45, 19, "Continuous:"},
  };
  // Each field starts where its label ends, at x plus cxLabel: the left fields span 72 to 106, the
  // right column starts at 110, and its fields span 155 to 174, inside the group box that ends at
  // 176.
  for (const auto& count : counts) {
    AddLabel(this, 0, count.x, count.y, count.cxLabel, count.pszLabel);
    // Fields start as "-" and keep it until ShowCounts writes numbers.
    AddFigure(this, count.nID, count.x + count.cxLabel, count.y, count.cxValue, "-");
  }

  auto* pClassesLabel = AddLabel(this, 1085, 6, 122, 100, "Classes");
  m_listClasses = AddControl<CListBox>(this, kClassListID, 6, 132, 170, 40);
  auto* pVisualizationLabel = AddLabel(this, 1087, 6, 178, 120, "Input Visualization");
  auto* pClassHistogram =
      AddControl<QPushButton>(this, 1018, 6, 190, 84, 14, QStringLiteral("Class Histogram"));
  auto* pAttributeHistogram =
      AddControl<QPushButton>(this, 1014, 92, 190, 84, 14, QStringLiteral("Attribute Histogram"));

  auto* pAttributesLabel = AddLabel(this, 1086, 182, 4, 100, "Attributes");
  m_listAttributes = AddControl<CListCtrl>(this, kAttributeListID, 182, 14, 148, 150);
  auto* pHint = AddControl<QLabel>(
      this, 1088, 182, 168, 148, 18,
      QStringLiteral("Select the attribute to use then click on the button to make changes."));
  pHint->setWordWrap(true);
  auto* pUpdate =
      AddControl<QPushButton>(this, 1056, 250, 190, 80, 14, QStringLiteral("Update Attributes"));

  // No button takes Enter as the default when focused, so Enter never starts a histogram or an
  // update by accident.
  for (QPushButton* pButton : {pClassHistogram, pAttributeHistogram, pUpdate}) {
    pButton->setAutoDefault(false);
  }
  connect(pClassHistogram, &QPushButton::clicked, this, &CRecordsPage::OnClassHistogram);
  connect(pAttributeHistogram, &QPushButton::clicked, this, &CRecordsPage::OnAttributeHistogram);
  connect(pUpdate, &QPushButton::clicked, this, &CRecordsPage::OnUpdateAttributes);
  m_listAttributes->SetExtendedStyle(CListCtrl::GridLines | CListCtrl::CheckBoxes |
                                     CListCtrl::FullRowSelect);
  // Column widths come from the list's client width: a 300-pixel client gives a unit of 30, so
  // columns of 120 and 180 pixels.
  const int nUnit = m_listAttributes->GetClientWidth() / kColumnUnits;
  m_listAttributes->InsertColumn(0, "Attribute", CListCtrl::ColumnAlign::Left, 4 * nUnit);
  m_listAttributes->InsertColumn(1, "Attribute Values", CListCtrl::ColumnAlign::Left, 6 * nUnit);
  // Only these nine are switched by UpdateControls; the name, path and count labels are not in it.
  m_controls = {pClassesLabel, pAttributesLabel, pVisualizationLabel,
                pHint,         pClassHistogram,  pAttributeHistogram,
                pUpdate,       m_listAttributes, m_listClasses};
  // The page starts disabled, as no session has data yet.
  UpdateControls(false);
}

CRecordsPage::~CRecordsPage() = default;

// Null until SetData has given an owner, and callers check for that.
CMineData* CRecordsPage::Session() const {
  return m_pOwner != nullptr ? m_pOwner->GetMineData() : nullptr;
}

void CRecordsPage::SetData(CVelkorDlg* pOwner, CData* pTrain, CData* pTest) {
  // Only the first call subscribes, so repeated calls keep one subscription. When the owner's
  // session hook fires, the data pointers are cleared, and ShowCounts and both histogram buttons
  // do nothing until SetData gives new sets.
  if (m_pOwner == nullptr) {
    m_subscription = pOwner->GetSessionHook().Subscribe({}, [this] {
      m_pTrain = nullptr;
      m_pTest = nullptr;
    });
  }
  m_pOwner = pOwner;
  m_pTrain = pTrain;
  m_pTest = pTest;
}

void CRecordsPage::DoDataExchange(DataExchange& dx) {
  // Only the counts are exchanged; names, paths and lists are set directly.
  ExchangeNumber(dx, kClassesID, m_nClasses);
  ExchangeNumber(dx, kAttributesID, m_nAttributes);
  ExchangeNumber(dx, kTrainCasesID, m_nTrainCases);
  ExchangeNumber(dx, kTestCasesID, m_nTestCases);
  ExchangeNumber(dx, kIgnoreID, m_nIgnore);
  ExchangeNumber(dx, kDiscreteID, m_nDiscrete);
  ExchangeNumber(dx, kContinuousID, m_nContinuous);
}

bool CRecordsPage::OnInitDialog() {
  // The counts show "-" until there are data.
  return true;
}

void CRecordsPage::ShowFileNames() {
  const CMineData* pSession = Session();
  if (pSession == nullptr) {
    return;
  }
  // The title is cut at the right to fit the label, and the full text is kept in the tooltip; for
  // the weather names file the label reads "weather".
  const QString name = ToQString(DataSetTitle(pSession->m_strNamesFile));
  m_wndName->setText(m_wndName->fontMetrics().elidedText(name, Qt::ElideRight, m_wndName->width()));
  m_wndName->setToolTip(name);
  ShowPath(m_wndNamesPath, pSession->m_strNamesFile);
  ShowPath(m_wndDataPath, pSession->m_strDataFile);
  ShowPath(m_wndTestPath, pSession->m_strTestFile);
}

void CRecordsPage::ShowPath(QLabel* pStatic, const std::string& strPath) {
  // A long path keeps its start and its file name.
  const QString path = ToQString(strPath);
  pStatic->setText(pStatic->fontMetrics().elidedText(path, Qt::ElideMiddle, pStatic->width()));
  pStatic->setToolTip(path);
}

void CRecordsPage::ShowCounts() {
  const CMineData* pSession = Session();
  // All three must be present, or the fields keep what they showed before.
  if (pSession == nullptr || m_pTrain == nullptr || m_pTest == nullptr) {
    return;
  }
  m_nAttributes = m_pTrain->NumAttributes();
  m_nClasses = m_pTrain->NumClasses();
  m_nTrainCases = m_pTrain->NumItems();
  m_nTestCases = m_pTest->NumItems();
  m_nDiscrete = 0;
  m_nContinuous = 0;
  for (int nAtt = 0; nAtt < m_nAttributes; ++nAtt) {
    // Only attributes whose selection is exactly 1 are counted; the rest fall to the ignore count.
    if (pSession->IsSelected(nAtt) != 1) {
      continue;
    }
    // Any selected type other than discrete counts as continuous, one declared ignore included. A
    // set of two discrete, two continuous and one ignore attribute, all selected, gives 2
    // discrete, 3 continuous and 0 ignored; with both continuous ones unchecked it gives 2, 1 and
    // 5 - 2 - 1 = 2.
    if (m_pTrain->m_pAttType[nAtt] == ATT_DISCRETE) {
      ++m_nDiscrete;
    } else {
      ++m_nContinuous;
    }
  }
  m_nIgnore = m_nAttributes - m_nDiscrete - m_nContinuous;
  // The lists are rebuilt each time the counts are shown, before the counts are written out.
  FillAttributeList();
  UpdateData(false);
}

// Uses the training set and Session() without checks, relying on ShowCounts having checked both;
// both lists are cleared and rebuilt, and a null class or attribute name shows as empty.
void CRecordsPage::FillAttributeList() {
  m_listClasses->ResetContent();
  for (int c = 0; c < m_pTrain->NumClasses(); ++c) {
    const char* pszClass = m_pTrain->m_ppszClassName[c];
    m_listClasses->AddString(pszClass != nullptr ? pszClass : "");
  }
  m_listAttributes->DeleteAllItems();
  for (int nAtt = 0; nAtt < m_pTrain->NumAttributes(); ++nAtt) {
    const char* pszName = m_pTrain->m_ppszAttName[nAtt];
    const int nRow = m_listAttributes->InsertItem(nAtt, pszName != nullptr ? pszName : "");
    switch (m_pTrain->m_pAttType[nAtt]) {
      case ATT_CONTINUOUS:
        m_listAttributes->SetItemText(nRow, 1, "continuous");
        break;
      case ATT_DISCRETE:
        m_listAttributes->SetItemText(nRow, 1, JoinValues(*m_pTrain, nAtt));
        break;
      // Other types leave the values column empty, as for an attribute declared ignore.
      default:
        break;
    }
    // A row is checked only when the session's selection for that attribute is exactly 1.
    m_listAttributes->SetCheck(nRow, Session()->IsSelected(nAtt) == 1);
  }
  // The columns keep their shares within the width the rows leave.
  constexpr double kShares[] = {4.0 / kColumnUnits, 6.0 / kColumnUnits};
  m_listAttributes->FitColumns(kShares);
}

void CRecordsPage::UpdateControls(bool bOn) {
  const CMineData* pSession = Session();
  // Enabled only when asked to and a session with data exists; any other case disables all nine.
  const bool bEnable = bOn && pSession != nullptr && pSession->HasData();
  for (QWidget* pControl : m_controls) {
    pControl->setEnabled(bEnable);
  }
}

void CRecordsPage::OnUpdateAttributes() {
  CMineData* pSession = Session();
  // Nothing to apply without loaded data.
  if (pSession == nullptr || !pSession->HasData()) {
    return;
  }
  // With results present the owner asks whether to save first; a false answer, as on Cancel,
  // leaves selection and results untouched. With no results nothing is asked.
  if (pSession->GetResultCount() > 0 && !m_pOwner->AskToSaveSession(kUpdateQuestion)) {
    return;
  }
  // The smaller of row count and attribute count bounds the loop, so neither side is read past its
  // end.
  const int nAtts =
      std::min(m_listAttributes->GetItemCount(), pSession->GetTrain()->NumAttributes());
  for (int nAtt = 0; nAtt < nAtts; ++nAtt) {
    // Row index is taken as attribute index, since FillAttributeList inserted the rows in
    // attribute order.
    pSession->SetSelected(nAtt, m_listAttributes->GetCheck(nAtt) ? 1 : 0);
  }
  // Hands over to the owner to rebuild its views from the new selection.
  m_pOwner->Refresh(true);
}

void CRecordsPage::OnClassHistogram() {
  if (m_pTrain == nullptr || m_pTest == nullptr) {
    return;
  }
  // Each press makes a new top-level sheet with one class page, so presses add sheets rather than
  // reuse one.
  auto pSheet = std::make_unique<CPropertySheet>("Records", nullptr, 0);
  auto pPage = std::make_unique<CClassPage>();
  pPage->SetInfo(*m_pTrain);
  pPage->SetData(*m_pTest);
  pSheet->AddPage(pPage.get());
  pSheet->Create();
  // The page owns every sheet and page it made for its own lifetime; closing a sheet only hides
  // it, and both vectors only grow.
  m_classPages.push_back(std::move(pPage));
  m_sheets.push_back(std::move(pSheet));
}

void CRecordsPage::OnAttributeHistogram() {
  if (m_pTrain != nullptr) {
    // Passes the training set as read, so every attribute appears, the unselected ones too.
    CHistogramInterface().InvokeHistogram(m_pTrain);
  }
}

}  // namespace velkor
