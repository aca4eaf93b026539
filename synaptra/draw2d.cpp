/*
 * Draws a network as three columns of ellipses (inputs, hidden nodes and outputs), one pitch
 * apart, with vertical scrolling. In overview mode, hovering a node highlights it and starts a
 * timer-driven pulse drawn into a transparent overlay image laid over the picture. Double-clicking
 * a node switches to focus mode, which draws that node's links coloured by weight, with optional
 * weight and name labels; a right click goes back. SetData and SetSize fix the content height that
 * Create uses for the scroll range. Invalidate clears the overlay, and scrolling shifts it.
 */
#include "synaptra/draw2d.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "core/models/nndata.h"
#include "core/platform/numbers.h"
#include "gui/platform/calls.h"
#include "gui/platform/drawing.h"
#include "gui/platform/drawtools.h"
#include "gui/platform/qtgeometry.h"
#include "gui/platform/qttext.h"
#include "synaptra/linkshapes.h"
#include "synaptra/nodewalk.h"
#include "synaptra/weightcolor.h"

namespace synaptra {

namespace {

// Left edges of the input, hidden and output columns.
constexpr int kInputX = 90;
constexpr int kHiddenX = 310;
constexpr int kOutputX = 530;
constexpr int kNodeSize = 20;
constexpr int kTop = 20;        // of the first node's box
constexpr int kBandOffset = 8;  // from a box's top to its link band
constexpr int kContentMargin = 60;
constexpr int kShadowOffset = 4;
// Delay between animation steps, in milliseconds; each step schedules the next.
constexpr int kTickMs = 10;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kShadow = RGB(200, 200, 200);
constexpr COLORREF kNodeColor = RGB(234, 128, 232);
constexpr COLORREF kHighlight = RGB(131, 216, 231);

constexpr char kLabelFace[] = "Tahoma";
constexpr int kLabelWeight = 500;
constexpr int kWeightFontHeight = 16;
constexpr int kMinWeightFontHeight = 10;  // smaller, a long weight ends in an ellipsis
constexpr int kNameFontHeight = 12;

// Any layer other than input or hidden is placed in the output column.
int ColumnX(int nLayer) {
  switch (nLayer) {
    case CDraw2D::layerInput:
      return kInputX;
    case CDraw2D::layerHidden:
      return kHiddenX;
    default:
      return kOutputX;
  }
}

// The top of box i (0-based) of a column, and of the link band of a 1-based
// node n.
int BoxTop(int i) {
  // Boxes are one pitch apart, starting at kTop; box 0 starts at 20.
  return kPitch * i + kTop;
}
int BandTop(int n) {
  // n is 1-based, so node 1 uses box 0 and its band starts 8 below that box's top.
  return BoxTop(n - 1) + kBandOffset;
}

// Whether the pixel lies in the ellipse that the box bounds (pixel centres
// measured against the box's centre and half sizes).
bool InEllipse(const CRect& box, CPoint point) {
  // Coordinates are scaled to -1..1 across the box, using pixel centres. For a box from 90 to 110,
  // pixel 90 gives (180 + 1 - 200) / 20 = -0.95, so it lies inside horizontally.
  const double dx = (2.0 * point.x + 1 - box.left - box.right) / box.Width();
  const double dy = (2.0 * point.y + 1 - box.top - box.bottom) / box.Height();
  return dx * dx + dy * dy <= 1.0;
}

// A label's rectangle from y to y + cy, grown evenly to the font's line
// height where that is taller, so a stand-in face with deeper descents keeps
// its underscores; the label stays centred where it was.
CRect LabelRect(int x, int y, int cx, int cy, const QFont& font) {
  CRect rect(x, y, x + cx, y + cy);
  // With cy 12 and a line height of 15, nGrow is 3, so each end grows by (3 + 1) / 2 = 2 and the
  // rectangle becomes 16 high.
  const int nGrow = QFontMetrics(font).height() - cy;
  if (nGrow > 0) {
    rect.InflateRect(0, (nGrow + 1) / 2);
  }
  return rect;
}

QString WeightText(double dWeight) {
  // Weights are shown with nine decimals.
  return QString::fromStdString(FormatFixed(dWeight, 9));
}

}  // namespace

CDraw2D::CDraw2D()
    : m_weightFont(MakeFont(kLabelFace, kWeightFontHeight, kLabelWeight)),
      m_nameFont(MakeFont(kLabelFace, kNameFontHeight, kLabelWeight)) {
  // Move events then arrive with no button held, which is what hover detection needs.
  setMouseTracking(true);
}

void CDraw2D::SetSize(int, int cy) {
  // Only the page height is kept; the width argument is ignored.
  m_nPageHeight = cy;
  UpdateContentHeight();
}

void CDraw2D::SetData(const CNNData* pNetwork) {
  m_pNetwork = pNetwork;
  // Only the input and output counts are copied. The network itself is kept by pointer and read on
  // every paint, so it has to outlive the drawing.
  m_nInputs = pNetwork->m_nInputs;
  m_nOutputs = pNetwork->m_nOutputs;
  UpdateContentHeight();
}

void CDraw2D::UpdateContentHeight() {
  // Room for the longer of the columns: the outputs may outnumber the rest.
  const int nRows = std::max(m_nInputs, m_nOutputs);
  // The content is never shorter than the page: rows times the pitch plus 60, or the page height
  // when that is taller.
  m_nContentHeight = std::max(m_nPageHeight, kPitch * nRows + kContentMargin);
}

void CDraw2D::Create(const CRect& rect, QWidget* pParent, int nID) {
  // A scroll bar is asked for only when the content is taller than the page.
  const bool bScrolls = m_nContentHeight > m_nPageHeight;
  CreateChart(rect, pParent, nID, false, bScrolls);
  SetScrollInfo(Qt::Vertical, {0, m_nContentHeight, m_nPageHeight, m_nScrollY});
  Invalidate();
}

void CDraw2D::DestroyWindow() {
  // The timer is stopped first, so no later step draws into the hidden window.
  StopAnimation();
  hide();
  Invalidate();
}

void CDraw2D::SetOverview() {
  m_nMode = modeOverview;
  Invalidate();
}

void CDraw2D::Invalidate() {
  // Any highlight or pulse is wiped, so the next paint shows the picture without it.
  if (m_bOverlayDrawn) {
    m_overlay.fill(Qt::transparent);
    m_bOverlayDrawn = false;
  }
  update();
}

void CDraw2D::StopAnimation() {
  m_bAnimating = false;
  m_timer.stop();
}

int CDraw2D::NodeCount(int nLayer) const {
  // The hidden column has as many nodes as there are inputs.
  return nLayer == layerOutput ? m_nOutputs : m_nInputs;
}

CRect CDraw2D::NodeBox(int nLayer, int nIndex) {
  const int x = ColumnX(nLayer);
  const int y = BoxTop(nIndex);
  return CRect(x, y, x + kNodeSize, y + kNodeSize);
}

std::optional<CDraw2D::Node> CDraw2D::HitTest(CPoint point) const {
  // Boxes never overlap: only the one box under the point can hold it.
  const int y = point.y + m_nScrollY;
  if (y < kTop) {
    return std::nullopt;
  }
  const int nIndex = (y - kTop) / kPitch;
  for (const int nLayer : {layerInput, layerHidden, layerOutput}) {
    if (nIndex >= NodeCount(nLayer)) {
      continue;
    }
    CRect box = NodeBox(nLayer, nIndex);
    box.OffsetRect(0, -m_nScrollY);
    // The box test rejects points in another row; the ellipse test then rejects the box's corners.
    if (box.PtInRect(point) && InEllipse(box, point)) {
      // Returned node numbers are 1-based.
      return Node{nLayer, nIndex + 1};
    }
  }
  return std::nullopt;
}

CDraw2D::Rows CDraw2D::VisibleRows(int nCount) const {
  // Row i draws from y 40 i + 10 (labels) to 40 i + 40 (its box).
  const int nHeight = GetClientRect().Height();
  return {std::clamp(m_nScrollY / kPitch - 1, 0, nCount),
          std::clamp((m_nScrollY + nHeight) / kPitch + 1, 0, nCount)};
}

void CDraw2D::Tell() {
  // Sent on every mouse move, over a node or not, so the parent can read the hover state.
  SendCall(parentWidget(), "OnNetNodeHover");
}

// Painting.

void CDraw2D::OnDraw(QPainter& dc, const CRect&) {
  // The labels fill no background.
  dc.setBackgroundMode(Qt::TransparentMode);
  if (m_pNetwork != nullptr) {
    dc.save();
    // Painting in content coordinates, so the drawing code never deals with the scroll offset.
    dc.translate(0, -m_nScrollY);
    if (m_nMode == modeFocus) {
      DrawFocus(dc);
    } else {
      DrawNodes(dc);
    }
    dc.restore();
  }
  if (m_bOverlayDrawn) {
    // The overlay is drawn last, in client coordinates, over the picture.
    dc.drawImage(0, 0, m_overlay);
  }
}

void CDraw2D::DrawNodes(QPainter& dc) const {
  dc.setPen(MakePen(kBlack));
  const Rows inner = VisibleRows(m_nInputs);
  const Rows outer = VisibleRows(m_nOutputs);
  // Input and hidden boxes use the inputs' visible rows; output boxes use the outputs' visible
  // rows.
  const auto drawColumns = [&](int nOffset) {
    for (int i = inner.nFirst; i < inner.nLast; ++i) {
      for (const int nLayer : {layerInput, layerHidden}) {
        CRect box = NodeBox(nLayer, i);
        box.OffsetRect(nOffset, 0);
        DrawEllipse(dc, box);
      }
    }
    for (int i = outer.nFirst; i < outer.nLast; ++i) {
      CRect box = NodeBox(layerOutput, i);
      box.OffsetRect(nOffset, 0);
      DrawEllipse(dc, box);
    }
  };
  dc.setBrush(MakeBrush(kShadow));
  // The grey shadow is drawn first, 4 pixels to the right, so the nodes drawn next cover most of
  // it.
  drawColumns(kShadowOffset);
  dc.setBrush(MakeBrush(kNodeColor));
  drawColumns(0);
}

void CDraw2D::DrawFocus(QPainter& dc) const {
  dc.setPen(MakePen(kBlack));
  const int n = m_node.nNode;
  switch (m_node.nLayer) {
    case layerInput:
      DrawInputFocus(dc, n);
      break;
    case layerHidden:
      DrawHiddenFocus(dc, n);
      break;
    case layerOutput:
      DrawOutputFocus(dc, n);
      break;
    default:
      break;
  }
  // Nodes come after the links so they sit on top of them; labels come last, on top of both.
  DrawNodes(dc);
  if (m_bWeights) {
    DrawWeightLabels(dc);
  }
  if (m_bNames) {
    DrawNameLabels(dc);
  }
}

void CDraw2D::DrawLink(QPainter& dc, std::span<const CPoint> points, double dWeight) const {
  // A link shows only where it crosses the client area.
  const auto [pLow, pHigh] = std::minmax_element(points.begin(), points.end(),
                                                 [](CPoint a, CPoint b) { return a.y < b.y; });
  const int nTop = m_nScrollY;
  const int nBottom = m_nScrollY + GetClientRect().Height();
  // Compared in content coordinates, because the painter is already translated by the scroll
  // offset.
  if (pHigh->y < nTop || pLow->y >= nBottom) {
    return;
  }
  dc.setBrush(MakeBrush(WeightColor(dWeight)));
  DrawPolygon(dc, points);
}

void CDraw2D::DrawInputFocus(QPainter& dc, int n) const {
  // W1 is indexed by input, then hidden node, so row n-1 holds input n's weights to each hidden
  // node.
  const auto& w1 = m_pNetwork->m_ppdW1[n - 1];
  const int t = BoxTop(n - 1);
  for (int j = 1; j <= m_nInputs; ++j) {
    // The last argument tells whether the other end lies above the focused node's row.
    DrawLink(dc, ArrowLink(110, t, BoxTop(j - 1), j < n), w1[j - 1]);
  }
  // Drawn after the links and before the bar and bus, so it covers the links just where the bar
  // and bus then go.
  FillSolidRect(dc, CRect(110, kTop, 200, LinksBottom()), kWhite);
  DrawInputBar(dc, BandTop(n));
  DrawBus(dc, 198, kBusTop, kPitch * m_nInputs - 7);
}

void CDraw2D::DrawHiddenFocus(QPainter& dc, int n) const {
  const int t = BoxTop(n - 1);
  for (int i = 1; i <= m_nInputs; ++i) {
    // Each input i's weight into hidden node n is W1[i-1][n-1].
    DrawLink(dc, FanInLink(110, 200, BoxTop(i - 1), t, i < n), m_pNetwork->m_ppdW1[i - 1][n - 1]);
  }
  const auto& w2 = m_pNetwork->m_ppdW2[n - 1];
  for (int k = 1; k <= m_nOutputs; ++k) {
    // W2 is indexed by hidden node, then output.
    DrawLink(dc, ArrowLink(330, t, BoxTop(k - 1), k < n), w2[k - 1]);
  }
  FillSolidRect(dc, CRect(200, kTop, 330, LinksBottom()), kWhite);
  FillSolidRect(dc, CRect(330, kTop, 420, LinksBottom()), kWhite);
  DrawBus(dc, 200, kBusTop, kPitch * m_nInputs - 7);
  DrawBar(dc, 204, 330, BandTop(n));
  DrawBar(dc, 330, 423, BandTop(n));
  DrawBus(dc, 418, kBusTop, kPitch * m_nOutputs - 7);
}

void CDraw2D::DrawOutputFocus(QPainter& dc, int n) const {
  const int t = BoxTop(n - 1);
  for (int j = 1; j <= m_nInputs; ++j) {
    // Links come from the hidden column, counted with m_nInputs because that column has as many
    // nodes as inputs.
    DrawLink(dc, FanInLink(330, 440, BoxTop(j - 1), t, j < n), m_pNetwork->m_ppdW2[j - 1][n - 1]);
  }
  FillSolidRect(dc, CRect(440, kTop, 532, LinksBottom()), kWhite);
  DrawBus(dc, 440, kBusTop, kPitch * m_nInputs - 7);
  DrawBar(dc, 440, 530, BandTop(n));
}

int CDraw2D::LinksBottom() const {
  // The white covers hide the links' slanted parts down to the longer column.
  return kPitch * std::max(m_nInputs, m_nOutputs);
}

void CDraw2D::DrawWeightLabels(QPainter& dc) const {
  // Each weight on the row of the link's other end, in its rectangle less the
  // bus that crosses it. Where the widest weight is too wide for that, all
  // take a smaller font, so that no sign or digit hides behind a bus.
  struct Label {
    int nRow;
    CRect rect;
    QString text;
  };
  std::vector<Label> labels;
  const int n = m_node.nNode;
  const auto add = [&](int xLeft, int xRight, int nRow, double dWeight) {
    // Each label lies 10 below its row's pitch line and is 15 high before LabelRect grows it to
    // the font.
    labels.push_back({nRow, LabelRect(xLeft, kPitch * nRow + 10, xRight - xLeft, 15, m_weightFont),
                      WeightText(dWeight)});
  };
  const auto& w1 = m_pNetwork->m_ppdW1;
  const auto& w2 = m_pNetwork->m_ppdW2;
  switch (m_node.nLayer) {
    case layerInput:
      for (int j = 0; j < m_nInputs; ++j) {
        add(203, 300, j, w1[n - 1][j]);  // right of the bus at 198 to 202
      }
      break;
    case layerHidden:
      for (int j = 0; j < m_nInputs; ++j) {
        add(110, 200, j, w1[j][n - 1]);  // left of the bus at 200 to 204
      }
      for (int k = 0; k < m_nOutputs; ++k) {
        add(423, 520, k, w2[n - 1][k]);  // right of the bus at 418 to 422
      }
      break;
    case layerOutput:
      for (int j = 0; j < m_nInputs; ++j) {
        add(340, 440, j, w2[j][n - 1]);
      }
      break;
    default:
      break;
  }
  QFont font = m_weightFont;
  // Heights are tried from 16 down to 10, and the first one at which every label fits is kept. If
  // none fits, the loop ends with the height-10 font.
  for (int nHeight = kWeightFontHeight; nHeight >= kMinWeightFontHeight; --nHeight) {
    font = MakeFont(kLabelFace, nHeight, kLabelWeight);
    const QFontMetrics metrics(font);
    // With no labels, all_of is true, so the first height is kept.
    if (std::all_of(labels.begin(), labels.end(), [&](const Label& label) {
          return metrics.horizontalAdvance(label.text) <= label.rect.Width();
        })) {
      break;
    }
  }
  // Every label is measured but only rows in view are drawn, so the font does not change as the
  // view scrolls.
  const Rows visible = VisibleRows(std::max(m_nInputs, m_nOutputs));
  for (const Label& label : labels) {
    if (label.nRow >= visible.nFirst && label.nRow < visible.nLast) {
      DrawChartLabel(dc, label.rect, label.text, font, kBlack);
    }
  }
}

void CDraw2D::DrawNameLabels(QPainter& dc) const {
  const auto label = [&](int x, int y, const std::string& strText) {
    DrawChartLabel(dc, LabelRect(x, y, 70, 12, m_nameFont), ToQString(strText), m_nameFont, kBlack);
  };
  const int nLayer = m_node.nLayer;
  if (nLayer == layerInput || nLayer == layerHidden) {
    const Rows rows = VisibleRows(m_nInputs);
    int c = 0;
    // c counts input nodes across attributes; the loop stops once c reaches the last visible row.
    for (int a = 0; a <= m_pNetwork->m_nLastAtt && c < rows.nLast; ++a) {
      const int nNodes = NodesOfAttribute(*m_pNetwork, a);
      // An attribute with several nodes gets one per value, v from 1. Each such node is labelled
      // with the attribute name and, beneath it, ": value".
      for (int v = 1; v <= nNodes; ++v, ++c) {
        if (c < rows.nFirst) {
          continue;
        }
        label(15, kPitch * c + 10, AttributeName(*m_pNetwork, a));
        if (nNodes > 1) {
          label(15, kPitch * c + 25, ": " + ValueName(*m_pNetwork, a, v));
        }
      }
    }
  }
  if (nLayer == layerHidden || nLayer == layerOutput) {
    // Class names are indexed from 0 to m_nLastClass, one per output row.
    const Rows rows = VisibleRows(m_pNetwork->m_nLastClass + 1);
    for (int m = rows.nFirst; m < rows.nLast; ++m) {
      label(565, kPitch * m + 10, ClassName(*m_pNetwork, m));
    }
  }
}

// The mouse.

void CDraw2D::mouseMoveEvent(QMouseEvent* pEvent) {
  const std::optional<Node> hit = HitTest(FromQPoint(pEvent->position().toPoint()));
  if (!hit) {
    m_nHoverState = hoverNone;
    unsetCursor();
    Tell();
    if (m_nMode == modeOverview) {
      StopAnimation();
      m_lastHovered = {};
      // Only an overlay that holds something is cleared, so moving over empty space does not
      // repaint on every event.
      if (m_bOverlayDrawn) {
        Invalidate();
      }
    }
    return;
  }
  setCursor(Qt::PointingHandCursor);
  m_nHoverState = hoverNode;
  // Compared before m_node changes. In focus mode, hovering another node makes it the focused one,
  // and only then does the view repaint.
  const bool bMoved = *hit != m_node;
  m_node = *hit;
  Tell();
  if (m_nMode == modeFocus) {
    if (bMoved) {
      Invalidate();
    }
  } else if (*hit != m_lastHovered) {
    StartAnimation(*hit);
  }
}

void CDraw2D::mouseDoubleClickEvent(QMouseEvent* pEvent) {
  if (m_nMode != modeOverview || pEvent->button() != Qt::LeftButton) {
    return;
  }
  const std::optional<Node> hit = HitTest(FromQPoint(pEvent->position().toPoint()));
  if (!hit) {
    return;
  }
  m_node = *hit;
  setCursor(Qt::PointingHandCursor);
  m_nMode = modeFocus;
  // Focus mode draws no pulse: the one running ends with its highlight.
  StopAnimation();
  m_lastHovered = {};
  Invalidate();
}

void CDraw2D::mousePressEvent(QMouseEvent* pEvent) {
  if (pEvent->button() == Qt::RightButton && m_nMode == modeFocus) {
    SetOverview();
  }
}

// The overlay and the hover animation.

void CDraw2D::BeginOverlay(QPainter& dc) {
  const CRect rcClient = GetClientRect();
  // The overlay always matches the client size. It is remade empty only when that size changes, so
  // otherwise new drawing adds to what is already there.
  if (m_overlay.width() != rcClient.Width() || m_overlay.height() != rcClient.Height()) {
    m_overlay = QImage(rcClient.Width(), rcClient.Height(), QImage::Format_ARGB32_Premultiplied);
    m_overlay.fill(Qt::transparent);
  }
  m_bOverlayDrawn = true;
  // The caller's painter now draws on the overlay in content coordinates, until it is ended or
  // destroyed.
  dc.begin(&m_overlay);
  dc.translate(0, -m_nScrollY);
  dc.setPen(MakePen(kBlack));
}

void CDraw2D::ShiftOverlay(int dy) {
  if (!m_bOverlayDrawn || dy == 0) {
    return;
  }
  QImage shifted(m_overlay.size(), m_overlay.format());
  shifted.fill(Qt::transparent);
  QPainter dc(&shifted);
  // Source composition copies transparency as well. The strip that is uncovered stays transparent;
  // scrolling down by 40 gives dy -40 and moves the overlay up.
  dc.setCompositionMode(QPainter::CompositionMode_Source);
  dc.drawImage(0, dy, m_overlay);
  dc.end();
  m_overlay = std::move(shifted);
}

void CDraw2D::Highlight(const Node& node) {
  QPainter dc;
  BeginOverlay(dc);
  dc.setBrush(MakeBrush(kHighlight));
  // nNode is 1-based, while box indices are 0-based.
  DrawEllipse(dc, NodeBox(node.nLayer, node.nNode - 1));
  update();
}

void CDraw2D::StartAnimation(const Node& node) {
  Highlight(node);
  const int y = BoxTop(node.nNode - 1);
  // The sweep counter is used only by hidden-node pulses, which add one mark per step from 110 up
  // to 200.
  m_nSweep = 110;
  m_bAnimating = true;
  m_lastHovered = node;
  // Input and hidden pulses start at their own column; an output pulse starts at 330.
  Animate(node.nLayer == layerOutput ? 330 : ColumnX(node.nLayer), y);
}

void CDraw2D::OnTimer() {
  // The timer is stopped on every step and restarted by Animate while steps remain, so each start
  // gives exactly one step.
  m_timer.stop();
  if (m_bAnimating) {
    Animate(m_nNextX, m_nNextY);
  }
}

void CDraw2D::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() == m_timer.timerId()) {
    OnTimer();
  } else {
    // Timers other than the animation's are passed to the base class.
    ChartWindow::timerEvent(pEvent);
  }
}

