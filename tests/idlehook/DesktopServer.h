#pragma once

#include "tests/idlehook/ChildProcess.h"

#include <csignal>
#include <string>
#include <utility>
#include <vector>

// A real display server started headless for one test, driven with real input through the
// server's own input path. It dies with the test process and is ended when this object goes.
class CDesktopServer
{
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;

    virtual ~CDesktopServer() = default;
    // Starts the server, or starts it again on the same socket, and waits until it serves clients.
    virtual bool Start() = 0;
    // One burst of real input; false when it could not be sent.
    virtual bool Input() = 0;
    // What a client of this desktop finds in its environment.
    virtual Environment ClientEnvironment() const = 0;
    // Ends it at once, as a crash would.
    void Kill() { process.Kill(); }
    // Stops and continues it, as a hung server and one that recovers.
    void Pause() { process.Signal(SIGSTOP); }
    void Resume() { process.Signal(SIGCONT); }

protected:
    CChildProcess process;
};

// The folder of the running test program, where the helper programs are built.
std::string TestProgramFolder();
// Runs argv from PATH or the test program's folder and waits for exit status 0, at most
// timeoutMs in all.
bool WaitForCommand(const std::vector<std::string>& argv, int timeoutMs);
