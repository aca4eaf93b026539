/*
 * Builds the naive Bayes classifier dialog and runs its classify step. The constructor lays the
 * controls out in dialog units. SetData must hand in the model before OnInitDialog, which adds one
 * case row per model attribute and sets up the interval spinner. OnClassify reads the rows into a
 * CInstance, refuses it through CheckCase, or categorizes it, names the best class and opens the
 * result dialog.
 */
#include "posteron/classifierdlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <string>

#include "core/data/instance.h"
#include "core/naivebayes/bayesdata.h"
#include "core/platform/sinks.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/spinbuttonctrl.h"
#include "gui/widgets/caseitems.h"
#include "gui/widgets/propertylist.h"
#include "posteron/bayesresult.h"

namespace posteron {

namespace {

// Control IDs; kListID and kIntervalsID are how controls are looked up, for example by
// DoDataExchange.
constexpr int kListID = 3002;
constexpr int kAutomaticID = 3004;
constexpr int kEqualWidthID = 3005;
constexpr int kIntervalsID = 3006;
constexpr int kSpinID = 3007;
constexpr int kClassifyID = 3008;
constexpr int kPartitioningID = 3009;
// The spinner starts at 10 intervals and is kept between 1 and 90.
constexpr int kDefaultIntervals = 10;
constexpr int kMinIntervals = 1;
constexpr int kMaxIntervals = 90;

}  // namespace

CClassifierDlg::CClassifierDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Naive Bayes Classifier"));
  // Sizes and positions here are in dialog units, converted to pixels, so the layout follows the
  // font.
  setFixedSize(DialogSizeToPixels(347, 212));
  AddControl<QLabel>(this, 0, 7, 7, 200, 8, QStringLiteral("Attribute to classify"));
  m_listAttributes =
      AddControl<CPropertyList>(this, kListID, 7, 18, 220, 187, PropertyListStyle::Classifier());
  m_listAttributes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  AddControl<QGroupBox>(this, kPartitioningID, 234, 14, 106, 72,
                        QStringLiteral("Partitioning Options"));
  m_btnAutomatic =
      AddControl<QRadioButton>(this, kAutomaticID, 242, 28, 94, 10, QStringLiteral("Automatic"));
  m_btnEqualWidth = AddControl<QRadioButton>(this, kEqualWidthID, 242, 42, 94, 10,
                                             QStringLiteral("Equal-width interval"));
  m_editIntervals = AddControl<QLineEdit>(this, kIntervalsID, 252, 58, 24, 12);
  m_spinIntervals = AddControl<CSpinButtonCtrl>(this, kSpinID, 276, 58, 9, 12);
  AddControl<QLabel>(this, 0, 289, 60, 44, 8, QStringLiteral("intervals"));
  auto* pClassify =
      AddControl<QPushButton>(this, kClassifyID, 290, 191, 50, 14, QStringLiteral("Classify"));
  // Without this, the button could become the default when it gets focus, and Enter would start a
  // classification.
  pClassify->setAutoDefault(false);
  connect(pClassify, &QPushButton::clicked, this, &CClassifierDlg::OnClassify);
}

CClassifierDlg::~CClassifierDlg() = default;

void CClassifierDlg::SetData(CBayesData* pModel) {
  m_pModel = pModel;
  // The categorizer must score with the same model whose attributes the rows are built from.
  m_categorizer.setData(pModel);
}

void CClassifierDlg::DoDataExchange(DataExchange& dx) {
  // Ties the interval edit to m_nIntervals in both directions.
  ExchangeNumber(dx, kIntervalsID, m_nIntervals);
}

bool CClassifierDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Dereferences the model unchecked, so SetData must have been called with a model.
  const CBayesData& model = *m_pModel;
  for (int a = 0; a < model.numAtt(); ++a) {
    const bool bNumber = model.isContinuous(a);
    std::vector<std::string> values;
    if (!bNumber) {
      // Starts at 1 because slot 0 is the unknown value; a discrete attribute with numAttVal 4
      // offers 3 choices.
      for (int v = 1; v < model.numAttVal(a); ++v) {
        values.push_back(model.valueName(a, v));
      }
    }
    auto pItem = MakeCaseItem(model.attName(a), bNumber, std::move(values));
    // The list only shows the item; m_items keeps ownership, so the item lives as long as the
    // dialog.
    m_listAttributes->AddItem(pItem.get());
    m_items.push_back(std::move(pItem));
  }
  m_nIntervals = kDefaultIntervals;
  m_btnAutomatic->setChecked(true);
  m_spinIntervals->SetBuddy(m_editIntervals);
  m_spinIntervals->SetRange(kMinIntervals, kMaxIntervals);
  m_spinIntervals->SetPos(m_nIntervals);
  return true;
}

void CClassifierDlg::OnClassify() {
  const CBayesData& model = *m_pModel;
  // One cell per row, in the same order as the model's attributes, because each row was added in
  // attribute order.
  CInstance inst(static_cast<int>(m_items.size()));
  for (int a = 0; a < inst.GetCount(); ++a) {
    ReadCaseItem(*m_items[static_cast<size_t>(a)], inst, a);
  }
  // An untrained model or a malformed case ends here with a warning, before the categorizer is
  // used.
  if (const std::string strRefusal = CheckCase(model, inst); !strRefusal.empty()) {
    ShowMessage(strRefusal, MessageButtons::Ok, MessageIcon::Exclamation);
    return;
  }
  // A negative index names no class, but the result dialog is still shown with every class's
  // score.
  const int nBest = m_categorizer.categorize(&inst);
  if (nBest >= 0) {
    ShowMessage(model.className(nBest), MessageButtons::Ok, MessageIcon::Exclamation);
  }
  ShowResult(model, m_categorizer, inst);
}

}  // namespace posteron