void CDraw2D::Animate(int a, int y) {
  QPainter dc;
  BeginOverlay(dc);
  int nLastStep = 0;
  switch (m_node.nLayer) {
    case layerInput:
      AnimateInput(dc, a, y);
      nLastStep = 290;
      break;
    case layerHidden:
      AnimateHidden(dc, a, y);
      nLastStep = 510;
      break;
    default:
      AnimateOutput(dc, a, y);
      nLastStep = 440;
      break;
  }
  dc.end();
  // The next step resumes at a + 1. The helpers may already have moved a on by 89 so that their
  // first phase takes a single step.
  m_nNextX = a + 1;
  m_nNextY = y;
  // For an output node, a runs from 330 to 441; the step at 441 is drawn but schedules no further
  // step.
  if (a <= nLastStep) {
    m_timer.start(kTickMs, Qt::PreciseTimer, this);
  }
  update();
}

void CDraw2D::AnimateInput(QPainter& dc, int& a, int y) const {
  const auto& w1 = m_pNetwork->m_ppdW1[m_node.nNode - 1];
  const Rows rows = VisibleRows(m_nInputs);
  // On the first step a is 90, so the bar and bus are drawn and a becomes 179. The next step
  // starts at 180 and pulses from 0.
  if (a <= 179) {
    DrawInputBar(dc, y + 8);
    DrawBusFrom(dc, 198, y + 8, kPitch * (m_nInputs - 1) + 33);
    a += 89;
  } else {
    DrawArrowPulse(dc, a - 180, 200, w1, rows.nFirst, rows.nLast);
  }
}

