/*
 * Builds the visualizer dialog. The constructor makes the menu and then the fixed controls, which
 * are placed below the menu bar. OnInitDialog needs SetData first; it creates the drawing
 * settings, then the chart inside the black frame's rectangle, then the class list and the legend.
 * Menu actions carry their command id as object name, which is how GetCommand finds them. Opening
 * a view file tears the views down and rebuilds them on the opened model. DestroyViews first
 * detaches the given model's pies from the settings it is about to free.
 */
#include "likelor/bayesdlg.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <string>

#include "core/naivebayes/bayesdata.h"
#include "core/naivebayes/bayesview.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/numbertext.h"
#include "core/platform/archive.h"
#include "core/platform/sinks.h"
#include "gui/platform/archivefiles.h"
#include "gui/platform/controls.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/ellipsislabel.h"
#include "gui/platform/figurelabel.h"
#include "gui/platform/qtgeometry.h"
#include "likelor/bayeschart.h"
#include "likelor/classlistctrl.h"
#include "likelor/legenddlg.h"

namespace likelor {

namespace {

// Control ids, by which FindControl and the tests reach each control.
constexpr int kFrameID = 1332;
constexpr int kChartID = 243;
constexpr int kAttNameID = 13124;
constexpr int kAttTypeID = 13125;
constexpr int kUnknownCountID = 13126;
constexpr int kValueNameID = 13127;
constexpr int kValueCountID = 13128;
constexpr int kClassListID = 13123;
constexpr int kZoomBoxID = 1300;
constexpr int kAttributeBoxID = 1303;
constexpr int kNavigationID = 1304;
constexpr int kZoomLabelID = 1305;
constexpr int kAttributeLabelID = 1306;

// File dialog filters given as description|pattern pairs ending in "||".
constexpr char kSaveFilter[] = "Naive Bayes File (*.nbf)|*.nbf |All Files (*.*) |*.*||";
constexpr char kOpenFilter[] = "Naive Bayes File (*.nbf)|*.nbf|All Files (*.*)|*.*||";
constexpr char kExtension[] = ".nbf";
constexpr char kNoneSelected[] = "(None selected)";
// The class list's columns' shares of its width.
constexpr double kColumnShares[] = {0.66, 0.33};

// "count (percentage %)", the percentage of the total with two decimals; 0
// when the total is 0.
std::string CountText(int nCount, int nTotal) {
  // A zero total gives 0 rather than dividing by zero. For example, 3 of 8 gives "3 (37.50 %)",
  // and 0 of 0 gives "0 (0.0 %)".
  const double dPercent = nTotal != 0 ? static_cast<double>(nCount) / nTotal * 100 : 0;
  return IntToString(nCount) + " (" + DoubleToString(dPercent, 2) + " %)";
}

}  // namespace

CBayesDlg::CBayesDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("Naive Bayes Visualizer"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // Child widgets made after this inherit the dialog font.
  setFont(DialogFont());
  // The menu must exist before the controls, since CreateControls finds the menu bar to place
  // everything below it.
  CreateMenu();
  CreateControls();
}

CBayesDlg::~CBayesDlg() {
  // Destroying the views also clears the given model's pies' pointers to settings that die with
  // the dialog.
  DestroyViews();
}

void CBayesDlg::CreateMenu() {
  auto* pMenuBar = new QMenuBar(this);
  // Keeps the bar inside the dialog rather than in a platform-wide menu bar.
  pMenuBar->setNativeMenuBar(false);
  // Each action is parented to its menu or widget, so it dies with it. Its object name is the
  // decimal id that GetCommand searches for. Connecting with this as context drops the handler
  // when the dialog goes.
  const auto add = [this](QWidget* pMenu, int nID, const char* pszText, auto handler) {
    auto* pAction = new QAction(QString::fromUtf8(pszText), pMenu);
    pAction->setObjectName(QString::number(nID));
    pMenu->addAction(pAction);
    connect(pAction, &QAction::triggered, this, handler);
    return pAction;
  };
  QMenu* pFile = pMenuBar->addMenu(QStringLiteral("&File"));
  add(pFile, kCloseVisualizer, "&Close Visualizer", [this] { EndDialog(0); });
  QMenu* pView = pMenuBar->addMenu(QStringLiteral("&View"));
  // The text after the tab names a shortcut that nothing binds.
  add(pView, kShowLegend, "&Legend\tCtrl+L", [this] { OnShowLegend(); });
  pView->addSeparator();
  QMenu* pZoom = pView->addMenu(QStringLiteral("Zoom"));
  add(pZoom, kZoom50, "50 %", [this] { OnZoom(0.5); });
  add(pZoom, kZoom75, "75 %", [this] { OnZoom(0.75); });
  pZoom->addSeparator();
  add(pZoom, kZoom100, "100 %", [this] { OnZoom(1.0); });
  pZoom->addSeparator();
  add(pZoom, kZoom125, "125 %", [this] { OnZoom(1.25); });
  add(pZoom, kZoom150, "150 %", [this] { OnZoom(1.5); });
  // Neither help item has a window to show.
  QMenu* pHelp = pMenuBar->addMenu(QStringLiteral("&Help"));
  add(pHelp, 1324, "&About Naive Bayes Visualizer...", [] {});
  add(pHelp, 1346, "About Velkor...", [] {});
  // The view-file commands, which no menu shows.
  add(this, kSaveView, "Save View", [this] { OnSaveView(); });
  add(this, kOpenView, "Open View", [this] { OnOpenView(); });
  pMenuBar->adjustSize();
}

QAction* CBayesDlg::GetCommand(int nID) const {
  // findChild searches all descendants, so it finds actions inside submenus too, returning the
  // first with that name.
  return findChild<QAction*>(QString::number(nID));
}

void CBayesDlg::CreateControls() {
  const auto label = [this](int nID, int x, int y, int cx, int cy, const char* pszText) {
    auto* pLabel = AddControl<QLabel>(this, nID, x, y, cx, cy, QString::fromUtf8(pszText));
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
  };
  // The frame only marks out the area; its geometry becomes the chart's rectangle.
  QFrame* pFrame = AddBlackFrame(this, kFrameID, 6, 0, 427, 257);
  AddEtchedHeading(this, 6, 264, 136, QStringLiteral("Attribute Properties"));
  label(0, 12, 277, 28, 10, "Name:");
  label(0, 12, 290, 28, 10, "Type:");
  label(0, 12, 305, 120, 10, "Unknown value count:");
  // Names too long for their fields end in an ellipsis.
  AddControl<CEllipsisLabel>(this, kAttNameID, 40, 277, 102, 10, QString())
      ->setTextFormat(Qt::PlainText);
  label(kAttTypeID, 40, 290, 102, 10, "");
  // Counts too wide for their fields are drawn condensed, never cut.
  AddControl<CFigureLabel>(this, kUnknownCountID, 12, 316, 130, 10, Qt::AlignLeft);
  AddEtchedHeading(this, 157, 264, 99, QStringLiteral("Attribute Value Properties"));
  label(0, 164, 277, 26, 10, "Name:");
  label(0, 164, 290, 26, 10, "Count:");
  AddControl<CEllipsisLabel>(this, kValueNameID, 190, 277, 66, 10, QString())
      ->setTextFormat(Qt::PlainText);
  AddControl<CFigureLabel>(this, kValueCountID, 190, 290, 66, 10, Qt::AlignLeft);
  // The class list gets one row per class and a count column that UpdateSelection fills.
  m_listClasses = AddControl<CClassListCtrl>(this, kClassListID, 263, 264, 163, 74);

  // The navigation boxes stay hidden and empty.
  AddControl<QGroupBox>(this, kNavigationID, 284, 214, 149, 9, QStringLiteral("Navigation"))
      ->hide();
  label(kZoomLabelID, 350, 231, 20, 10, "Zoom")->hide();
  label(kAttributeLabelID, 258, 253, 61, 8, "Scroll to attribute")->hide();
  m_boxZoom = AddControl<QComboBox>(this, kZoomBoxID, 382, 230, 51, 12);
  m_boxAttribute = AddControl<QComboBox>(this, kAttributeBoxID, 327, 248, 106, 12);
  m_boxZoom->hide();
  m_boxAttribute->hide();
  // activated fires only on a user's choice, not on programmatic changes.
  connect(m_boxZoom, &QComboBox::activated, this, &CBayesDlg::OnSelEndZoom);
  connect(m_boxAttribute, &QComboBox::activated, this, &CBayesDlg::OnSelEndAttribute);

  // The controls sit below the menu bar, placed in dialog units from there.
  FitBelowMenuBar(this, findChild<QMenuBar*>(), 443, 346);
  // Read only after FitBelowMenuBar has moved and scaled the frame, so the chart takes the frame's
  // final place in pixels.
  m_rcFrame = FromQRect(pFrame->geometry());
}

void CBayesDlg::SetData(CBayesData* pData) {
  // Both start as the given model. Opening a view later changes m_pData only, so m_pGivenData
  // still names the model whose pies need detaching.
  m_pData = m_pGivenData = pData;
}

bool CBayesDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  VASSERT(m_pData != nullptr);
  // Without a model, the chart, legend and settings stay null, and the handlers check for that.
  if (m_pData == nullptr) {
    return true;
  }
  // The settings come first because the chart, class list and legend all keep a pointer to them.
  m_pDrawInfo = std::make_unique<CDrawInfo>();
  CreateChart();
  SetupViews();
  return true;
}

