#pragma once

#include "settings/SettingsDialogRunner.h"
#include "settings/qt/ListEditorDialog.h"
#include "settings/qt/SettingsDialog.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <optional>
#include <vector>

namespace zelta {

using FakeFileDialogs = ScriptedFileDialogs;

// The widget dialogs behind the interface the settings logic runs them through.
class WidgetDialogRunner : public SettingsDialogRunner
{
public:
    WidgetDialogRunner(Prompter& prompter, FileDialogs& fileDialogs)
        : m_prompter(prompter), m_fileDialogs(fileDialogs)
    {
    }

    bool runSettings(SettingsDialogData& data) override
    {
        return SettingsDialog::run(data, m_prompter, m_fileDialogs);
    }
    bool runListEditor(const std::string& caption, std::vector<std::string>& list) override
    {
        return ListEditorDialog::run(caption, list, m_prompter);
    }
    // The settings tests never open it.
    bool runShortcuts(int, ShortcutSlots&) override { return false; }

private:
    Prompter& m_prompter;
    FileDialogs& m_fileDialogs;
};

} // namespace zelta
