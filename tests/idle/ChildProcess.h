#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zelta {

// A helper server for one test (Xvfb, a bus daemon). It dies with the test process, even when the
// test crashes or is killed for its time-out, and is stopped when this object goes.
class ChildProcess
{
public:
    ChildProcess() = default;
    ~ChildProcess() { stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs argv[0] from PATH; keepFd stays open in the child, every other descriptor above 2 is
    // closed there.
    bool start(const std::vector<std::string>& argv, int keepFd = -1);
    void stop();
    // Ends it at once, as a crash would.
    void kill();
    void signal(int signal);
    bool running() const { return m_pid > 0; }

private:
    pid_t m_pid = -1;
};

// Runs a short command to its end; its exit status, or -1 when it could not run or took longer
// than timeoutMs (it is killed then).
int runCommand(const std::vector<std::string>& argv, int timeoutMs = 10000);

// Reads one line from fd, waiting at most timeoutMs in all. False on time-out or end of file.
bool readLineWithin(int fd, std::string& line, int timeoutMs);

} // namespace zelta