void CBayesDlg::CreateChart() {
  m_pChart = std::make_unique<CBayesChart>();
  m_pChart->Init(m_rcFrame.Width(), m_rcFrame.Height(), m_pData, m_pDrawInfo.get(), this);
  m_pChart->Create(m_rcFrame, this, kChartID);
}

void CBayesDlg::SetupViews() {
  // Clearing the columns and rows lets SetupViews run again after a view file is opened without
  // doubling either.
  m_listClasses->setColumnCount(0);
  m_listClasses->SetDrawInfo(m_pDrawInfo.get());
  const int nWidth = m_listClasses->GetClientWidth();
  m_listClasses->InsertColumn(0, "Class", CListCtrl::ColumnAlign::Left,
                              static_cast<int>(nWidth * kColumnShares[0]));
  m_listClasses->InsertColumn(1, "Count", CListCtrl::ColumnAlign::Left,
                              static_cast<int>(nWidth * kColumnShares[1]));
  m_listClasses->DeleteAllItems();
  // An untrained model leaves the list without rows.
  if (m_pData->hasTrained()) {
    for (int c = 0; c < m_pData->numClass(); ++c) {
      m_listClasses->InsertItem(c, m_pData->className(c));
    }
  }
  m_listClasses->SetExtendedStyle(CListCtrl::GridLines);
  // The same shares of the width the rows leave, so that a vertical scroll
  // bar brings no horizontal one.
  m_listClasses->FitColumns(kColumnShares);
  m_pLegend = std::make_unique<CLegendDlg>(this);
  m_pLegend->Init(m_pData, m_pDrawInfo.get());
  // Starts with no selection shown, then resets zoom to 100 %, even when an opened view file was
  // saved at another zoom.
  UpdateSelection(0, 0, nullptr);
  OnZoom(1.0);
}

