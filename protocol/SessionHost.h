#pragma once

namespace zelta {

class Prompter;

// What the tracking session needs from the application around it.
class SessionHost
{
public:
    virtual ~SessionHost() = default;
    // The application's busy counter: raised for every append, so timer work skips its turn.
    virtual int& busyCount() = 0;
    // Called after every successful append: a running status timer starts a full period again.
    virtual void restartStatusTimer() = 0;
    virtual Prompter& prompter() = 0;
};

} // namespace zelta
