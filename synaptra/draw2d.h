#pragma once

#include <QBasicTimer>
#include <QFont>
#include <QImage>
#include <optional>
#include <span>

#include "core/platform/colorref.h"
#include "core/platform/point.h"
#include "core/platform/rect.h"
#include "gui/platform/chartwindow.h"

class CNNData;
class QMouseEvent;
class QTimerEvent;

namespace synaptra {

// The network view: three columns of circles, the N input nodes at x 90, the
// N hidden nodes at x 310 and the O output nodes at x 530; node i (0-based) of
// a column sits in the box from y 40 i + 20 to 40 i + 40 of the content, which
// scrolls vertically.
//
// In overview mode the view draws the nodes only. Hovering a node highlights
// it and sends a pulse along its links, one step every 10 ms, green for a
// positive weight and red for the others. Highlight and pulse are drawn into
// an overlay above the painted nodes, which stays until the view is erased
// (Invalidate) and moves with the content when it scrolls. Double-clicking a
// node shows it in focus mode: its links as bands and arrows coloured by the
// size of their weights, with weight and name labels when they are on. The
// focus follows the mouse from node to node; the right button goes back to
// the overview.
//
// Whenever the mouse moves over a node or off the nodes, the view calls its
// parent's OnNetNodeHover, which reads GetHoverState, GetLayer and GetNode.
class CDraw2D : public ChartWindow {
  Q_OBJECT

 public:
  enum Layer { layerInput = 1, layerHidden = 2, layerOutput = 3 };
  enum HoverState { hoverNone = 1, hoverNode = 2 };
  enum Mode { modeOverview = 0, modeFocus = 1 };

  // A node: its layer and its 1-based number in the layer.
  struct Node {
    int nLayer = 0;
    int nNode = 0;

    bool operator==(const Node&) const = default;
  };

  CDraw2D();

  // The size of the content and of the page the view shows. Only the height
  // counts: the content never scrolls sideways.
  void SetSize(int cx, int cy);
  // The network to draw, which must outlive the view. Its weights must hold
  // its input and output counts.
  void SetData(const CNNData* pNetwork);
  // Makes the view a visible child of pParent at the rectangle, with a
  // vertical scroll bar when the content is taller than the page.
  void Create(const CRect& rect, QWidget* pParent, int nID);
  // Hides the view and ends its animation; Create shows it again.
  void DestroyWindow();

  bool IsShowingNames() const { return m_bNames; }
  void ShowNames(bool bShow) { m_bNames = bShow; }
  bool IsShowingWeights() const { return m_bWeights; }
  void ShowWeights(bool bShow) { m_bWeights = bShow; }
  // Back to overview mode, erased.
  void SetOverview();
  // Wipes the overlay and paints the view anew.
  void Invalidate();
  // Ends the hover animation and its timer.
  void StopAnimation();

  int GetHoverState() const { return m_nHoverState; }
  int GetLayer() const { return m_node.nLayer; }
  int GetNode() const { return m_node.nNode; }
  int GetMode() const { return m_nMode; }
  bool IsAnimating() const { return m_bAnimating; }
  bool IsTimerActive() const { return m_timer.isActive(); }
  int GetScrollY() const { return m_nScrollY; }
  int GetContentHeight() const { return m_nContentHeight; }
  // What was drawn outside painting, in client coordinates.
  const QImage& GetOverlay() const { return m_overlay; }

  // The node whose circle holds the point of the client area, if any.
  std::optional<Node> HitTest(CPoint point) const;
  // The box of node nIndex (0-based) of a layer, in content coordinates.
  static CRect NodeBox(int nLayer, int nIndex);

 public slots:
  // A tick of the animation timer: the next step of the animation.
  void OnTimer();

 protected:
  void OnDraw(QPainter& dc, const CRect& rcClient) override;
  void OnVScroll(ScrollCode code, int nThumbPos) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void mouseDoubleClickEvent(QMouseEvent* pEvent) override;
  void mousePressEvent(QMouseEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  // Rows first to last - 1 of a column of nCount nodes reach into the client
  // area.
  struct Rows {
    int nFirst;
    int nLast;
  };

  int NodeCount(int nLayer) const;
  Rows VisibleRows(int nCount) const;
  void UpdateContentHeight();
  void Tell();

  // Painting, in content coordinates.
  void DrawNodes(QPainter& dc) const;
  void DrawFocus(QPainter& dc) const;
  void DrawInputFocus(QPainter& dc, int n) const;
  void DrawHiddenFocus(QPainter& dc, int n) const;
  void DrawOutputFocus(QPainter& dc, int n) const;
  void DrawWeightLabels(QPainter& dc) const;
  void DrawNameLabels(QPainter& dc) const;
  void DrawLink(QPainter& dc, std::span<const CPoint> points, double dWeight) const;
  int LinksBottom() const;

  // Starts drawing on the overlay, in content coordinates.
  void BeginOverlay(QPainter& dc);
  void ShiftOverlay(int dy);
  void Highlight(const Node& node);
  void StartAnimation(const Node& node);
  void Animate(int a, int y);
  void AnimateInput(QPainter& dc, int& a, int y) const;
  void AnimateHidden(QPainter& dc, int& a, int y);
  void AnimateOutput(QPainter& dc, int& a, int y) const;

  const CNNData* m_pNetwork = nullptr;
  int m_nInputs = 0;
  int m_nOutputs = 0;
  int m_nContentHeight = 0;
  int m_nPageHeight = 0;
  int m_nScrollY = 0;
  bool m_bNames = false;
  bool m_bWeights = false;
  int m_nMode = modeOverview;
  int m_nHoverState = hoverNone;
  Node m_node;         // hovered or focused
  Node m_lastHovered;  // highlighted last; none after an erase ends the animation
  bool m_bAnimating = false;
  int m_nSweep = 0;  // x of a hidden node's incoming pulse
  int m_nNextX = 0;
  int m_nNextY = 0;
  QBasicTimer m_timer;
  QImage m_overlay;
  bool m_bOverlayDrawn = false;
  QFont m_weightFont;
  QFont m_nameFont;
};

}  // namespace synaptra