void CDraw2D::AnimateHidden(QPainter& dc, int& a, int y) {
  const int n = m_node.nNode;
  const Rows inputs = VisibleRows(m_nInputs);
  if (m_nSweep < 200) {
    for (int r = inputs.nFirst; r < inputs.nLast; ++r) {
      // Marks at the sweep position, one column further each step, coloured by each visible
      // input's weight into this hidden node. The sweep advances independently of a.
      DrawMark(dc, m_nSweep, r, PulseColor(m_pNetwork->m_ppdW1[r][n - 1]));
    }
    ++m_nSweep;
  } else {
    DrawBusFrom(dc, 200, y + 8, kPitch * (m_nInputs - 1) + 33);
    DrawBar(dc, 204, 310, y + 8);
  }
  const auto& w2 = m_pNetwork->m_ppdW2[n - 1];
  const Rows outputs = VisibleRows(m_nOutputs);
  // The first step starts at 310, draws the output-side bar and bus, and jumps a to 399. Later
  // steps pulse from 0.
  if (a < 400) {
    DrawBar(dc, 330, 423, y + 8);
    DrawBusFrom(dc, 418, y + 8, kPitch * (m_nOutputs - 1) + 33);
    a += 89;
  } else {
    DrawArrowPulse(dc, a - 400, 420, w2, outputs.nFirst, outputs.nLast);
  }
}

void CDraw2D::AnimateOutput(QPainter& dc, int& a, int y) const {
  const int n = m_node.nNode;
  // a itself is the marks' x. The bus and bar are drawn on the last step, at 441.
  if (a <= 440) {
    const Rows rows = VisibleRows(m_nInputs);
    for (int r = rows.nFirst; r < rows.nLast; ++r) {
      DrawMark(dc, a, r, PulseColor(m_pNetwork->m_ppdW2[r][n - 1]));
    }
  } else {
    DrawBusFrom(dc, 440, y + 8, kPitch * (m_nInputs - 1) + 33);
    DrawBar(dc, 440, 530, y + 8);
  }
}

// Scrolling.

void CDraw2D::OnVScroll(ScrollCode code, int nThumbPos) {
  const int nOldY = m_nScrollY;
  ScrollVertically(code, nThumbPos, m_nScrollY, m_nContentHeight, m_nPageHeight);
  // The overlay moves by the change in scroll position, so its drawing stays over the nodes it
  // marks.
  ShiftOverlay(nOldY - m_nScrollY);
}

}  // namespace synaptra
