/*
 * Puts a shortcut's project and task into the main window and keeps the shortcut buttons in step
 * with the session and settings. applyShortcut checks the slot, offers the editor for an unusable
 * one, and otherwise refills both lists and hands the pair to the session. updateShortcutChecks
 * reads the marks from the session, so it has to run after setCurrent. refreshShortcutButtons
 * takes only icons from the settings and is needed after an edit.
 */
#include "interaction/Prompter.h"
#include "interaction/qt/ComboListControl.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/MainWindowHost.h"
#include "platform/Clock.h"
#include "protocol/TrackingSession.h"
#include "settings/SelectComboString.h"
#include "settings/Settings.h"
#include "settings/SettingsEditor.h"
#include "ui/PictureToggleButton.h"
#include "ui/ShortcutIcons.h"

#include "ui/ElidingComboBox.h"

namespace zelta {

void MainWindow::applyShortcut(int slot, ShortcutSource source)
{
    // Restarts the time that onMainTimer measures for its reminders, even if the slot proves
    // unusable.
    m_lastActionTime = appClock().now();
    Prompter& prompter = m_host.prompter();
    if (!m_choices.isShortcutValid(slot)) {
        // The menu gets a plain warning and no offer to edit, which also ends the second call made
        // below after an edit.
        if (source == ShortcutSource::Menu) {
            prompter.message("Неверная настройка ярлыка.", PromptIcon::Warning);
            updateShortcutChecks();
            return;
        }
        if (prompter.message("Неверная настройка ярлыка.\r\nХотите изменить настройки?", PromptIcon::Question,
                             PromptButtons::YesNo) != PromptAnswer::Yes) {
            updateShortcutChecks();
            return;
        }
        if (m_settingsEditor.editShortcuts(slot)) {
            refreshShortcutButtons();
            // Read again because the editor has just run; a slot still lacking a project or a task
            // is not tried again.
            const Shortcut edited = m_settings.shortcut(slot);
            if (!edited.project.empty() && !edited.task.empty()) {
                // Once only, and as from the menu: still unusable means a warning, not the question again.
                applyShortcut(slot, ShortcutSource::Menu);
                return;
            }
        }
        refreshShortcutButtons();
        updateShortcutChecks();
        return;
    }

    const Shortcut shortcut = m_settings.shortcut(slot);
    // Choosing the pair that is already current leaves the lists, the recent entries and the
    // session alone.
    if (shortcut.project != m_session.projectText(EmptyName::Blank) ||
        shortcut.task != m_session.taskText(EmptyName::Blank)) {
        m_projectCombo->setCurrentIndex(-1);
        m_taskCombo->setCurrentIndex(-1);
        // The names are added before the fills below, which ask for recent entries to be shown.
        m_settings.addRecentTask(shortcut.task);
        m_settings.addRecentProject(shortcut.project);
        ComboListControl projects(*m_projectCombo);
        ComboListControl tasks(*m_taskCombo);
        m_choices.fillTaskCombo(tasks, ComboSelection::Current, RecentEntries::Shown);
        m_choices.fillProjectCombo(projects, ComboSelection::Current, RecentEntries::Shown);
        selectComboString(projects, shortcut.project);
        selectComboString(tasks, shortcut.task);
        m_session.setCurrent(shortcut.project, shortcut.task);
    }
    // Also runs when the pair was already current, so the buttons show the session's state after a
    // click.
    updateShortcutChecks();
}

void MainWindow::updateShortcutChecks()
{
    const std::string project = m_session.projectText(EmptyName::Blank);
    const std::string task = m_session.taskText(EmptyName::Blank);
    for (int i = 0; i < shortcutCount; ++i) {
        const Shortcut shortcut = m_settings.shortcut(i);
        // Without the tests for empty names, an empty shortcut would be marked while the session
        // has no project and task. Two slots holding the same pair are both marked.
        const bool current =
            !project.empty() && !task.empty() && shortcut.project == project && shortcut.task == task;
        m_shortcutButtons[static_cast<size_t>(i)]->showChecked(current);
    }
}

void MainWindow::refreshShortcutButtons()
{
    const ShortcutIcons& icons = m_host.shortcutIcons();
    for (int i = 0; i < shortcutCount; ++i) {
        const int icon = m_settings.shortcut(i).icon;
        m_shortcutButtons[static_cast<size_t>(i)]->setBitmaps(icons.pixmap(icon, IconShade::Colour),
                                                              icons.pixmap(icon, IconShade::Grey));
    }
}

} // namespace zelta