void CBayesDlg::DestroyViews() {
  // The legend and chart go before the settings they point into.
  m_pLegend.reset();
  m_pChart.reset();
  // The model given keeps its pies, but not their reference to settings
  // that are about to go.
  if (m_pGivenData != nullptr && m_pGivenData->hasTrained()) {
    for (int a = 0; a < m_pGivenData->numAtt(); ++a) {
      for (int v = 0; v < m_pGivenData->numAttVal(a); ++v) {
        m_pGivenData->getPie(a, v)->SetDrawInfo(nullptr);
      }
    }
  }
  m_pDrawInfo.reset();
}

void CBayesDlg::SetText(int nID, const std::string& strText) {
  SetControlText(FindControl(this, nID), strText);
}

void CBayesDlg::UpdateSelection(int nAtt, int nValue, CBayesData* pData) {
  if (pData == nullptr) {
    SetText(kAttNameID, kNoneSelected);
    SetText(kAttTypeID, "");
    SetText(kUnknownCountID, "");
    SetText(kValueNameID, kNoneSelected);
    SetText(kValueCountID, "");
    for (int c = 0; c < m_listClasses->GetItemCount(); ++c) {
      m_listClasses->SetItemText(c, 1, "");
    }
    return;
  }
  // Percentages of the unknown count and of the value count are taken over all cases of the model.
  const int nItems = pData->numItem();
  // Slot 0 holds the unknown value, so its total is the attribute's unknown count.
  const int nUnknown = pData->getValueTotal(nAtt, 0, false);
  const int nTotal = pData->getValueTotal(nAtt, nValue, false);
  SetText(kAttNameID, pData->attName(nAtt));
  SetText(kAttTypeID, pData->isContinuous(nAtt) ? "Continuous" : "Discrete");
  SetText(kUnknownCountID, CountText(nUnknown, nItems));
  SetText(kValueNameID, pData->valueName(nAtt, nValue));
  SetText(kValueCountID, CountText(nTotal, nItems));
  // Bounded by both counts, so a model with more classes than the list has rows writes nothing
  // past the last row.
  for (int c = 0; c < pData->numClass() && c < m_listClasses->GetItemCount(); ++c) {
    // Each class's count within this value is taken over the value's total. For windy TRUE, with a
    // total of 4, class play has 1, giving "1 (25.0 %)".
    m_listClasses->SetItemText(c, 1, CountText(pData->getCount(c, nAtt, nValue, false), nTotal));
  }
}

