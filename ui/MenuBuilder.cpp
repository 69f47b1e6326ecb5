#include "ui/MenuBuilder.h"

#include "ui/DialogBuilder.h"

#include <QMenu>

QMenu* CMenuBuilder::Build(int templateId, QWidget* parent)
{
    const CMenuTemplate* menu = FindMenuTemplate(templateId);
    if (!menu || menu->popups.empty()) {
        return nullptr;
    }
    auto* result = new QMenu(QString::fromUtf8(menu->popups.front().text.c_str()), parent);
    Fill(result, menu->popups.front());
    return result;
}

void CMenuBuilder::Fill(QMenu* menu, const CMenuItemTemplate& popup)
{
    for (const CMenuItemTemplate& item : popup.children) {
        const QString text = QString::fromUtf8(item.text.c_str());
        if (item.IsSeparator()) {
            menu->addSeparator();
        } else if (item.IsPopup()) {
            Fill(menu->addMenu(text), item);
        } else {
            QAction* action = menu->addAction(text);
            action->setData(item.id);
            action->setObjectName(QString::number(item.id));
            if (item.checked) {
                action->setCheckable(true);
                action->setChecked(true);
            }
        }
    }
}

QAction* CMenuBuilder::FindCommand(const QMenu* menu, int id)
{
    for (QAction* action : menu->actions()) {
        if (CommandOf(action) == id) {
            return action;
        }
        if (action->menu()) {
            if (QAction* found = FindCommand(action->menu(), id)) {
                return found;
            }
        }
    }
    return nullptr;
}

int CMenuBuilder::CommandOf(const QAction* action)
{
    return action->menu() || action->isSeparator() ? 0 : action->data().toInt();
}
