#pragma once

#include "editor/EditorDialogRunner.h"
#include "editor/ProtoEditData.h"
#include "reports/ReportDialogRunner.h"
#include "reports/ReportDlgData.h"
#include "settings/ConfDlgData.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/Shortcut.h"

#include <deque>
#include <functional>

// Test double: every run records what the dialog was given and plays the next scripted step,
// which may change the data and says whether the dialog ended with OK. With no step left the
// dialog is cancelled and counted as unscripted.
class CScriptedDialogRunner : public CSettingsDialogRunner,
                              public CReportDialogRunner,
                              public CEditorDialogRunner
{
public:
    using SettingsStep = std::function<bool(CConfDlgData&)>;
    using ListEditorStep = std::function<bool(std::vector<std::string>&)>;
    using ShortcutsStep = std::function<bool(CShortcutSlots&)>;
    using ReportStep = std::function<bool(CReportDlgData&)>;
    using EditorStep = std::function<bool(CProtoEditData&)>;

    bool RunSettings(CConfDlgData& data) override;
    bool RunListEditor(const std::string& caption, std::vector<std::string>& list) override;
    bool RunShortcuts(int slot, CShortcutSlots& shortcuts) override;
    bool RunReportDialog(CReportDlgData& data) override;
    bool RunProtocolEditor(CProtoEditData& data) override;

    std::deque<SettingsStep> settingsSteps;
    std::deque<ListEditorStep> listEditorSteps;
    std::deque<ShortcutsStep> shortcutsSteps;
    std::deque<ReportStep> reportSteps;
    std::deque<EditorStep> editorSteps;

    std::vector<CConfDlgData> settingsShown;
    std::vector<std::string> listCaptions;
    std::vector<std::vector<std::string>> listsShown;
    std::vector<int> shortcutSlotsShown;
    std::vector<CReportDlgData> reportsShown;
    std::vector<CProtoEditData> editorsShown;
    int unscripted = 0;
    // Told of every unscripted run of any instance, by dialog; the widget tests fail the running
    // test there.
    static inline std::function<void(const char* dialog)> onUnscripted;
};
