/*
 * Each override first records a copy of what the dialog was given, then passes its own step queue
 * to one shared template, which takes the front step and returns that step's verdict. The records
 * therefore grow with unscripted runs too.
 */
#include "tests/support/ScriptedDialogRunner.h"

namespace zelta {

namespace {

template <typename Step, typename Data>
bool play(std::deque<Step>& steps, Data& data, int& unscripted, const char* dialog)
{
    // An empty queue leaves data as the caller passed it and reports a cancel. The count is kept
    // per instance, while the callback is shared.
    if (steps.empty()) {
        ++unscripted;
        if (ScriptedDialogRunner::onUnscripted) {
            ScriptedDialogRunner::onUnscripted(dialog);
        }
        return false;
    }
    // The step leaves the queue before it runs, so a step that opens the same dialog again plays
    // the next step and not itself.
    const Step step = std::move(steps.front());
    steps.pop_front();
    return step(data);
}

} // namespace

bool ScriptedDialogRunner::runSettings(SettingsDialogData& data)
{
    // Copied before the step runs, so the record shows what the dialog opened with and not what
    // the step made of it.
    settingsShown.push_back(data);
    return play(settingsSteps, data, unscripted, "the settings dialog");
}

bool ScriptedDialogRunner::runListEditor(const std::string& caption, std::vector<std::string>& list)
{
    listCaptions.push_back(caption);
    listsShown.push_back(list);
    return play(listEditorSteps, list, unscripted, "the list editor");
}

bool ScriptedDialogRunner::runShortcuts(int slot, ShortcutSlots& shortcuts)
{
    shortcutSlotsShown.push_back(slot);
    return play(shortcutsSteps, shortcuts, unscripted, "the shortcut editor");
}

bool ScriptedDialogRunner::runReportDialog(ReportDialogData& data)
{
    reportsShown.push_back(data);
    return play(reportSteps, data, unscripted, "the report dialog");
}

bool ScriptedDialogRunner::runProtocolEditor(ProtocolEditorData& data)
{
    editorsShown.push_back(data);
    return play(editorSteps, data, unscripted, "the protocol editor");
}

} // namespace zelta
