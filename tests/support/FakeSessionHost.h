#pragma once

#include "protocol/SessionHost.h"
#include "tests/support/ScriptedPrompter.h"

namespace zelta {

// The application around a tracking session: a busy counter, the status timer restarts it asks
// for, and scripted messages.
class FakeSessionHost : public SessionHost
{
public:
    int& busyCount() override { return busy; }
    void restartStatusTimer() override
    {
        ++restarts;
        busyAtRestart = busy;
    }
    Prompter& prompter() override { return prompts; }

    int busy = 0;
    int restarts = 0;
    int busyAtRestart = -1;
    ScriptedPrompter prompts;
};

} // namespace zelta
