#pragma once

#include "editor/EditorDialogRunner.h"
#include "reports/ReportDialogRunner.h"
#include "settings/SettingsDialogRunner.h"

namespace zelta {

class Choices;
class FileDialogs;
class Prompter;
class ShortcutIcons;
struct Settings;

// The program's real dialogs behind the interfaces each feature runs them through.
class QtDialogRunner : public SettingsDialogRunner, public ReportDialogRunner, public EditorDialogRunner
{
public:
    QtDialogRunner(Prompter& prompter, FileDialogs& fileDialogs, const Settings& settings,
                   const Choices& choices, const ShortcutIcons& shortcutIcons)
        : m_prompter(prompter), m_fileDialogs(fileDialogs), m_settings(settings), m_choices(choices),
          m_shortcutIcons(shortcutIcons)
    {
    }

    bool runSettings(SettingsDialogData& data) override;
    bool runListEditor(const std::string& caption, std::vector<std::string>& list) override;
    bool runShortcuts(int slot, ShortcutSlots& shortcuts) override;
    bool runReportDialog(ReportDialogData& data) override;
    bool runProtocolEditor(ProtocolEditorData& data) override;

    // The profile's file, where the shortcuts belong; empty when it is no file.
    void setProfileFile(const std::string& path) { m_profileFile = path; }

private:
    Prompter& m_prompter;
    FileDialogs& m_fileDialogs;
    const Settings& m_settings;
    const Choices& m_choices;
    const ShortcutIcons& m_shortcutIcons;
    std::string m_profileFile;
};

} // namespace zelta
