/*
 * Runs the real settings and list widgets behind the interface used by the settings logic, with
 * the caller's prompter and file dialogs passed on to them. The remaining dialogs return false, as
 * a cancelled one does.
 */
#pragma once

#include "platform/DialogRunner.h"
#include "settings/qt/ConfDlg.h"
#include "settings/qt/OneStrDictDlg.h"
#include "tests/support/ScriptedFileDialogs.h"

#include <optional>
#include <vector>

using CFakeFileDialogs = CScriptedFileDialogs;

// The widget dialogs behind the interface the settings logic runs them through.
class CWidgetDialogRunner : public CDialogRunner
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
    // The settings never open these.
    bool RunShortcuts(int, CShortcutSlots&) override { return false; }
    bool RunReportDialog(CReportDlgData&) override { return false; }
    bool RunProtocolEditor(CProtoEditData&) override { return false; }

private:
    // Both are references to objects owned elsewhere, which have to outlive the runner.
    CPrompter& prompter;
    CFileDialogs& fileDialogs;
};
