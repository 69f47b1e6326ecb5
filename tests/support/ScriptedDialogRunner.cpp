#include "tests/support/ScriptedDialogRunner.h"

namespace {

template <typename Step, typename Data>
bool Play(std::deque<Step>& steps, Data& data, int& unscripted, const char* dialog)
{
    if (steps.empty()) {
        ++unscripted;
        if (CScriptedDialogRunner::onUnscripted) {
            CScriptedDialogRunner::onUnscripted(dialog);
        }
        return false;
    }
    const Step step = std::move(steps.front());
    steps.pop_front();
    return step(data);
}

} // namespace

bool CScriptedDialogRunner::RunSettings(CConfDlgData& data)
{
    settingsShown.push_back(data);
    return Play(settingsSteps, data, unscripted, "the settings dialog");
}

bool CScriptedDialogRunner::RunListEditor(const std::string& caption, std::vector<std::string>& list)
{
    listCaptions.push_back(caption);
    listsShown.push_back(list);
    return Play(listEditorSteps, list, unscripted, "the list editor");
}

bool CScriptedDialogRunner::RunShortcuts(int slot, CShortcutSlots& shortcuts)
{
    shortcutSlotsShown.push_back(slot);
    return Play(shortcutsSteps, shortcuts, unscripted, "the shortcut editor");
}

bool CScriptedDialogRunner::RunReportDialog(CReportDlgData& data)
{
    reportsShown.push_back(data);
    return Play(reportSteps, data, unscripted, "the report dialog");
}

bool CScriptedDialogRunner::RunProtocolEditor(CProtoEditData& data)
{
    editorsShown.push_back(data);
    return Play(editorSteps, data, unscripted, "the protocol editor");
}
