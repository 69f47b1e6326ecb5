/*
 * Runs the program's dialogs by handing each one the references given at construction, plus the
 * file its edits belong to where it takes one. The paths are read from the settings at each call,
 * so a changed path holds for the next dialog.
 */
#include "app/QtDialogRunner.h"

#include "editor/qt/ProtocolEditorDialog.h"
#include "mainwindow/ShortcutsDialog.h"
#include "reports/qt/ReportDialog.h"
#include "settings/Settings.h"
#include "settings/qt/ListEditorDialog.h"
#include "settings/qt/SettingsDialog.h"

namespace zelta {

bool QtDialogRunner::runSettings(SettingsDialogData& data)
{
    return SettingsDialog::run(data, m_prompter, m_fileDialogs);
}

bool QtDialogRunner::runListEditor(const std::string& caption, std::vector<std::string>& list)
{
    // The settings open the task list's editor with this caption and the project list's with its own.
    const bool tasks = caption == "Редактирование списка задач";
    // Any other caption, not just the project list's, selects the project file.
    return ListEditorDialog::run(caption, list, m_prompter, nullptr,
                                 tasks ? m_settings.tasksPath : m_settings.projectsPath);
}

bool QtDialogRunner::runShortcuts(int slot, ShortcutSlots& shortcuts)
{
    // Empty until setProfileFile is called, which start-up does once the profile is known.
    return ShortcutsDialog::run(slot, shortcuts, m_choices, m_shortcutIcons, m_prompter, nullptr,
                                m_profileFile);
}

bool QtDialogRunner::runReportDialog(ReportDialogData& data)
{
    return ReportDialog::run(data, m_fileDialogs);
}

bool QtDialogRunner::runProtocolEditor(ProtocolEditorData& data)
{
    return ProtocolEditorDialog::run(data, m_prompter, nullptr, m_settings.protocolPath);
}

} // namespace zelta
