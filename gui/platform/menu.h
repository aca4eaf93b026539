#pragma once

#include <QString>

class QAction;
class QMenu;
class QPoint;
class QWidget;

// Menus whose items carry command ids, as the programs' menu layouts give
// them. An item's objectName is its id ("552"), so a window finds its
// commands by id (findChild<QAction*>("552")).

// Appends an item with the command id and the text ("&" marks the mnemonic).
QAction* AppendMenuItem(QMenu* pMenu, int nID, const QString& text);
// The item with the command id in the menu or in a sub-menu of it; null when
// there is none.
QAction* FindMenuItem(const QMenu* pMenu, int nID);
// Sets or clears the item's check mark; an item without one shows none.
void CheckMenuItem(const QMenu* pMenu, int nID, bool bCheck);
// Enables the item, or greys it so that it cannot be chosen.
void EnableMenuItem(const QMenu* pMenu, int nID, bool bEnable);

// Pops the menu up at the screen point, centred on it horizontally, and
// returns at once; the commands chosen in it arrive as those of the menu bar.
void TrackPopupMenu(QMenu* pMenu, const QPoint& screenPoint);
