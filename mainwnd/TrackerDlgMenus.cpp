/*
 * Keeps one set of QAction objects for the window's commands and hangs them into two menus, the
 * one under the menu button and the tray's, both laid out from templates. While a menu is built,
 * each command number is looked up, and a null answer keeps that command out. CreateActions has to
 * run before either menu is built, because the lookups read the action members it fills. Since
 * both menus share the actions, a text or check mark set for one shows in the other too.
 */
#include "mainwnd/MainWindowHost.h"
#include "mainwnd/NameDisplay.h"
#include "mainwnd/TrackerDlg.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "resources/MenuTemplate.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "ui/MenuBuilder.h"
#include "ui/RGBButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

#include <algorithm>
#include <utility>

namespace {

// A long name would stretch the menu across the screen: the item shows at most about 48 average
// characters, elided in the middle, and its tip the whole text. Plain text: an ampersand in a name
// is not a keyboard accelerator.
void SetMenuText(QAction* item, const QString& text)
{
    const QFontMetrics metrics(item->font());
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, metrics.averageCharWidth() * 48);
    // Ampersands are doubled after eliding, so the cut cannot split a pair: "R&D" is stored as
    // "R&&D" and shown as "R&D".
    item->setText(QString(shown).replace(u'&', QStringLiteral("&&")));
    item->setToolTip(text);
}

} // namespace

// The queued connection runs the slot from the event loop, after the menu has finished handling
// the click. The window is the action's parent, so actions outlive the menus that show them.
template <class Slot> QAction* CTrackerDlg::AddCommand(Slot slot)
{
    auto* action = new QAction(this);
    connect(action, &QAction::triggered, this, slot, Qt::QueuedConnection);
    return action;
}

void CTrackerDlg::CreateActions()
{
    topmostAction = AddCommand(&CTrackerDlg::OnTopmost);
    topmostAction->setCheckable(true);
    settingsAction = AddCommand(&CTrackerDlg::OnSettings);
    editProjectsAction = AddCommand(&CTrackerDlg::OnEditProjects);
    editTasksAction = AddCommand(&CTrackerDlg::OnEditTasks);
    editShortcutsAction = AddCommand(&CTrackerDlg::OnEditShortcuts);
    editProtocolAction = AddCommand(&CTrackerDlg::OnEditProtocol);
    statisticsAction = AddCommand(&CTrackerDlg::OnStatisticsReport);
    summaryAction = AddCommand(&CTrackerDlg::OnSummaryReport);
    chartAction = AddCommand(&CTrackerDlg::OnChart);
    exportAction = AddCommand(&CTrackerDlg::OnProtocolExport);
    helpAction = AddCommand([this] { host.ShowHelp(); });
    aboutAction = AddCommand(&CTrackerDlg::OnAbout);
    // Not connected to a slot: it serves as the tray menu's status line, and FillTrayMenu sets its
    // text.
    trayStatusAction = new QAction(this);
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        // The slot number is captured by value, so each action keeps its own; false makes an
        // unusable slot give only a warning.
        shortcutActions[static_cast<size_t>(i)] = AddCommand([this, i] { ApplyShortcut(i, false); });
    }
    clearTaskAction = AddCommand(&CTrackerDlg::OnClearTask);
    showAction = AddCommand(&CTrackerDlg::RestoreFromTray);
    exitAction = AddCommand(&CTrackerDlg::ExitProgram);
}

QAction* CTrackerDlg::CommandAction(int command) const
{
    const std::pair<int, QAction*> commands[] = {
        {ID_TOPMOST, topmostAction},
        {ID_SETTINGS, settingsAction},
        {ID_EDIT_PROJECTS, editProjectsAction},
        {ID_EDIT_TASKS, editTasksAction},
        {ID_EDIT_SHORTCUTS, editShortcutsAction},
        {ID_EDIT_PROTOCOL, editProtocolAction},
        {ID_REPORT_STATISTICS, statisticsAction},
        {ID_REPORT_SUMMARY, summaryAction},
        {ID_REPORT_CHART, chartAction},
        {ID_EXPORT_PROTOCOL, exportAction},
        {ID_HELP_CONTENTS, helpAction},
        {ID_APP_ABOUT, aboutAction},
        {ID_TRAY_CLOSE_MENU, trayStatusAction},
        {ID_CLEAR_TASK, clearTaskAction},
        {ID_TRAY_SHOW, showAction},
        {ID_TRAY_EXIT, exitAction},
    };
    for (const auto& [id, action] : commands) {
        if (id == command) {
            return action;
        }
    }
    // A command's position in SHORTCUT_COMMANDS is also its slot in shortcutActions, so the two
    // must keep the same order.
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        if (SHORTCUT_COMMANDS[i] == command) {
            return shortcutActions[static_cast<size_t>(i)];
        }
    }
    return nullptr;
}

