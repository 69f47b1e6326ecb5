#pragma once

#include "resources/MenuTemplate.h"

class QAction;
class QMenu;
class QWidget;

// Turns a pop-up of a menu template into a QMenu. Each command's action carries its number as
// data, and as object name, so the menu's code can find, retitle or remove it.
class CMenuBuilder
{
public:
    // The first pop-up of menu templateId; nullptr for an unknown number. The caller owns the menu.
    static QMenu* Build(int templateId, QWidget* parent = nullptr);
    static void Fill(QMenu* menu, const CMenuItemTemplate& popup);

    // Searches sub-menus too; nullptr when absent.
    static QAction* FindCommand(const QMenu* menu, int id);
    // The command's number, 0 for separators and sub-menus.
    static int CommandOf(const QAction* action);
};
