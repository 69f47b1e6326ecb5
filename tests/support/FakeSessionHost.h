#pragma once

#include "protocol/SessionHost.h"
#include "tests/support/ScriptedPrompter.h"

// The application around a tracking session: a busy counter, the status timer restarts it asks
// for, and scripted messages.
class CFakeSessionHost : public CSessionHost
{
public:
    int& BusyCount() override { return busy; }
    void RestartStatusTimer() override
    {
        ++restarts;
        busyAtRestart = busy;
    }
    CPrompter& Prompter() override { return prompts; }

    int busy = 0;
    int restarts = 0;
    int busyAtRestart = -1;
    CScriptedPrompter prompts;
};
