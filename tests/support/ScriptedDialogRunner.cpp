#include "tests/support/ScriptedDialogRunner.h"

namespace {

template <typename Step, typename Data> bool Play(std::deque<Step>& steps, Data& data, int& unscripted)
{
    if (steps.empty()) {
        ++unscripted;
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
    return Play(settingsSteps, data, unscripted);
}

bool CScriptedDialogRunner::RunListEditor(const std::string& caption, std::vector<std::string>& list)
{
    listCaptions.push_back(caption);
    listsShown.push_back(list);
    return Play(listEditorSteps, list, unscripted);
}

bool CScriptedDialogRunner::RunShortcuts(int slot, CShortcutSlots& shortcuts)
{
    shortcutSlotsShown.push_back(slot);
    return Play(shortcutsSteps, shortcuts, unscripted);
}

bool CScriptedDialogRunner::RunReportDialog(CReportDlgData& data)
{
    reportsShown.push_back(data);
    return Play(reportSteps, data, unscripted);
}

bool CScriptedDialogRunner::RunProtocolEditor(CProtoEditData& data)
{
    editorsShown.push_back(data);
    return Play(editorSteps, data, unscripted);
}
