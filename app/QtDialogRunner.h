#pragma once

#include "editor/EditorDialogRunner.h"
#include "reports/ReportDialogRunner.h"
#include "settings/SettingsDialogRunner.h"

class CFileDialogs;
class CPrompter;
class CSettings;

// The program's real dialogs behind the interfaces each feature runs them through.
class CQtDialogRunner : public CSettingsDialogRunner, public CReportDialogRunner, public CEditorDialogRunner
{
public:
    CQtDialogRunner(CPrompter& prompter, CFileDialogs& fileDialogs, const CSettings& settings)
        : prompter(prompter), fileDialogs(fileDialogs), settings(settings)
    {
    }

    bool RunSettings(CConfDlgData& data) override;
    bool RunListEditor(const std::string& caption, std::vector<std::string>& list) override;
    bool RunShortcuts(int slot, CShortcutSlots& shortcuts) override;
    bool RunReportDialog(CReportDlgData& data) override;
    bool RunProtocolEditor(CProtoEditData& data) override;

private:
    CPrompter& prompter;
    CFileDialogs& fileDialogs;
    const CSettings& settings;
};
