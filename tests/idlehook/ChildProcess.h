#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// A helper server for one test (Xvfb, a bus daemon). It dies with the test process, even when the
// test crashes or is killed for its time-out, and is stopped when this object goes.
class CChildProcess
{
public:
    CChildProcess() = default;
    ~CChildProcess() { Stop(); }
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    // Runs argv[0] from PATH; keepFd stays open in the child, every other descriptor above 2 is
    // closed there.
    bool Start(const std::vector<std::string>& argv, int keepFd = -1);
    void Stop();
    // Ends it at once, as a crash would.
    void Kill();
    void Signal(int signal);
    bool Running() const { return pid > 0; }

private:
    pid_t pid = -1;
};

// Runs a short command to its end; its exit status, or -1 when it could not run or took longer
// than timeoutMs (it is killed then).
int RunCommand(const std::vector<std::string>& argv, int timeoutMs = 10000);

// Reads one line from fd, waiting at most timeoutMs in all. False on time-out or end of file.
bool ReadLineWithin(int fd, std::string& line, int timeoutMs);
