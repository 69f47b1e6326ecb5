/*
 * Creates the window's command actions once and composes the main menu and the tray menu from them
 * on demand. The menus share the same QAction objects, which the window owns: a new text or check
 * mark shows wherever the action appears, and deleting or clearing a menu leaves the commands
 * alive. createActions must therefore run before any menu is built. The main menu is built afresh
 * for each opening, while the tray menu is refilled in place from the settings and the session.
 */
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "mainwindow/NameDisplay.h"
#include "platform/qt/DisplayText.h"
#include "protocol/TrackingSession.h"
#include "settings/Settings.h"
#include "ui/PictureToggleButton.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>

namespace zelta {

namespace {

// A long name would stretch the menu across the screen: the item shows at most about 48 average
// characters, elided in the middle, and its tip the whole text. Plain text: an ampersand in a name
// is not a keyboard accelerator.
void setMenuText(QAction* item, const QString& text)
{
    const QFontMetrics metrics(item->font());
    const QString shown = metrics.elidedText(text, Qt::ElideMiddle, metrics.averageCharWidth() * 48);
    // Doubled only after eliding, so the extra ampersands neither count towards the width nor get
    // split by the cut. "R&D" is stored as "R&&D" and shows as "R&D".
    item->setText(QString(shown).replace(u'&', QStringLiteral("&&")));
    item->setToolTip(text);
}

} // namespace

// Defined in a source file, so only code in this file can instantiate it. Slot may be a member
// function or a lambda; the checked flag that triggered carries is dropped for slots without
// parameters. The window is both the action's parent and the receiver, so the action and its
// connection end with it.
template <class Slot> QAction* MainWindow::addCommand(const char* name, const char* text, Slot slot)
{
    auto* action = new QAction(QString::fromUtf8(text), this);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot, Qt::QueuedConnection);
    return action;
}

void MainWindow::createActions()
{
    m_topmostAction = addCommand("topmostAction", "Поверх всех окон", &MainWindow::onTopmost);
    m_topmostAction->setCheckable(true);
    m_settingsAction = addCommand("settingsAction", "Настройка", &MainWindow::onSettings);
    m_editProjectsAction = addCommand("editProjectsAction", "Список проектов", &MainWindow::onEditProjects);
    m_editTasksAction = addCommand("editTasksAction", "Список задач", &MainWindow::onEditTasks);
    m_editShortcutsAction = addCommand("editShortcutsAction", "Ярлыки", &MainWindow::onEditShortcuts);
    m_editProtocolAction = addCommand("editProtocolAction", "Протокол", &MainWindow::onEditProtocol);
    m_statisticsAction =
        addCommand("statisticsAction", "Статистический отчет", &MainWindow::onStatisticsReport);
    m_summaryAction = addCommand("summaryAction", "Итоговый отчет", &MainWindow::onSummaryReport);
    m_chartAction = addCommand("chartAction", "Диаграмма…", &MainWindow::onChart);
    m_exportAction = addCommand("exportAction", "Экспорт протокола", &MainWindow::onProtocolExport);
    m_helpAction = addCommand("helpAction", "Справка", &MainWindow::onHelp);
    m_aboutAction = addCommand("aboutAction", "О программе", &MainWindow::onAbout);
    // Made without addCommand because it has no slot to run.
    m_trayStatusAction = new QAction(QStringLiteral("Закрыть меню"), this);
    m_trayStatusAction->setObjectName(QStringLiteral("trayStatusAction"));
    m_trayStatusAction->setCheckable(true);
    m_trayStatusAction->setChecked(true);
    for (int i = 0; i < shortcutCount; ++i) {
        // Object names count from 1 and slots from 0: slot 0 is "shortcutAction1". The number is
        // also the first text, until fillTrayMenu puts in the project and task. The lambda copies
        // i, so each action keeps its own slot.
        const QByteArray name = "shortcutAction" + QByteArray::number(i + 1);
        const QByteArray text = QByteArray::number(i + 1);
        m_shortcutActions[static_cast<size_t>(i)] = addCommand(
            name.constData(), text.constData(), [this, i] { applyShortcut(i, ShortcutSource::Menu); });
    }
    m_clearTaskAction = addCommand("clearTaskAction", "Снять задачу", &MainWindow::onClearTask);
    m_showAction = addCommand("showAction", "Показать", &MainWindow::restoreFromTray);
    m_exitAction = addCommand("exitAction", "Выход", &MainWindow::onExitCommand);
}

