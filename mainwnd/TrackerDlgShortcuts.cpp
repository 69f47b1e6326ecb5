/*
 * Makes the project and task stored in a shortcut slot the session's current pair, and keeps the
 * shortcut buttons in step. ApplyShortcut first deals with an unusable slot, then updates the
 * recent lists, the combo boxes and the session. Each way out of it ends in UpdateShortcutChecks,
 * so the checked button follows the session and not the click.
 */
#include "mainwnd/MainWindowHost.h"
#include "mainwnd/TrackerDlg.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/qt/ComboListControl.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/SelectComboString.h"
#include "settings/Settings.h"
#include "ui/IconBitmap.h"
#include "ui/RGBButton.h"

#include <QComboBox>

void CTrackerDlg::ApplyShortcut(int slot, bool fromButton)
{
    // Set even when the slot proves unusable: the reminder periods count from this press.
    lastActionTime = AppClock().Now();
    CPrompter& prompter = host.Prompter();
    if (!settings.IsShortcutValid(slot)) {
        if (!fromButton) {
            prompter.Message("Неверная настройка ярлыка.", PromptIcon::Warning);
            UpdateShortcutChecks();
            return;
        }
        if (prompter.Message("Неверная настройка ярлыка.\r\nХотите изменить настройки?", PromptIcon::Question,
                             PromptButtons::YesNo) != PromptAnswer::Yes) {
            UpdateShortcutChecks();
            return;
        }
        if (settings.EditShortcuts(slot)) {
            RefreshShortcutButtons();
            const CShortcut edited = settings.GetShortcut(slot);
            // Tests only that both names are filled in; the nested call checks the slot's validity
            // itself.
            if (!edited.project.empty() && !edited.task.empty()) {
                // Once only, and as from the menu: still unusable means a warning, not the question again.
                ApplyShortcut(slot, false);
                return;
            }
        }
        RefreshShortcutButtons();
        UpdateShortcutChecks();
        return;
    }

    const CShortcut shortcut = settings.GetShortcut(slot);
    // Choosing the pair that is already current leaves the recent lists and combo boxes alone.
    if (shortcut.project != session.ProjectText(false) || shortcut.task != session.TaskText(false)) {
        projectCombo->setCurrentIndex(-1);
        taskCombo->setCurrentIndex(-1);
        // Recorded before the combo boxes are filled, so the fill works from settings that already
        // include this pair.
        settings.AddRecentTask(shortcut.task);
        settings.AddRecentProject(shortcut.project);
        CComboListControl projects(*projectCombo);
        CComboListControl tasks(*taskCombo);
        settings.FillTaskCombo(tasks, true, true);
        settings.FillProjectCombo(projects, true, true);
        SelectComboString(projects, shortcut.project);
        SelectComboString(tasks, shortcut.task);
        session.SetCurrent(shortcut.project, shortcut.task);
    }
    UpdateShortcutChecks();
}

void CTrackerDlg::UpdateShortcutChecks()
{
    const std::string project = session.ProjectText(false);
    const std::string task = session.TaskText(false);
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        const CShortcut shortcut = settings.GetShortcut(i);
        // Without the tests for empty names, an empty slot would match a session with nothing
        // chosen. Two slots holding the same pair are both checked.
        const bool current =
            !project.empty() && !task.empty() && shortcut.project == project && shortcut.task == task;
        shortcutButtons[static_cast<size_t>(i)]->SetChecked(current);
    }
}

void CTrackerDlg::RefreshShortcutButtons()
{
    for (int i = 0; i < IDC_MAIN_SHORTCUT_COUNT; ++i) {
        shortcutButtons[static_cast<size_t>(i)]->SetBitmaps(IconPixmap(settings.ShortcutBitmap(i, true)),
                                                            IconPixmap(settings.ShortcutBitmap(i, false)));
    }
}
