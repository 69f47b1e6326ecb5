#pragma once

#include "editor/EditorDialogRunner.h"
#include "editor/ProtocolEditorData.h"
#include "reports/ReportDialogData.h"
#include "reports/ReportDialogRunner.h"
#include "settings/SettingsDialogData.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/Shortcut.h"

#include <deque>
#include <functional>

namespace zelta {

// Test double: every run records what the dialog was given and plays the next scripted step,
// which may change the data and says whether the dialog ended with OK. With no step left the
// dialog is cancelled and counted as unscripted.
class ScriptedDialogRunner : public SettingsDialogRunner, public ReportDialogRunner, public EditorDialogRunner
{
public:
    using SettingsStep = std::function<bool(SettingsDialogData&)>;
    using ListEditorStep = std::function<bool(std::vector<std::string>&)>;
    using ShortcutsStep = std::function<bool(ShortcutSlots&)>;
    using ReportStep = std::function<bool(ReportDialogData&)>;
    using EditorStep = std::function<bool(ProtocolEditorData&)>;

    bool runSettings(SettingsDialogData& data) override;
    bool runListEditor(const std::string& caption, std::vector<std::string>& list) override;
    bool runShortcuts(int slot, ShortcutSlots& shortcuts) override;
    bool runReportDialog(ReportDialogData& data) override;
    bool runProtocolEditor(ProtocolEditorData& data) override;

    std::deque<SettingsStep> settingsSteps;
    std::deque<ListEditorStep> listEditorSteps;
    std::deque<ShortcutsStep> shortcutsSteps;
    std::deque<ReportStep> reportSteps;
    std::deque<EditorStep> editorSteps;

    std::vector<SettingsDialogData> settingsShown;
    std::vector<std::string> listCaptions;
    std::vector<std::vector<std::string>> listsShown;
    std::vector<int> shortcutSlotsShown;
    std::vector<ReportDialogData> reportsShown;
    std::vector<ProtocolEditorData> editorsShown;
    int unscripted = 0;
    // Told of every unscripted run of any instance, by dialog; the widget tests fail the running
    // test there.
    static inline std::function<void(const char* dialog)> onUnscripted;
};

} // namespace zelta
