/*
 * Switches the session to the project and task stored in a shortcut and keeps the shortcut buttons
 * in step with the session. applyShortcut first deals with an unusable shortcut, then updates the
 * recent lists, the combos and the session, and finishes with updateShortcutChecks. That method
 * compares each shortcut with the session, so it must run after setCurrent.
 */
#include "interaction/Prompter.h"
#include "interaction/qt/ComboListControl.h"
#include "mainwnd/MainWindow.h"
#include "mainwnd/MainWindowHost.h"
#include "platform/Clock.h"
#include "protocol/TrackingSession.h"
#include "settings/SelectComboString.h"
#include "settings/Settings.h"
#include "ui/IconBitmap.h"
#include "ui/PictureToggleButton.h"

#include "ui/ElidingComboBox.h"

void MainWindow::applyShortcut(int slot, ShortcutSource source)
{
    m_lastActionTime = appClock().now();
    Prompter& prompter = m_host.prompter();
    if (!m_settings.isShortcutValid(slot)) {
        if (source == ShortcutSource::Menu) {
            prompter.message("Неверная настройка ярлыка.", PromptIcon::Warning);
            // The check marks are set again even when nothing was applied, so that the buttons
            // show the session's state and not the click.
            updateShortcutChecks();
            return;
        }
        if (prompter.message("Неверная настройка ярлыка.\r\nХотите изменить настройки?", PromptIcon::Question,
                             PromptButtons::YesNo) != PromptAnswer::Yes) {
            updateShortcutChecks();
            return;
        }
        if (m_settings.editShortcuts(slot)) {
            refreshShortcutButtons();
            const Shortcut edited = m_settings.getShortcut(slot);
            if (!edited.project.empty() && !edited.task.empty()) {
                // Once only, and as from the menu: still unusable means a warning, not the question again.
                applyShortcut(slot, ShortcutSource::Menu);
                // The nested call has already updated the check marks.
                return;
            }
        }
        refreshShortcutButtons();
        updateShortcutChecks();
        return;
    }

    const Shortcut shortcut = m_settings.getShortcut(slot);
    // Choosing the pair that is already current leaves the session, the combos and the recent
    // lists untouched.
    if (shortcut.project != m_session.projectText(false) || shortcut.task != m_session.taskText(false)) {
        m_projectCombo->setCurrentIndex(-1);
        m_taskCombo->setCurrentIndex(-1);
        // The recent lists change before the refill, and the entries are selected after it,
        // because a selection has to refer to the new entries.
        m_settings.addRecentTask(shortcut.task);
        m_settings.addRecentProject(shortcut.project);
        ComboListControl projects(*m_projectCombo);
        ComboListControl tasks(*m_taskCombo);
        m_settings.fillTaskCombo(tasks, true, true);
        m_settings.fillProjectCombo(projects, true, true);
        selectComboString(projects, shortcut.project);
        selectComboString(tasks, shortcut.task);
        m_session.setCurrent(shortcut.project, shortcut.task);
    }
    updateShortcutChecks();
}

void MainWindow::updateShortcutChecks()
{
    const std::string project = m_session.projectText(false);
    const std::string task = m_session.taskText(false);
    for (int i = 0; i < shortcutCount; ++i) {
        const Shortcut shortcut = m_settings.getShortcut(i);
        // Both texts must be filled in; otherwise an empty shortcut would match a session with
        // nothing chosen and appear checked. Two shortcuts with the same pair are both checked.
        const bool current =
            !project.empty() && !task.empty() && shortcut.project == project && shortcut.task == task;
        m_shortcutButtons[static_cast<size_t>(i)]->showChecked(current);
    }
}

void MainWindow::refreshShortcutButtons()
{
    for (int i = 0; i < shortcutCount; ++i) {
        m_shortcutButtons[static_cast<size_t>(i)]->setBitmaps(
            iconPixmap(m_settings.shortcutBitmap(i, true)), iconPixmap(m_settings.shortcutBitmap(i, false)));
    }
}
