#include "ui/MenuBuilder.h"

#include <QMenu>

QMenu* CMenuBuilder::Build(int templateId, const ActionFor& actionFor, QWidget* parent)
{
    const CMenuTemplate* menu = FindMenuTemplate(templateId);
    if (!menu || menu->popups.empty()) {
        return nullptr;
    }
    auto* result = new QMenu(QString::fromUtf8(menu->popups.front().text.c_str()), parent);
    Fill(result, menu->popups.front(), actionFor);
    return result;
}

void CMenuBuilder::Fill(QMenu* menu, const CMenuItemTemplate& popup, const ActionFor& actionFor)
{
    for (const CMenuItemTemplate& item : popup.children) {
        const QString text = QString::fromUtf8(item.text.c_str());
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            Fill(menu->addMenu(text), item, actionFor);
        } else if (QAction* action = actionFor(item.id)) {
            action->setText(text);
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
            menu->addAction(action);
        }
    }
}

QMenu* CMenuBuilder::MenuOf(QMenu* menu, const QAction* action)
{
    for (QAction* item : menu->actions()) {
        if (item == action) {
            return menu;
        }
        if (item->menu()) {
            if (QMenu* found = MenuOf(item->menu(), action)) {
                return found;
            }
        }
    }
    return nullptr;
}
