/*
 * Builds and runs the "NEURAL NETWORK" dialog: a menu bar, a black frame that holds the CDraw2D
 * network view, a four-field panel under it, and hidden, disabled controls that still take
 * commands. The constructor creates the menu before the controls, because the control layout
 * places itself below that menu bar. OnInitDialog creates the view, and every menu action, button
 * and check box reaches OnCommand with its ID. ShowView and HideView share m_nViewState, which
 * decides whether the view is rebuilt or its controls re-enabled. Hover reports from the view are
 * turned into panel texts by DescribeNode and written to the labels through DoDataExchange.
 */
#include "synaptra/nddlg.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <cmath>
#include <vector>

#include "core/models/nndata.h"
#include "gui/platform/dataexchange.h"
#include "gui/platform/dialogunits.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/ellipsislabel.h"
#include "gui/platform/qtgeometry.h"
#include "synaptra/nodewalk.h"

namespace synaptra {

namespace {

// The dialog's control and command IDs. OnCommand dispatches on them, and the tests look controls
// and actions up by these same numbers.
constexpr int kViewID = 101;
constexpr int kFrameID = 51022;
constexpr int kNodeID = 51025;
constexpr int kNameID = 51031;
constexpr int kValueID = 51032;
constexpr int kTypeID = 51035;
constexpr int k2DID = 51017;
constexpr int k3DID = 51018;
constexpr int kShowWeightID = 51027;
constexpr int kShowNameID = 51028;
constexpr int kCloseID = 5148;
constexpr int kNamesID = 5146;
constexpr int kWeightsID = 5147;
constexpr int kAboutID = 52774;
// Commands that reach the dialog without doing anything: file open and
// save, and a click on the view's frame.
constexpr int kFileOpenID = 57601;
constexpr int kFileSaveID = 57603;

constexpr char kFontFace[] = "MS Sans Serif";
constexpr int kFontHeight = -11;  // 8 points: a character height of 11 pixels

// The dialog's icon: a small network of three inputs, three hidden nodes and
// two outputs, every node of a column linked to every node of the next.
QIcon NetworkIcon() {
  // The node centres of each column, in pixmap coordinates. The x positions are 5, 16 and 27, and
  // the two-node column sits between the rows of the others.
  const std::vector<std::vector<QPointF>> columns = {
      {{5, 6}, {5, 16}, {5, 26}}, {{16, 6}, {16, 16}, {16, 26}}, {{27, 11}, {27, 21}}};
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter dc(&pixmap);
  dc.setRenderHint(QPainter::Antialiasing);
  dc.setPen(QPen(QColor(90, 90, 90), 1));
  // The links are drawn first, so the discs drawn after them cover the line ends at each centre.
  for (size_t c = 0; c + 1 < columns.size(); ++c) {
    for (const QPointF& from : columns[c]) {
      for (const QPointF& to : columns[c + 1]) {
        dc.drawLine(from, to);
      }
    }
  }
  dc.setPen(QPen(Qt::black, 1));
  dc.setBrush(ToQColor(RGB(234, 128, 232)));
  for (const auto& column : columns) {
    for (const QPointF& centre : column) {
      // A radius of 3.5 gives 7-pixel discs, so nodes 10 pixels apart in a column keep a gap
      // between them.
      dc.drawEllipse(centre, 3.5, 3.5);
    }
  }
  return QIcon(pixmap);
}

// The labels are plain text, so an attribute or class name that looks like markup shows its
// characters as they are.
template <typename Label = QLabel>
Label* AddText(QWidget* pParent, int nID, int x, int y, int cx, int cy, const char* pszText = "") {
  auto* pLabel = AddControl<Label>(pParent, nID, x, y, cx, cy, QString::fromUtf8(pszText));
  pLabel->setTextFormat(Qt::PlainText);
  pLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return pLabel;
}

// Widens the caption to its text, and moves the field's left edge clear of it,
// when the text is wider than the layout made room for (the dialog's face is
// not installed everywhere, and its stand-in is wider).
void FitCaption(QLabel* pCaption, QLabel* pField) {
  constexpr int kGap = 3;
  // The width is rounded up, so a fractional advance never leaves the last glyph a pixel short.
  const int nTextWidth = static_cast<int>(
      std::ceil(QFontMetricsF(pCaption->font()).horizontalAdvance(pCaption->text())));
  if (nTextWidth > pCaption->width()) {
    pCaption->resize(nTextWidth, pCaption->height());
  }
  // For example, a caption at x 3 whose text is 25 wide needs the field to start at 31 or further
  // right.
  const int nFieldLeft = pCaption->x() + nTextWidth + kGap;
  // The field only ever moves right. A layout that already leaves enough room is kept as it is.
  if (nFieldLeft <= pField->x()) {
    return;
  }
  QRect field = pField->geometry();
  // setLeft keeps the right edge in place, so the field narrows rather than sliding over its
  // neighbour.
  field.setLeft(nFieldLeft);
  pField->setGeometry(field);
}

template <typename T>
T* AddHidden(QWidget* pParent, int nID, const char* pszText) {
  // Hidden controls all get the same small box at the origin. They exist so that lookups by ID and
  // the command wiring below can find them.
  T* pControl = AddControl<T>(pParent, nID, 0, 0, 40, 14, QString::fromUtf8(pszText));
  pControl->hide();
  return pControl;
}

}  // namespace

CNDDlg::CNDDlg(QWidget* pParent) : CDialog(pParent) {
  setWindowTitle(QStringLiteral("NEURAL NETWORK"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  setFont(MakeFont(kFontFace, kFontHeight));
  setWindowIcon(NetworkIcon());
  // The menu comes first: CreateControls finds the menu bar with findChild to place the controls
  // below it.
  CreateMenu();
  CreateControls();
}

void CNDDlg::CreateMenu() {
  auto* pMenuBar = new QMenuBar(this);
  // A non-native bar is a child widget inside the dialog, with a height of its own that the layout
  // can measure.
  pMenuBar->setNativeMenuBar(false);
  const auto add = [this](QMenu* pMenu, int nID, const char* pszText) {
    QAction* pAction = pMenu->addAction(QString::fromUtf8(pszText));
    // The action's object name is its ID in decimal, which is how the tests find an action with
    // findChild.
    pAction->setObjectName(QString::number(nID));
    // OnCommand's result is dropped here. An action without a case in OnCommand, such as About,
    // does nothing when triggered.
    connect(pAction, &QAction::triggered, this, [this, nID] { OnCommand(nID); });
    // SetCheck reaches the action for a menu ID through this map.
    m_commands[nID] = pAction;
    return pAction;
  };
  add(pMenuBar->addMenu(QStringLiteral("&File")), kCloseID, "&Close");
  QMenu* pDisplay = pMenuBar->addMenu(QStringLiteral("&View"))->addMenu(QStringLiteral("&Display"));
  add(pDisplay, kNamesID, "&Name")->setCheckable(true);
  add(pDisplay, kWeightsID, "&Weight")->setCheckable(true);
  add(pMenuBar->addMenu(QStringLiteral("&Help")), kAboutID, "&About Neural...");
  // This gives the bar its size hint now, before FitBelowMenuBar reads its height.
  pMenuBar->adjustSize();
}

void CNDDlg::CreateControls() {
  // ShowView later creates the view one pixel inside this frame.
  m_wndFrame = AddBlackFrame(this, kFrameID, 2, 0, 440, 263);
  FitCaption(AddText(this, 51029, 3, 263, 22, 10, "Node:"),
             AddText(this, kNodeID, 24, 263, 70, 10));
  FitCaption(AddText(this, 0, 96, 263, 22, 8, "Type:"), AddText(this, kTypeID, 116, 263, 61, 11));
  // The names of attributes, values and classes end in an ellipsis where they
  // are too long for their fields.
  FitCaption(AddText(this, 51030, 181, 263, 22, 10, "Name:"),
             AddText<CEllipsisLabel>(this, kNameID, 204, 263, 92, 11));
  FitCaption(AddText(this, 0, 301, 263, 22, 8, "Value:"),
             AddText<CEllipsisLabel>(this, kValueID, 326, 263, 109, 11));

  m_btn2D = AddHidden<QPushButton>(this, k2DID, "2D");
  m_btn3D = AddHidden<QPushButton>(this, k3DID, "3D");
  // The 3D button stays hidden and disabled, but OnCommand still takes its ID.
  m_btn3D->setEnabled(false);
  m_chkWeight = AddHidden<QCheckBox>(this, kShowWeightID, "ShowWeight");
  m_chkName = AddHidden<QCheckBox>(this, kShowNameID, "ShowName");
  for (const auto& [nID, pszTitle] : {std::pair{51021, "Option"}, std::pair{51023, "Description"},
                                      std::pair{51111, "Visualization"}}) {
    AddHidden<QGroupBox>(this, nID, pszTitle)->setEnabled(false);
  }
  // autoDefault is off, so Enter in the dialog does not press either hidden button.
  for (QPushButton* pButton : {m_btn2D, m_btn3D}) {
    pButton->setAutoDefault(false);
    // The ID is read back from the control, so the lambda sends the same number AddControl gave
    // it.
    const int nID = GetControlId(pButton);
    connect(pButton, &QPushButton::clicked, this, [this, nID] { OnCommand(nID); });
  }
  for (QCheckBox* pCheck : {m_chkWeight, m_chkName}) {
    const int nID = GetControlId(pCheck);
    // clicked fires only on a click, not on setChecked. The box's own check state is never read:
    // each click flips the view's flag.
    connect(pCheck, &QCheckBox::clicked, this, [this, nID] { OnCommand(nID); });
  }

  // The controls sit below the menu bar, placed in dialog units from there.
  FitBelowMenuBar(this, findChild<QMenuBar*>(), 443, 274);
}

void CNDDlg::SetData(const CNNData* pNetwork) {
  // The pointer is only stored. ShowView hands it to the view, so it must be set before the dialog
  // is shown.
  m_pNetwork = pNetwork;
}

void CNDDlg::DoDataExchange(DataExchange& dx) {
  // The fields are bound by control ID. UpdateData(false) copies the four strings into the labels.
  ExchangeText(dx, kNodeID, m_strNode);
  ExchangeText(dx, kNameID, m_strName);
  ExchangeText(dx, kValueID, m_strValue);
  ExchangeText(dx, kTypeID, m_strType);
}

bool CNDDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The state is reset so that ShowView does not take its early return, and creates the view on
  // every showing.
  m_nViewState = viewNone;
  ShowView();
  return true;
}

void CNDDlg::done(int nResult) {
  // Every way of ending the dialog passes through here; the tests expect no timer left running
  // after either Close or Escape.
  m_wndDraw.StopAnimation();
  CDialog::done(nResult);
}

bool CNDDlg::OnCommand(int nID) {
  switch (nID) {
    case kCloseID:
      EndDialog(0);
      return true;
    case kNamesID:
      // Menu commands pass their own ID so the check mark follows the view. The hidden check boxes
      // pass none, which leaves the menu untouched.
      ToggleNames(kNamesID);
      return true;
    case kWeightsID:
      ToggleWeights(kWeightsID);
      return true;
    case kShowNameID:
      ToggleNames();
      return true;
    case kShowWeightID:
      ToggleWeights();
      return true;
    case k2DID:
      ShowView();
      return true;
    case k3DID:
      HideView();
      return true;
    // These count as handled (true) although they do nothing.
    case kFileOpenID:
    case kFileSaveID:
    case kFrameID:
      return true;
    default:
      return false;
  }
}

void CNDDlg::ShowView() {
  // The buttons' down state is set even when the view is already shown.
  m_btn2D->setDown(true);
  m_btn3D->setDown(false);
  if (m_nViewState == viewShown) {
    return;
  }
  // Coming back from the 3D state re-enables the label boxes and returns the view to overview
  // mode, for instance out of focus mode.
  if (m_nViewState == view3D) {
    m_chkWeight->setEnabled(true);
    m_chkName->setEnabled(true);
    m_wndDraw.SetOverview();
  }
  // The view's size is taken from the whole frame, while its window below is one pixel smaller on
  // each side.
  const CRect rcFrame = FromQRect(m_wndFrame->geometry());
  m_wndDraw.SetSize(rcFrame.Width(), rcFrame.Height());
  // With no network the view is still created, and hovering then leaves the panel empty.
  if (m_pNetwork != nullptr) {
    m_wndDraw.SetData(m_pNetwork);
  }
  // Inside the frame, whose black line is the view's border.
  CRect rcView = rcFrame;
  rcView.DeflateRect(1, 1);
  m_wndDraw.Create(rcView, this, kViewID);
  m_nViewState = viewShown;
}

void CNDDlg::HideView() {
  // The view's window is destroyed rather than hidden. The view3D state makes the next ShowView
  // re-enable the boxes and reset the mode.
  m_wndDraw.DestroyWindow();
  m_chkWeight->setEnabled(false);
  m_chkName->setEnabled(false);
  m_btn2D->setDown(false);
  m_btn3D->setDown(true);
  m_nViewState = view3D;
}

void CNDDlg::ToggleNames(int nMenuID) {
  // The view's flag is flipped and then read back, so the check mark shows the view's actual
  // state. With nMenuID 0, SetCheck finds no action and does nothing.
  m_wndDraw.ShowNames(!m_wndDraw.IsShowingNames());
  SetCheck(nMenuID, m_wndDraw.IsShowingNames());
  m_wndDraw.Invalidate();
}

void CNDDlg::ToggleWeights(int nMenuID) {
  m_wndDraw.ShowWeights(!m_wndDraw.IsShowingWeights());
  SetCheck(nMenuID, m_wndDraw.IsShowingWeights());
  m_wndDraw.Invalidate();
}

void CNDDlg::SetCheck(int nMenuID, bool bCheck) {
  // Any ID with no action in the map, 0 among them, is ignored.
  if (const auto it = m_commands.find(nMenuID); it != m_commands.end()) {
    it->second->setChecked(bCheck);
  }
}

void CNDDlg::OnNetNodeHover() {
  // The view's hover state decides between a node's texts and four empty fields. The layer and
  // node are those the view last reported.
  const NodeTexts texts =
      m_pNetwork == nullptr
          ? NodeTexts{}
          : DescribeNode(*m_pNetwork, m_wndDraw.GetHoverState() == CDraw2D::hoverNode,
                         m_wndDraw.GetLayer(), m_wndDraw.GetNode());
  m_strNode = texts.strNode;
  m_strName = texts.strName;
  m_strValue = texts.strValue;
  m_strType = texts.strType;
  // false writes the member strings into the labels.
  UpdateData(false);
}

}  // namespace synaptra
