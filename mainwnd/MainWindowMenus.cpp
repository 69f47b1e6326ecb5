/*
 * Creates the window's command actions once and assembles the main menu and the tray menu from
 * them whenever a menu is needed. A menu template supplies command numbers; mainMenuAction or
 * trayMenuAction turns each into an action through commandAction, or into null where the current
 * settings or session rule it out. The actions belong to the window and are shared by the menus,
 * so discarding a menu leaves them intact. createActions must have run before any menu is built.
 */
#include "mainwnd/MainWindow.h"
#include "mainwnd/MainWindowHost.h"
#include "mainwnd/NameDisplay.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "resources/MenuTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/MenuBuilder.h"
#include "ui/PictureToggleButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {

// A long name would stretch the menu across the screen: the item shows at most about 48 average
// characters, elided in the middle, and its tip the whole text. Plain text: an ampersand in a name
// is not a keyboard accelerator.
void setMenuText(QAction* item, const QString& text)
{
    const QFontMetrics metrics(item->font());
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, metrics.averageCharWidth() * 48);
    // Ampersands are doubled after eliding, so the width is measured on the text as shown and no
    // pair is cut in half. "R&D" is stored as "R&&D" and appears as "R&D".
    item->setText(QString(shown).replace(u'&', QStringLiteral("&&")));
    item->setToolTip(text);
}

} // namespace

template <class Slot> QAction* MainWindow::addCommand(Slot slot)
{
    // The window is both the owner and the receiver, so the action outlives the menus it appears
    // in and no queued call runs after the window is gone.
    auto* action = new QAction(this);
    connect(action, &QAction::triggered, this, slot, Qt::QueuedConnection);
    return action;
}

void MainWindow::createActions()
{
    m_topmostAction = addCommand(&MainWindow::onTopmost);
    m_topmostAction->setCheckable(true);
    m_settingsAction = addCommand(&MainWindow::onSettings);
    m_editProjectsAction = addCommand(&MainWindow::onEditProjects);
    m_editTasksAction = addCommand(&MainWindow::onEditTasks);
    m_editShortcutsAction = addCommand(&MainWindow::onEditShortcuts);
    m_editProtocolAction = addCommand(&MainWindow::onEditProtocol);
    m_statisticsAction = addCommand(&MainWindow::onStatisticsReport);
    m_summaryAction = addCommand(&MainWindow::onSummaryReport);
    m_chartAction = addCommand(&MainWindow::onChart);
    m_exportAction = addCommand(&MainWindow::onProtocolExport);
    m_helpAction = addCommand([this] { m_host.showHelp(); });
    m_aboutAction = addCommand(&MainWindow::onAbout);
    m_trayStatusAction = new QAction(this);
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        // The false marks the choice as coming from a menu, where the buttons' clicks pass true.
        m_shortcutActions[static_cast<size_t>(i)] = addCommand([this, i] { applyShortcut(i, false); });
    }
    m_clearTaskAction = addCommand(&MainWindow::onClearTask);
    m_showAction = addCommand(&MainWindow::restoreFromTray);
    m_exitAction = addCommand(&MainWindow::onExitCommand);
}

