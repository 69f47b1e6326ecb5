/*
 * Turns the first pop-up of a menu template into a tree of QMenus, with fill calling itself for
 * nested pop-ups. The template gives order, texts and check marks, while the actions come from the
 * caller's callback. menuOf later searches the finished tree.
 */
#include "ui/MenuBuilder.h"

#include <QMenu>

QMenu* MenuBuilder::build(int templateId, const ActionFor& actionFor, QWidget* parent)
{
    const MenuTemplate* menu = findMenuTemplate(templateId);
    if (!menu || menu->popups.empty()) {
        return nullptr;
    }
    auto* result = new QMenu(QString::fromUtf8(menu->popups.front().text.c_str()), parent);
    fill(result, menu->popups.front(), actionFor);
    return result;
}

void MenuBuilder::fill(QMenu* menu, const MenuItemTemplate& popup, const ActionFor& actionFor)
{
    for (const MenuItemTemplate& item : popup.children) {
        const QString text = QString::fromUtf8(item.text.c_str());
        if (item.isSeparator()) {
            menu->addSeparator();
        } else if (item.isPopup()) {
            // The sub-menu is a child of menu and is deleted with it.
            fill(menu->addMenu(text), item, actionFor);
        } else if (QAction* action = actionFor(item.id)) {
            // This changes the window's own action, so the text shows wherever else that action is
            // used. An unchecked item leaves the action's check state alone.
            action->setText(text);
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            menu->addAction(action);
        }
    }
}

QMenu* MenuBuilder::menuOf(QMenu* menu, const QAction* action)
{
    for (QAction* item : menu->actions()) {
        if (item == action) {
            return menu;
        }
        // Searches depth first, so the result is the menu that directly holds the action, not the
        // root.
        if (item->menu()) {
            if (QMenu* found = menuOf(item->menu(), action)) {
                return found;
            }
        }
    }
    return nullptr;
}
