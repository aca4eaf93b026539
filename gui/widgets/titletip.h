#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "core/platform/rect.h"

class QFont;

// A title tip: the whole text of a cell too narrow for it, shown in a small
// bordered window on top of all others, in the tooltip colours, laid over the
// cell. The tip never takes the focus. While it shows it keeps the mouse:
// moving out of the cell, pressing a button or a key hides it and hands the
// event on to the window underneath (a key to the tip's parent).
class CTitleTip : public QWidget {
  Q_OBJECT

 public:
  CTitleTip();

  // Makes the tip's window, hidden, for cells of pParent (not owned).
  bool Create(QWidget* pParent);
  // Shows the text over the cell (pParent's client coordinates) when it is
  // wider than the cell less nOffset, the text's distance from the cell's
  // left edge. nMaxChars > 0 caps the tip's width at that many average
  // characters; the hover rectangle (by default the cell) is the area in
  // which the mouse keeps the tip open; the font that measures the text is
  // by default the parent's. The text is painted in 12-pixel Tahoma.
  // Nothing happens for an empty cell, while the tip shows, or while no
  // window of the program has the keyboard focus.
  void Show(const CRect& rcCell, const QString& text, int nOffset = 0, int nMaxChars = 0,
            const CRect* pHover = nullptr, const QFont* pFont = nullptr);
  // Releases the mouse and hides the tip.
  void Hide();

  // The area in which the mouse keeps the tip open, and the tip's text area,
  // in screen coordinates.
  const CRect& GetHoverRect() const { return m_rcHover; }
  const CRect& GetTitleRect() const { return m_rcTitle; }

 protected:
  bool event(QEvent* pEvent) override;
  void mouseMoveEvent(QMouseEvent* pEvent) override;
  void paintEvent(QPaintEvent* pEvent) override;

 private:
  // The window of the program under the screen point, the parent when that
  // is the tip; null for none.
  QWidget* TargetAt(const QPoint& screenPoint) const;
  // Hides the tip and posts the mouse event to the window under it.
  void PassOn(const QMouseEvent& event);

  QPointer<QWidget> m_pParentWnd;
  CRect m_rcHover;
  CRect m_rcTitle;
  QString m_strTitle;
};
