#pragma once
// The items of a menu bar that run something, in menu order.
#include <QList>

class QAction;
class QMenuBar;

// Every item of the bar's menus and submenus that is not itself a menu or a
// separator.
QList<QAction*> LeafMenuItems(const QMenuBar& bar);
