#pragma once

#include "resources/MenuTemplate.h"

#include <functional>

class QAction;
class QMenu;
class QWidget;

// Turns a pop-up of a menu template into a QMenu that shows a window's own actions: the template
// gives the layout and the texts, the window the action behind each command number.
class MenuBuilder
{
public:
    // The window's action for a command number of the template; nullptr leaves the item out.
    using ActionFor = std::function<QAction*(int command)>;

    // The first pop-up of menu templateId; nullptr for an unknown number. The caller owns the menu,
    // the window its actions.
    static QMenu* build(int templateId, const ActionFor& actionFor, QWidget* parent = nullptr);
    // Adds the items of popup to menu. Each action placed takes the item's text, and an item shown
    // checked makes its action checkable and checked.
    static void fill(QMenu* menu, const MenuItemTemplate& popup, const ActionFor& actionFor);

    // The menu, or the sub-menu of it, that shows action; nullptr when none does.
    static QMenu* menuOf(QMenu* menu, const QAction* action);
};
