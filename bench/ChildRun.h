#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace zelta {

// One program run by the benchmarks in a process of its own, so its time and its peak memory
// are its own.
class ChildRun
{
public:
    // Starts the program with the arguments; with oneCore it may use only the first CPU it is
    // allowed.
    bool start(const std::vector<std::string>& command, bool oneCore = false);
    // Waits for it to end; false when it did not end with one of the accepted exit codes.
    bool wait(std::initializer_list<int> acceptedCodes = {0});

    pid_t pid() const { return m_pid; }
    // Seconds since start().
    double elapsed() const;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKb = 0;

private:
    pid_t m_pid = -1;
    double m_started = 0;
};

double monotonicSeconds();

} // namespace zelta
