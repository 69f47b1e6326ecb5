#include "app/QtDialogRunner.h"

#include "editor/ProtocolEditorDialog.h"
#include "mainwnd/ShortcutsDialog.h"
#include "reports/ReportDialog.h"
#include "settings/qt/ListEditorDialog.h"
#include "settings/qt/SettingsDialog.h"

bool QtDialogRunner::runSettings(SettingsDialogData& data)
{
    return SettingsDialog::run(data, m_prompter, m_fileDialogs);
}

bool QtDialogRunner::runListEditor(const std::string& caption, std::vector<std::string>& list)
{
    return ListEditorDialog::run(caption, list, m_prompter);
}

bool QtDialogRunner::runShortcuts(int slot, ShortcutSlots& shortcuts)
{
    return ShortcutsDialog::run(slot, shortcuts, m_settings, m_prompter);
}

bool QtDialogRunner::runReportDialog(ReportDialogData& data)
{
    return ReportDialog::run(data, m_fileDialogs);
}

bool QtDialogRunner::runProtocolEditor(ProtocolEditorData& data)
{
    return ProtocolEditorDialog::run(data, m_prompter);
}
