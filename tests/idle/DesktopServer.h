#pragma once

#include "tests/idle/ChildProcess.h"

#include <csignal>
#include <string>
#include <utility>
#include <vector>

namespace zelta {

// A real display server started headless for one test, driven with real input through the
// server's own input path. It dies with the test process and is ended when this object goes.
class DesktopServer
{
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    virtual ~DesktopServer() = default;
    // Starts the server, or starts it again on the same socket, and waits until it serves clients.
    virtual bool start() = 0;
    // One burst of real input; false when it could not be sent.
    virtual bool input() = 0;
    // Input every intervalMs for about seconds, returning after the last; false when it could not be
    // sent.
    virtual bool inputFor(int seconds, int intervalMs);
    // What a client of this desktop finds in its environment.
    virtual Environment clientEnvironment() const = 0;
    // A window of the idle test client that holds an idle inhibitor until stopInhibitor; for the
    // Wayland servers.
    bool startInhibitor();
    void stopInhibitor() { m_inhibitor.stop(); }
    // Ends it at once, as a crash would.
    void kill() { m_process.kill(); }
    // Stops and continues it, as a hung server and one that recovers.
    void pause() { m_process.signal(SIGSTOP); }
    void resume() { m_process.signal(SIGCONT); }

protected:
    ChildProcess m_process;

private:
    ChildProcess m_inhibitor;
};

// The folder of the running test program, where the helper programs are built.
std::string testProgramFolder();
// Runs argv from PATH or the test program's folder and waits for exit status 0, at most
// timeoutMs in all.
bool waitForCommand(const std::vector<std::string>& argv, int timeoutMs);

} // namespace zelta
