#pragma once

#include "settings/SettingsDialogRunner.h"
#include "settings/qt/ConfDlg.h"
#include "settings/qt/OneStrDictDlg.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <optional>
#include <vector>

using CFakeFileDialogs = CScriptedFileDialogs;

// The widget dialogs behind the interface the settings logic runs them through.
class CWidgetDialogRunner : public CSettingsDialogRunner
{
public:
    CWidgetDialogRunner(CPrompter& prompter, CFileDialogs& fileDialogs)
        : prompter(prompter), fileDialogs(fileDialogs)
    {
    }

    bool RunSettings(CConfDlgData& data) override { return CConfDlg::Run(data, prompter, fileDialogs); }
    bool RunListEditor(const std::string& caption, std::vector<std::string>& list) override
    {
        return COneStrDictDlg::Run(caption, list, prompter);
    }
    // The settings tests never open it.
    bool RunShortcuts(int, CShortcutSlots&) override { return false; }

private:
    CPrompter& prompter;
    CFileDialogs& fileDialogs;
};