void CBayesDlg::OnZoom(double dZoom) {
  if (m_pChart != nullptr) {
    m_pChart->SetZoom(dZoom);
  }
}

void CBayesDlg::OnShowLegend() {
  if (m_pLegend != nullptr) {
    // The one legend made in SetupViews is reused; raise brings it in front if it is already open.
    m_pLegend->show();
    m_pLegend->raise();
  }
}

void CBayesDlg::OnSaveView() {
  if (m_pData == nullptr || m_pDrawInfo == nullptr) {
    ShowMessage("ERROR: There is no data");
    return;
  }
  // The lambda writes the shown model followed by the settings. Choosing the path and reporting
  // write errors happen outside it.
  SaveArchiveFile(kSaveFilter, kExtension,
                  [this](CArchive& ar) { StoreBayesView(ar, *m_pData, *m_pDrawInfo); });
}

void CBayesDlg::OnOpenView() {
  CBayesView view;
  // view is filled only when loading succeeds. On failure, or when the dialog is cancelled,
  // everything shown stays as it was.
  if (!OpenArchiveFile(kOpenFilter, [&view](CArchive& ar) { view = LoadBayesView(ar); })) {
    return;
  }
  // The old chart and legend must go while the settings they use still exist. The settings
  // themselves are freed here and replaced just after.
  DestroyViews();
  // Replacing m_pOpenedData frees a model opened earlier, whose views are already gone.
  m_pOpenedData = std::move(view.pModel);
  m_pData = m_pOpenedData.get();
  m_pDrawInfo = std::move(view.pDrawInfo);
  CreateChart();
  SetupViews();
}

void CBayesDlg::OnSelEndZoom(int nIndex) {
  OnZoom(m_boxZoom->itemData(nIndex).toInt() / 100.0);
}

void CBayesDlg::OnSelEndAttribute(int nIndex) {
  if (m_pChart != nullptr) {
    m_pChart->ScrollToAttribute(nIndex);
  }
}

}  // namespace likelor
