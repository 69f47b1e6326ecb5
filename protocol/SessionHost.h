#pragma once

class CPrompter;

// What the tracking session needs from the application around it.
class CSessionHost
{
public:
    virtual ~CSessionHost() = default;
    // The application's busy counter: raised for every append, so timer work skips its turn.
    virtual int& BusyCount() = 0;
    // Called after every successful append: a running status timer starts a full period again.
    virtual void RestartStatusTimer() = 0;
    virtual CPrompter& Prompter() = 0;
};
