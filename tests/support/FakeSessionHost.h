#pragma once

#include "platform/ScriptedDialogRunner.h"
#include "platform/ScriptedPrompter.h"
#include "platform/TextMessageView.h"
#include "protocol/SessionHost.h"

#include <string>
#include <utility>
#include <vector>

// Keeps every caption and text the text message dialog would show.
class CRecordingTextView : public CTextMessageView
{
public:
    void Show(const std::string& caption, const std::string& text) override
    {
        shown.push_back({caption, text});
    }

    std::vector<std::pair<std::string, std::string>> shown;
};

// The application around a tracking session: a busy counter, the status timer restarts it asks
// for, and scripted messages and dialogs.
class CFakeSessionHost : public CSessionHost
{
public:
    int& BusyCount() override { return busy; }
    void RestartStatusTimer() override
    {
        ++restarts;
        busyAtRestart = busy;
    }
    CPrompter& Prompter() override { return prompter; }
    CDialogRunner& Dialogs() override { return dialogs; }
    CTextMessageView& TextMessages() override { return textView; }
    const std::vector<std::string>& ProjectDictionary() const override { return projects; }
    const std::vector<std::string>& TaskDictionary() const override { return tasks; }

    int busy = 0;
    int restarts = 0;
    int busyAtRestart = -1;
    CScriptedPrompter prompter;
    CScriptedDialogRunner dialogs;
    CRecordingTextView textView;
    std::vector<std::string> projects;
    std::vector<std::string> tasks;
};