// An installType of 2 hides the project editor only, 3 or more hides the task editor as well, and
// below 2 both stay.
QAction* CTrackerDlg::MainMenuAction(int command) const
{
    QAction* action = CommandAction(command);
    if ((action == editProjectsAction && settings.installType >= 2) ||
        (action == editTasksAction && settings.installType >= 3)) {
        return nullptr;
    }
    return action;
}

QMenu* CTrackerDlg::BuildMainMenu()
{
    // Copied from the setting at each build, because a checkable action also flips its own mark
    // when clicked.
    topmostAction->setChecked(settings.topmost);
    QMenu* menu = CMenuBuilder::Build(
        IDR_MAIN_MENU, [this](int command) { return MainMenuAction(command); }, this);
    // Without both list editors "Правка" would start with the separator that followed them.
    QMenu* edit = CMenuBuilder::MenuOf(menu, editShortcutsAction);
    if (edit && settings.installType >= 3 && edit->actions().front()->isSeparator()) {
        // Deleting a QAction also takes it out of the menu that shows it.
        delete edit->actions().front();
    }
    return menu;
}

QMenu* CTrackerDlg::MainMenu() const
{
    return mainMenu;
}

// Each press builds a fresh menu, and the button stays checked until that menu hides.
void CTrackerDlg::OnMenuButton()
{
    menuButton->SetChecked(true);
    QMenu* menu = BuildMainMenu();
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        menuButton->SetChecked(false);
        // The menu is still emitting its own signal here, so it may only be deleted later, from
        // the event loop.
        menu->deleteLater();
    });
    mainMenu = menu;
    // Popped up, not run with exec(): no dialog of a chosen command opens inside the menu's loop.
    menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
}

// Leaves out shortcuts whose slot is not valid, and the clear command while the session has no
// task.
QAction* CTrackerDlg::TrayMenuAction(int command) const
{
    QAction* action = CommandAction(command);
    // The distance from the start of the array is the slot number; any other action gives end()
    // and skips the validity test.
    const auto shortcut = std::find(shortcutActions.begin(), shortcutActions.end(), action);
    if (shortcut != shortcutActions.end() &&
        !settings.IsShortcutValid(static_cast<int>(shortcut - shortcutActions.begin()))) {
        return nullptr;
    }
    if (action == clearTaskAction && session.TaskText(false).empty()) {
        return nullptr;
    }
    return action;
}

void CTrackerDlg::FillTrayMenu(QMenu* menu)
{
    // Lets the same menu be filled again: clear() deletes only actions the menu owns, and the
    // shared ones belong to the window.
    menu->clear();
    const CMenuTemplate* tray = FindMenuTemplate(IDR_TRAY_MENU);
    CMenuBuilder::Fill(menu, tray->popups.front(), [this](int command) { return TrayMenuAction(command); });
    SetMenuText(trayStatusAction, SummaryDisplay(session));
    menu->setDefaultAction(trayStatusAction);
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        // The same test as in TrayMenuAction, so exactly the slots offered there get a text.
        if (settings.IsShortcutValid(i)) {
            const CShortcut shortcut = settings.GetShortcut(i);
            SetMenuText(shortcutActions[static_cast<size_t>(i)],
                        PairDisplay(shortcut.project, shortcut.task));
        }
    }
    // QMenu does not show its actions' tips by default, and without this an elided name could not
    // be read in full.
    menu->setToolTipsVisible(true);
}

QMenu* CTrackerDlg::BuildTrayMenu()
{
    // Made without a parent, so whoever receives the menu has to delete it.
    auto* menu = new QMenu;
    FillTrayMenu(menu);
    return menu;
}
