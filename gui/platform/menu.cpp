/*
 * Keeps each item's command id in its objectName as a decimal string. FindMenuItem looks an id up
 * depth-first through sub-menus, and QObject::findChild can find it too. Checking and enabling go
 * through that lookup and do nothing for an id no item carries.
 */
#include "gui/platform/menu.h"

#include <QAction>
#include <QMenu>

QAction* AppendMenuItem(QMenu* pMenu, int nID, const QString& text) {
  QAction* pAction = pMenu->addAction(text);
  pAction->setObjectName(QString::number(nID));
  return pAction;
}

QAction* FindMenuItem(const QMenu* pMenu, int nID) {
  const QString name = QString::number(nID);
  for (QAction* pAction : pMenu->actions()) {
    if (pAction->objectName() == name) {
      return pAction;
    }
    // A sub-menu is searched before the items after it, so the first match in that order wins.
    if (const QMenu* pSubMenu = pAction->menu()) {
      if (QAction* pFound = FindMenuItem(pSubMenu, nID)) {
        return pFound;
      }
    }
  }
  return nullptr;
}

void CheckMenuItem(const QMenu* pMenu, int nID, bool bCheck) {
  if (QAction* pAction = FindMenuItem(pMenu, nID)) {
    // Only a checked item is checkable, so an unchecked one shows no empty box.
    pAction->setCheckable(bCheck);
    pAction->setChecked(bCheck);
  }
}

void EnableMenuItem(const QMenu* pMenu, int nID, bool bEnable) {
  if (QAction* pAction = FindMenuItem(pMenu, nID)) {
    pAction->setEnabled(bEnable);
  }
}

void TrackPopupMenu(QMenu* pMenu, const QPoint& screenPoint) {
  // A 120-pixel-wide menu asked for at (300, 200) gets its left edge at 240.
  pMenu->popup(QPoint(screenPoint.x() - pMenu->sizeHint().width() / 2, screenPoint.y()));
}