QAction* MainWindow::commandAction(int command) const
{
    const std::pair<int, QAction*> commands[] = {
        {ID_TOPMOST, m_topmostAction},
        {ID_SETTINGS, m_settingsAction},
        {ID_EDIT_PROJECTS, m_editProjectsAction},
        {ID_EDIT_TASKS, m_editTasksAction},
        {ID_EDIT_SHORTCUTS, m_editShortcutsAction},
        {ID_EDIT_PROTOCOL, m_editProtocolAction},
        {ID_REPORT_STATISTICS, m_statisticsAction},
        {ID_REPORT_SUMMARY, m_summaryAction},
        {ID_REPORT_CHART, m_chartAction},
        {ID_EXPORT_PROTOCOL, m_exportAction},
        {ID_HELP_CONTENTS, m_helpAction},
        {ID_APP_ABOUT, m_aboutAction},
        {ID_TRAY_CLOSE_MENU, m_trayStatusAction},
        {ID_CLEAR_TASK, m_clearTaskAction},
        {ID_TRAY_SHOW, m_showAction},
        {ID_TRAY_EXIT, m_exitAction},
    };
    for (const auto& [id, action] : commands) {
        if (id == command) {
            return action;
        }
    }
    // Shortcut commands are looked up in their own table, so their numbers need not be
    // consecutive; the position in the table is the slot.
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        if (SHORTCUT_COMMANDS[i] == command) {
            return m_shortcutActions[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

QAction* MainWindow::mainMenuAction(int command) const
{
    QAction* action = commandAction(command);
    // installType takes the list editors away in steps: at 1 both remain, at 2 only the task
    // editor, at 3 neither. An unknown command is already null and passes through as null.
    if ((action == m_editProjectsAction && m_settings.installType >= 2) ||
        (action == m_editTasksAction && m_settings.installType >= 3)) {
        return nullptr;
    }
    return action;
}

QMenu* MainWindow::buildMainMenu()
{
    // setChecked does not emit triggered, so bringing the mark up to date does not run onTopmost.
    m_topmostAction->setChecked(m_settings.topmost);
    QMenu* menu = MenuBuilder::build(
        IDR_MAIN_MENU, [this](int command) { return mainMenuAction(command); }, this);
    // Without both list editors "Правка" would start with the separator that followed them.
    QMenu* edit = MenuBuilder::menuOf(menu, m_editShortcutsAction);
    // The menu was found through the shortcut editor's action, so it is not empty and front() is
    // valid. Deleting the separator also takes it out of the menu.
    if (edit && m_settings.installType >= 3 && edit->actions().front()->isSeparator()) {
        delete edit->actions().front();
    }
    return menu;
}

QMenu* MainWindow::mainMenu() const
{
    return m_mainMenu;
}

void MainWindow::onMenuButton()
{
    m_menuButton->showChecked(true);
    QMenu* menu = buildMainMenu();
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        m_menuButton->showChecked(false);
        // The menu is still at work when it emits this signal, so deletion waits for the event
        // loop. The chosen command is not lost, as its action belongs to the window, and
        // m_mainMenu turns null once the menu is gone.
        menu->deleteLater();
    });
    m_mainMenu = menu;
    // Popped up, not run with exec(): no dialog of a chosen command opens inside the menu's loop.
    menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

QAction* MainWindow::trayMenuAction(int command) const
{
    QAction* action = commandAction(command);
    // An unusable shortcut is left out of the tray menu, while its button in the window stays and
    // can offer to edit it. The command for clearing the task needs a current task; a project
    // alone is not enough.
    const auto shortcut = std::find(m_shortcutActions.begin(), m_shortcutActions.end(), action);
    if (shortcut != m_shortcutActions.end() &&
        !m_settings.isShortcutValid(static_cast<int>(shortcut - m_shortcutActions.begin()))) {
        return nullptr;
    }
    if (action == m_clearTaskAction && m_session.taskText(false).empty()) {
        return nullptr;
    }
    return action;
}

void MainWindow::fillTrayMenu(QMenu* menu)
{
    // clear() deletes the actions the menu itself owns, such as separators. The commands belong to
    // the window, so they survive and can be added again.
    menu->clear();
    const MenuTemplate* tray = findMenuTemplate(IDR_TRAY_MENU);
    // Relies on the tray template existing and having at least one popup; the first one holds the
    // items.
    MenuBuilder::fill(menu, tray->popups.front(), [this](int command) { return trayMenuAction(command); });
    setMenuText(m_trayStatusAction, summaryDisplay(m_session));
    menu->setDefaultAction(m_trayStatusAction);
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        // The same test as in trayMenuAction, so each shortcut admitted to the menu gets a current
        // text. The texts follow the fill so that they have the last word over the template.
        if (m_settings.isShortcutValid(i)) {
            const Shortcut shortcut = m_settings.getShortcut(i);
            setMenuText(m_shortcutActions[static_cast<size_t>(i)],
                        pairDisplay(shortcut.project, shortcut.task));
        }
    }
    // QMenu does not show its items' tips by default; without this the full text of an elided name
    // could not be read.
    menu->setToolTipsVisible(true);
}

QMenu* MainWindow::buildTrayMenu()
{
    // Created without a parent, so nothing deletes it unless its caller does.
    auto* menu = new QMenu;
    fillTrayMenu(menu);
    return menu;
}
