/*
 * Walks a menu bar's menus and submenus depth first, keeping only the items that run something.
 */
#include "tests/support/menu_items.h"

#include <QMenu>
#include <QMenuBar>
#include <functional>

QList<QAction*> LeafMenuItems(const QMenuBar& bar)
{
    QList<QAction*> items;
    // Held in a std::function so that the lambda can call itself for nested menus.
    std::function<void(const QMenu&)> collect = [&](const QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->menu())
                collect(*action->menu());
            else if (!action->isSeparator())
                items << action;
        }
    };
    for (QAction* top : bar.actions())
        collect(*top->menu());
    return items;
}
