/*
 * Builds the Histogram Viewer dialog, counts the cases of one attribute into per-class bins and
 * paints them into a frame. SetData must come before OnInitDialog, which reads the parser and the
 * draw settings. A choice in the attribute box or a new interval count runs Compute, which
 * rebuilds m_counts, m_boundaries, m_labels and the title figures, then Redraw, which only
 * schedules a paint of the frame. The frame's paint event reaches eventFilter, which hands the
 * frame's inner area to Draw; Draw and its helpers read only what the last Compute left, and a
 * change of the class selection merely repaints.
 */
#include "tallyra/histdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/naivebayes/discretizer.h"
#include "core/naivebayes/drawinfo.h"
#include "core/naivebayes/parserinterface.h"
#include "core/platform/numbers.h"
#include "gui/platform/controls.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/drawing.h"
#include "gui/platform/pixelmath.h"
#include "gui/platform/qttext.h"
#include "gui/platform/spinbuttonctrl.h"
#include "tallyra/histinfo.h"
#include "tallyra/histlistbox.h"

namespace tallyra {

namespace {

// Control IDs for AddControl; the tests find the controls by the same numbers.
constexpr int kSpinID = 2004;
constexpr int kAttributeID = 2005;
constexpr int kClassListID = 2006;
constexpr int kIntervalsID = 2007;
constexpr int kLineID = 2013;
constexpr int kBarID = 2014;
constexpr int kSelectAllID = 2016;
constexpr int kClearAllID = 2017;
constexpr int kFrameID = 2020;
constexpr int kMinIntervals = 1;
constexpr int kMaxIntervals = 99;
// A continuous value equal to this counts as unknown and is skipped.
constexpr double kUnknown = -999.0;
// Ten steps give eleven horizontal lines, from 0 up to the largest count.
constexpr int kGridLines = 10;
constexpr int kTickLength = 3;
// In pixels, so a bar is at most 40 wide.
constexpr int kMaxHalfBar = 20;
constexpr int kBorder = 1;      // the frame's black border
constexpr int kTitleLeft = 14;  // the title from the border

}  // namespace

// The draw info lives as long as the dialog; OnInitDialog lends it to the class list.
CHistDlg::CHistDlg(QWidget* pParent)
    : CDialog(pParent), m_pDrawInfo(std::make_unique<CDrawInfo>()) {
  setWindowTitle(QStringLiteral("Histogram Viewer"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  setFont(DialogFont());
  CreateMenu();
  CreateControls();
}

CHistDlg::~CHistDlg() = default;

void CHistDlg::CreateMenu() {
  auto* pMenuBar = new QMenuBar(this);
  // Keeps the bar inside the dialog rather than in a platform's global menu, so the controls can
  // be placed below it.
  pMenuBar->setNativeMenuBar(false);
  QAction* pClose = pMenuBar->addAction(QStringLiteral("&Close"));
  pClose->setObjectName(QStringLiteral("204"));
  // Close ends the dialog with result 0.
  connect(pClose, &QAction::triggered, this, [this] { EndDialog(0); });
  // Neither about box exists.
  QMenu* pAbout = pMenuBar->addMenu(QStringLiteral("&About"));
  pAbout->addAction(QStringLiteral("&About Histogram Viewer..."))->setObjectName("202");
  pAbout->addAction(QStringLiteral("About Velkor..."))->setObjectName("203");
  pMenuBar->adjustSize();
}

void CHistDlg::CreateControls() {
  const auto label = [this](int nID, int x, int y, int cx, const char* pszText) {
    // Positions and sizes are in dialog units; every label is 8 high.
    auto* pLabel = AddControl<QLabel>(this, nID, x, y, cx, 8, QString::fromUtf8(pszText));
    // As wide as its text where the font is wider than the layout's.
    const double dTextWidth = QFontMetricsF(pLabel->font()).horizontalAdvance(pLabel->text());
    // Only widens: a label whose text fits keeps its layout width.
    pLabel->resize(std::max(pLabel->width(), static_cast<int>(std::ceil(dTextWidth))),
                   pLabel->height());
    return pLabel;
  };
  m_wndFrame = AddControl<QFrame>(this, kFrameID, 7, 0, 387, 173);
  m_wndFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The histogram is painted from the dialog's eventFilter on the frame's paint events.
  m_wndFrame->installEventFilter(this);
  label(0, 7, 182, 32, "Attribute");
  m_boxAttribute = AddControl<QComboBox>(this, kAttributeID, 41, 180, 174, 14);
  // Two lines where a font is wider than the layout's.
  QLabel* pSelectLabel =
      AddControl<QLabel>(this, 2021, 14, 198, 70, 20, QStringLiteral("Select class to plot:"));
  pSelectLabel->setWordWrap(true);
  pSelectLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_listClasses = AddControl<CHistListBox>(this, kClassListID, 85, 197, 122, 58);
  auto* pSelectAll =
      AddControl<QPushButton>(this, kSelectAllID, 14, 221, 60, 13, QStringLiteral("Select All"));
  auto* pClearAll =
      AddControl<QPushButton>(this, kClearAllID, 14, 238, 60, 13, QStringLiteral("Clear All"));
  SetControlId(AddEtchedHeading(this, 226, 182, 168, QStringLiteral("Options")), 2022);
  label(2019, 236, 198, 62, "Intervals (1 - 99):");
  m_editIntervals = AddControl<QLineEdit>(this, kIntervalsID, 300, 196, 37, 12);
  m_spinIntervals = AddControl<CSpinButtonCtrl>(this, kSpinID, 335, 196, 9, 12);
  label(2010, 236, 213, 62, "Graph Type:");
  m_btnBar = AddControl<QRadioButton>(this, kBarID, 300, 212, 27, 10, QStringLiteral("Bar"));
  m_btnLine = AddControl<QRadioButton>(this, kLineID, 335, 212, 29, 10, QStringLiteral("Line"));
  for (QPushButton* pButton : {pSelectAll, pClearAll}) {
    // Without auto-default, Enter in the intervals edit presses neither button.
    pButton->setAutoDefault(false);
  }

  // activated comes only from a choice, not from setCurrentIndex, so filling the box in
  // OnInitDialog computes nothing.
  connect(m_boxAttribute, &QComboBox::activated, this, &CHistDlg::OnSelEndAttribute);
  connect(m_btnBar, &QRadioButton::clicked, this, &CHistDlg::Redraw);
  connect(m_btnLine, &QRadioButton::clicked, this, &CHistDlg::Redraw);
  // Counts already cover every class, so a new selection only repaints.
  connect(m_listClasses, &QListWidget::itemSelectionChanged, this, &CHistDlg::Redraw);
  // textChanged also fires when the spin or UpdateData(false) writes the edit, so each of those
  // runs OnChangeIntervals.
  connect(m_editIntervals, &QLineEdit::textChanged, this, &CHistDlg::OnChangeIntervals);
  connect(pSelectAll, &QPushButton::clicked, m_listClasses, &QListWidget::selectAll);
  connect(pClearAll, &QPushButton::clicked, m_listClasses, &QListWidget::clearSelection);

  // The controls sit below the menu bar, placed in dialog units from there.
  // The dialog has a sizing border; resizing it leaves them where they are.
  FitBelowMenuBar(this, findChild<QMenuBar*>(), 402, 263);
  // Lifts any size limits, so the sizing border can resize the dialog.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void CHistDlg::SetData(CData* pData, CHistInfo* pInfo) {
  // Each call replaces the parser over the new data set; pInfo must outlive the dialog, which
  // paints with it.
  m_pParser = std::make_unique<CParserInterface>(pData);
  m_pInfo = pInfo;
}

void CHistDlg::DoDataExchange(DataExchange& dx) {
  // Ties the intervals edit to m_nIntervals: UpdateData(true) reads the edit into it,
  // UpdateData(false) writes it back.
  ExchangeNumber(dx, kIntervalsID, m_nIntervals);
}

bool CHistDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The box's rows follow the parser's attribute order, so a row number is the attribute number
  // CurrentAttribute returns.
  for (int a = 0; a < m_pParser->attrCount(); ++a) {
    m_boxAttribute->addItem(ToQString(m_pParser->attrName(a)));
  }
  m_boxAttribute->setCurrentIndex(0);
  m_listClasses->SetDrawInfo(m_pDrawInfo.get());
  // Rows follow the class order too, so the list's selected rows serve as class numbers for
  // GetCount and the class brushes.
  for (int c = 0; c < m_pParser->classCount(); ++c) {
    m_listClasses->AddString(m_pParser->className(c));
  }
  // Starts from the draw settings' default; the tests see 10.
  m_nIntervals = m_pInfo->m_nDefaultIntervals;
  m_btnBar->setChecked(true);
  // The number the spin writes into the edit computes the first histogram.
  m_spinIntervals->SetBuddy(m_editIntervals);
  m_spinIntervals->SetRange(kMinIntervals, kMaxIntervals);
  m_spinIntervals->SetPos(m_nIntervals);
  EnableIntervals();
  return true;
}

int CHistDlg::CurrentAttribute() const {
  // An empty box gives -1, which passes through unchanged; a row past the parser's count also
  // gives -1.
  const int nAtt = m_boxAttribute->currentIndex();
  return nAtt < m_pParser->attrCount() ? nAtt : -1;
}

void CHistDlg::EnableIntervals() {
  const int nAtt = CurrentAttribute();
  // Disabled when no attribute is chosen or the parser calls it nominal; the typed count stays in
  // the edit meanwhile.
  const bool bContinuous = nAtt >= 0 && !m_pParser->isNominal(nAtt);
  m_editIntervals->setEnabled(bContinuous);
  m_spinIntervals->setEnabled(bContinuous);
}

void CHistDlg::OnSelEndAttribute() {
  EnableIntervals();
  Compute();
  Redraw();
}

void CHistDlg::OnChangeIntervals() {
  // Writing the number back changes the edit once more.
  if (m_bExchanging || !UpdateData(true)) {
    // A text that isn't an integer fails UpdateData(true) and leaves the last bins standing.
    return;
  }
  // E.g. 150 becomes 99 and 0 becomes 1; the write-back below then shows the clamped number.
  m_nIntervals = std::clamp(m_nIntervals, kMinIntervals, kMaxIntervals);
  // While the flag is set, the textChanged raised by UpdateData(false) returns at once instead of
  // computing a second time.
  m_bExchanging = true;
  UpdateData(false);
  m_bExchanging = false;
  Compute();
  Redraw();
}

void CHistDlg::Redraw() {
  // update only schedules a paint; drawing happens when the frame's paint event reaches
  // eventFilter.
  m_wndFrame->update();
}

void CHistDlg::Compute() {
  // Everything is reset first, so with no attribute the histogram is empty and the title blank.
  m_counts.clear();
  m_boundaries.clear();
  m_labels.clear();
  m_nBins = 0;
  m_nLargest = 0;
  m_bKnownValues = false;
  m_dMin = m_dMax = m_dMean = 0;
  // Rereads the edit each time, so the bin count ComputeDiscrete writes into m_nIntervals lasts
  // only until the next computation: 5 intervals typed for x come back after a discrete attribute.
  UpdateData(true);
  // Title and x labels follow this attribute, not the box's current row.
  m_nComputedAtt = CurrentAttribute();
  if (m_nComputedAtt < 0) {
    return;
  }
  // Anything the parser doesn't call continuous, an ignored attribute included, gets a bin per
  // nominal value.
  if (m_pParser->isContinuous(m_nComputedAtt)) {
    ComputeContinuous(m_nComputedAtt);
  } else {
    ComputeDiscrete(m_nComputedAtt);
  }
  // Over all classes, selected or not, so the y scale doesn't change with the class selection.
  for (const int nCount : m_counts) {
    m_nLargest = std::max(m_nLargest, nCount);
  }
}

void CHistDlg::ComputeContinuous(int nAtt) {
  // Clamped again because Compute also runs after an attribute change, without OnChangeIntervals
  // having clamped the edit's number.
  const int nBins = std::clamp(m_nIntervals, kMinIntervals, kMaxIntervals);
  const int nClasses = m_pParser->classCount();
  const int nItems = m_pParser->itemCount();
  m_nBins = nBins;
  m_counts.assign(static_cast<size_t>(nClasses) * nBins, 0);
  double dSum = 0;
  int nKnown = 0;
  // Seeds that the first known value replaces on both sides.
  m_dMin = DBL_MAX;
  m_dMax = -DBL_MAX;
  // The first pass finds min, max and mean over the known values of every item, whatever its
  // class.
  for (int i = 0; i < nItems; ++i) {
    const double v = m_pParser->continuousValue(i, nAtt);
    if (v == kUnknown) {
      continue;
    }
    dSum += v;
    ++nKnown;
    m_dMin = std::min(m_dMin, v);
    m_dMax = std::max(m_dMax, v);
  }
  m_bKnownValues = nKnown > 0;
  if (!m_bKnownValues) {
    // No boundaries then; the nBins + 1 labels are empty and every count stays 0.
    m_dMin = m_dMax = 0;
    m_labels.assign(static_cast<size_t>(nBins) + 1, std::string());
    return;
  }
  m_dMean = dSum / nKnown;
  const double dTolerance = GetTolerance(nAtt);
  // E.g. 1, 2, 3 in 2 bins: width 1 and boundaries 1, 2, 3; equal values give width 0 and every
  // boundary equal to them.
  const double dWidth = (m_dMax - m_dMin) / nBins;
  m_boundaries.assign(static_cast<size_t>(nBins) + 1, m_dMin);
  for (size_t k = 1; k < m_boundaries.size(); ++k) {
    m_boundaries[k] = m_boundaries[k - 1] + dWidth;
  }
  // Pinned to the largest value, since summed widths may fall a little short of it.
  m_boundaries.back() = m_dMax;
  for (int i = 0; i < nItems; ++i) {
    const double v = m_pParser->continuousValue(i, nAtt);
    const int c = m_pParser->classOf(i);
    // Items whose class lies outside the class list aren't counted.
    if (v == kUnknown || c < 0 || c >= nClasses) {
      continue;
    }
    // The first boundary from 1 on that reaches the value, within the
    // tolerance, closes its bin; the last one is the largest value.
    const auto itClosing =
        std::partition_point(m_boundaries.begin() + 1, m_boundaries.end(),
                             [&](double dBoundary) { return dTolerance + dBoundary < v; });
    const int nBin = static_cast<int>(itClosing - m_boundaries.begin()) - 1;
    // A value past every boundary plus tolerance makes partition_point return end, and min puts it
    // in the last bin.
    ++m_counts[static_cast<size_t>(c) * nBins + std::min(nBin, nBins - 1)];
  }
  for (const double dBoundary : m_boundaries) {
    // Two decimals, one label per boundary: bins + 1 labels.
    m_labels.push_back(FormatFixed(dBoundary, 2));
  }
}

void CHistDlg::ComputeDiscrete(int nAtt) {
  // A negative count from the parser counts as no values.
  const int nBins = std::max(m_pParser->nominCount(nAtt), 0);
  const int nClasses = m_pParser->classCount();
  m_nBins = m_nIntervals = nBins;
  m_counts.assign(static_cast<size_t>(nClasses) * nBins, 0);
  for (int i = 0; i < m_pParser->itemCount(); ++i) {
    const int v = m_pParser->discreteValue(i, nAtt);
    const int c = m_pParser->classOf(i);
    // Values 1 to nBins are the nominal values; anything else, an unknown included, isn't counted.
    if (v >= 1 && v <= nBins && c >= 0 && c < nClasses) {
      ++m_counts[static_cast<size_t>(c) * nBins + (v - 1)];
    }
  }
  for (int k = 0; k <= nBins; ++k) {
    // Label 0 is the unknown value's name, which DrawXLabels skips; labels 1 to nBins name the
    // bins.
    m_labels.push_back(m_pParser->valueName(nAtt, k));
  }
}

double CHistDlg::GetTolerance(int nAtt) const {
  std::vector<double> values;
  values.reserve(static_cast<size_t>(m_pParser->itemCount()));
  for (int i = 0; i < m_pParser->itemCount(); ++i) {
    // Unknown values are kept, as kUnknown, among the values sorted below.
    values.push_back(m_pParser->continuousValue(i, nAtt));
  }
  std::sort(values.begin(), values.end());
  return CDiscretizer::computeEpsilon(values);
}

int CHistDlg::GetCount(int c, int k) const {
  // An out-of-range class or bin gives 0, so a selected class with no computed row draws as empty.
  if (c < 0 || k < 0 || k >= m_nBins || static_cast<size_t>(c) * m_nBins + k >= m_counts.size()) {
    return 0;
  }
  // Class-major: with 3 bins, class 1 bin 2 is at index 5.
  return m_counts[static_cast<size_t>(c) * m_nBins + k];
}

std::string CHistDlg::GetTitle() const {
  // Blank until an attribute has been computed.
  if (m_nComputedAtt < 0) {
    return std::string();
  }
  const std::string strName = m_pParser->attrName(m_nComputedAtt);
  if (!m_pParser->isContinuous(m_nComputedAtt)) {
    return strName + ", type: Discrete";
  }
  if (!m_bKnownValues) {
    return strName + ", type: Continuous, no known values";
  }
  return strName + ", type: Continuous, Min = " + FormatFixed(m_dMin, 2) +
         ", Max = " + FormatFixed(m_dMax, 2) + ", Mean = " + FormatFixed(m_dMean, 2);
}

bool CHistDlg::eventFilter(QObject* pWatched, QEvent* pEvent) {
  // Nothing is painted before SetData has given the draw settings.
  if (pWatched == m_wndFrame && pEvent->type() == QEvent::Paint && m_pInfo != nullptr) {
    QPainter dc(m_wndFrame);
    const QRect rcClient = m_wndFrame->contentsRect();
    // Draw works from (0, 0) at the inner top left, inside the sunken border, and is clipped to
    // that area.
    dc.translate(rcClient.topLeft());
    dc.setClipRect(0, 0, rcClient.width(), rcClient.height());
    Draw(dc, rcClient.width(), rcClient.height());
    // Returning true keeps the frame's own painting from running after Draw.
    return true;
  }
  return CDialog::eventFilter(pWatched, pEvent);
}

std::vector<QString> CHistDlg::GetCountLabels() const {
  // E.g. a largest count of 2 gives 0.0, 0.2, … 2.0; with no cases every label is 0.0.
  const float fLabelStep = static_cast<float>(m_nLargest) / kGridLines;
  std::vector<QString> labels;
  for (int k = 0; k <= kGridLines; ++k) {
    labels.push_back(ToQString(FormatFixed(static_cast<float>(k) * fLabelStep, 1)));
  }
  return labels;
}

int CHistDlg::CountTop(int nCount, int nPlotHeight) const {
  // Every top lies on the axis while no bin holds a case.
  if (m_nLargest <= 0) {
    return 0;
  }
  // floor rounds partial pixels away from the axis: 1 of 3 on a 100-pixel plot gives floor(-33.3),
  // which is -34.
  return TruncateToPixels(std::floor(-static_cast<double>(nCount) * nPlotHeight / m_nLargest));
}

void CHistDlg::Draw(QPainter& dc, int nWidth, int nHeight) {
  const CHistInfo& s = *m_pInfo;
  dc.save();
  dc.setPen(s.m_penAxis);
  dc.setBrush(s.m_brBackground);
  // The background and the frame's black border, in the axis pen.
  DrawRectangle(dc, CRect(0, 0, nWidth, nHeight));
  dc.setBackgroundMode(Qt::TransparentMode);
  // The y axis moves right, and the plot narrows on both sides, where a count
  // label is too wide for the margin.
  dc.setFont(s.m_fontLabel);
  const std::vector<QString> yLabels = GetCountLabels();
  int nWidestY = 0;
  for (const QString& label : yLabels) {
    nWidestY = std::max(nWidestY, GetTextExtent(dc, label).cx);
  }
  // When the widest label needs more than the configured margin, the margin becomes border +
  // widest label + gap.
  const int nLeftMargin = std::max(s.m_nLeftMargin, kBorder + nWidestY + s.m_nYLabelGap);
  // Logical (0, 0) is where the axes meet; counts rise to negative y.
  dc.translate(nLeftMargin, nHeight - s.m_nBottomMargin);
  // Symmetric: the right margin widens with the left one, and m_nPlotOffset is given back on each
  // side.
  const int nPlotWidth = nWidth + 2 * s.m_nPlotOffset - 2 * nLeftMargin;
  const int nPlotHeight = nHeight - 3 * s.m_nBottomMargin;
  // Inside the frame's border.
  const int nLeft = kBorder - nLeftMargin;
  const int nRight = nWidth - kBorder - nLeftMargin;
  dc.setFont(s.m_fontTitle);
  const QString title = ToQString(GetTitle());
  // The title's top sits 40 pixels above the plot's top line.
  const int nTitleTop = -nPlotHeight - 40;
  DrawTextInRect(
      dc, CRect(nLeft + kTitleLeft, nTitleTop, nRight, nTitleTop + GetTextExtent(dc, title).cy),
      title, TextFormat::SingleLine | TextFormat::EndEllipsis | TextFormat::NoClip);
  // Too small a frame shows only the title.
  if (nPlotWidth <= s.m_nPlotOffset || nPlotHeight <= 0) {
    dc.restore();
    return;
  }

  dc.setFont(s.m_fontLabel);
  const float fStep = static_cast<float>(nPlotHeight) / kGridLines;
  for (int k = 0; k <= kGridLines; ++k) {
    // Truncation can leave the top line a pixel short of -nPlotHeight.
    const int y = -static_cast<int>(static_cast<float>(k) * fStep);
    dc.setPen(s.m_penGrid);
    DrawLine(dc, CPoint(-kTickLength, y), CPoint(nPlotWidth, y));
    dc.setPen(s.m_penAxis);
    const QString& label = yLabels[static_cast<size_t>(k)];
    const CSize extent = GetTextExtent(dc, label);
    // Right-aligned to the gap left of the axis and centred on its line by half the font height.
    DrawTextAt(dc, CPoint(-s.m_nYLabelGap - extent.cx, y - s.m_nLabelFontHeight / 2), label);
  }

  if (m_nBins > 0) {
    // Bins share the width after the offset: e.g. 300 pixels less an offset of 20, over 10 bins,
    // gives 28 per bin.
    const double dBinWidth = static_cast<float>(nPlotWidth - s.m_nPlotOffset) / m_nBins;
    const std::vector<int> classes = m_listClasses->GetSelectedRows();
    if (m_btnBar->isChecked()) {
      DrawBars(dc, classes, nPlotHeight, dBinWidth,
               std::min(nPlotWidth / m_nBins / 3, kMaxHalfBar));
    } else {
      DrawLines(dc, classes, nPlotHeight, dBinWidth);
    }
  }
  // The axes come after the bars and lines, so these never cover them.
  dc.setPen(s.m_penAxis);
  DrawLine(dc, CPoint(0, 0), CPoint(nPlotWidth, 0));
  if (m_nBins > 0) {
    DrawXLabels(dc, nPlotWidth, nPlotHeight,
                static_cast<float>(nPlotWidth - s.m_nPlotOffset) / m_nBins, nLeft, nRight);
  }
  dc.setPen(s.m_penAxis);
  DrawLine(dc, CPoint(0, 0), CPoint(0, -nPlotHeight));
  dc.restore();
}

void CHistDlg::DrawBars(QPainter& dc, const std::vector<int>& classes, int nPlotHeight,
                        double dBinWidth, int nHalfBar) {
  // The centre of bin 0; bin k's centre lies k bin widths further right.
  const int x0 = static_cast<int>(dBinWidth / 2 + m_pInfo->m_nPlotOffset);
  dc.setPen(m_pInfo->m_penAxis);
  for (const int c : classes) {
    dc.setBrush(m_pInfo->GetClassBrush(c));
    for (int k = 0; k < m_nBins; ++k) {
      const int y = CountTop(GetCount(c, k), nPlotHeight);
      const int x = TruncateToPixels(x0 + k * dBinWidth);
      // Each bar runs from its count's top down to 1, so a zero count leaves a flat bar on the
      // axis.
      DrawRectangle(dc, CRect(x - nHalfBar, y, x + nHalfBar, 1));
    }
  }
}

void CHistDlg::DrawLines(QPainter& dc, const std::vector<int>& classes, int nPlotHeight,
                         double dBinWidth) {
  const int x0 = static_cast<int>(dBinWidth / 2 + m_pInfo->m_nPlotOffset);
  for (const int c : classes) {
    dc.setPen(m_pInfo->GetClassPen(c));
    // Starts on the axis at bin 0's left edge and climbs to each bin's centre in turn.
    CPoint ptCurrent(TruncateToPixels(x0 - dBinWidth / 2), 0);
    for (int k = 0; k < m_nBins; ++k) {
      const CPoint ptNext(TruncateToPixels(x0 + k * dBinWidth),
                          CountTop(GetCount(c, k), nPlotHeight));
      // Along the axis the line only moves on.
      if (ptCurrent.y != 0 || ptNext.y != 0) {
        DrawLine(dc, ptCurrent, ptNext);
      }
      ptCurrent = ptNext;
    }
    // Closes the line on the axis at the last bin's right edge, drawn even when it runs along the
    // axis.
    DrawLine(dc, ptCurrent, CPoint(TruncateToPixels(x0 + m_nBins * dBinWidth - dBinWidth / 2), 0));
  }
}

void CHistDlg::DrawXLabels(QPainter& dc, int nPlotWidth, int nPlotHeight, double dBinWidth,
                           int nLeft, int nRight) {
  const int nOffset = m_pInfo->m_nPlotOffset;
  const bool bContinuous = m_pParser->isContinuous(m_nComputedAtt);
  // A discrete attribute's label 0 names its unknown value and isn't drawn.
  const int nFirst = bContinuous ? 0 : 1;
  int nWidest = 0;
  for (int q = nFirst; q <= m_nBins; ++q) {
    nWidest = std::max(nWidest, GetTextExtent(dc, ToQString(m_labels[static_cast<size_t>(q)])).cx);
  }
  // Only every K-th label, so that not even the widest run into each other.
  const int nSpacing = static_cast<int>(std::ceil(nWidest * (m_nBins * 1.5) / nPlotWidth));
  for (int q = nFirst; q <= m_nBins; ++q) {
    const double dX =
        bContinuous ? q * dBinWidth + nOffset : (q - 1) * dBinWidth + nOffset + dBinWidth / 2;
    const int x = TruncateToPixels(dX);
    dc.setPen(m_pInfo->m_penTick);
    // Every position gets its tick, labelled or not.
    DrawLine(dc, CPoint(x, -kTickLength), CPoint(x, kTickLength));
    if (nSpacing != 0 && q % nSpacing != 0) {
      continue;
    }
    if (m_btnLine->isChecked()) {
      // Line graphs also get a vertical grid line at each labelled position.
      DrawLine(dc, CPoint(x, -1), CPoint(x, -nPlotHeight));
    }
    dc.setPen(m_pInfo->m_penAxis);
    // A label that would pass the frame's edge slides inside it; one wider
    // than the frame ends in an ellipsis.
    const QString label = dc.fontMetrics().elidedText(ToQString(m_labels[static_cast<size_t>(q)]),
                                                      Qt::ElideRight, nRight - nLeft);
    const int nWidth = GetTextExtent(dc, label).cx;
    // The max keeps the clamp's bounds in order; a label whose centring would start it left of
    // nLeft starts at nLeft.
    const int nLabelLeft = std::clamp(x - nWidth / 2, nLeft, std::max(nLeft, nRight - nWidth));
    DrawTextAt(dc, CPoint(nLabelLeft, m_pInfo->m_nXLabelGap), label);
  }
}

}  // namespace tallyra