QMenu* MainWindow::buildMainMenu()
{
    // The setting may have changed since the action was last shown, so the check mark is brought
    // up to date first.
    m_topmostAction->setChecked(m_settings.topmost);
    // The window is the parent, so a menu its caller never deletes still goes with the window.
    auto* menu = new QMenu(QStringLiteral("Меню"), this);
    menu->addAction(m_topmostAction);
    menu->addAction(m_settingsAction);

    QMenu* edit = menu->addMenu(QStringLiteral("Правка"));
    // Where the administrator keeps a list, its editor is not offered; without both, "Правка"
    // starts with the shortcuts.
    if (m_settings.installType < 2) {
        edit->addAction(m_editProjectsAction);
    }
    // An installType below 2 offers both lists, 2 only the tasks, and 3 or more neither. The
    // separator belongs to the tasks item, so the submenu never starts with one.
    if (m_settings.installType < 3) {
        edit->addAction(m_editTasksAction);
        edit->addSeparator();
    }
    edit->addAction(m_editShortcutsAction);
    edit->addSeparator();
    edit->addAction(m_editProtocolAction);

    QMenu* reports = menu->addMenu(QStringLiteral("Отчеты"));
    reports->addActions({m_statisticsAction, m_summaryAction, m_chartAction, m_exportAction});

    QMenu* help = menu->addMenu(QStringLiteral("Помощь"));
    help->addActions({m_helpAction, m_aboutAction});
    return menu;
}

QMenu* MainWindow::mainMenu() const
{
    // A QPointer, so this turns null by itself once the closed menu has been deleted.
    return m_mainMenu;
}

void MainWindow::onMenuButton()
{
    m_menuButton->showChecked(true);
    QMenu* menu = buildMainMenu();
    // The button looks pressed until the menu closes, by a choice or without one. deleteLater is
    // needed because the menu is still emitting this signal and has work to finish after it. The
    // lambda holds its own pointer, so it always deletes the menu it was made for.
    connect(menu, &QMenu::aboutToHide, this, [this, menu] {
        m_menuButton->showChecked(false);
        menu->deleteLater();
    });
    m_mainMenu = menu;
    // Popped up, not run with exec(): no dialog of a chosen command opens inside the menu's loop.
    menu->popup(m_menuButton->mapToGlobal(QPoint(0, m_menuButton->height())));
}

void MainWindow::fillTrayMenu(QMenu* menu)
{
    // Removes the window's actions from the menu without deleting them; the separators belong to
    // the menu and are deleted.
    menu->clear();
    setMenuText(m_trayStatusAction, summaryDisplay(m_session));
    // Choosing the item toggled it; it shows checked every time.
    m_trayStatusAction->setChecked(true);
    menu->addAction(m_trayStatusAction);
    menu->setDefaultAction(m_trayStatusAction);
    menu->addSeparator();
    for (int i = 0; i < shortcutCount; ++i) {
        // Slots without a valid shortcut are left out, but an action stays tied to its slot. With
        // only slots 0 and 2 valid, the second item shown still applies slot 2.
        if (m_choices.isShortcutValid(i)) {
            const Shortcut shortcut = m_settings.shortcut(i);
            QAction* action = m_shortcutActions[static_cast<size_t>(i)];
            setMenuText(action, pairDisplay(shortcut.project, shortcut.task));
            menu->addAction(action);
        }
    }
    // Blank makes a missing task an empty string, so the command to clear the task is offered only
    // when there is one.
    if (!m_session.taskText(EmptyName::Blank).empty()) {
        menu->addAction(m_clearTaskAction);
    }
    // With no valid shortcut and no task this follows the earlier separator directly; QMenu draws
    // neighbouring separators as one.
    menu->addSeparator();
    menu->addAction(m_showAction);
    menu->addSeparator();
    menu->addAction(m_exitAction);
    // QMenu hides its items' tips by default; without this the full text of an elided name could
    // not be read.
    menu->setToolTipsVisible(true);
}

QMenu* MainWindow::buildTrayMenu()
{
    // Has no parent, so the caller must delete it. It is filled once, here, and unlike m_trayMenu
    // is not refilled when shown.
    auto* menu = new QMenu;
    fillTrayMenu(menu);
    return menu;
}

} // namespace zelta
