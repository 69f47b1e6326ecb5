/*
 * Runs one program through fork and execv, and takes its exit status, CPU time and peak memory
 * from wait4. Call start() before wait(); the result fields are filled only when wait4 succeeds.
 * Times come from the monotonic clock, so setting the system clock does not disturb them.
 */
#include "bench/ChildRun.h"

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace zelta {

double monotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool ChildRun::start(const std::vector<std::string>& command, bool oneCore)
{
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    // execv needs the closing null and does not search PATH, so the first argument must be a path.
    argv.push_back(nullptr);
    m_started = monotonicSeconds();
    m_pid = ::fork();
    if (m_pid == 0) {
        if (oneCore) {
            cpu_set_t allowed;
            CPU_ZERO(&allowed);
            ::sched_getaffinity(0, sizeof allowed, &allowed);
            // Picks the lowest CPU in the inherited set: with 4 to 7 allowed, CPU 4.
            int first = 0;
            while (first < CPU_SETSIZE && !CPU_ISSET(first, &allowed)) {
                ++first;
            }
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(first, &one);
            ::sched_setaffinity(0, sizeof one, &one);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // True means only that the fork worked; a failed execv shows up in wait() as exit code 127.
    return m_pid > 0;
}

bool ChildRun::wait(std::initializer_list<int> acceptedCodes)
{
    int status = 0;
    rusage usage{};
    if (::wait4(m_pid, &status, 0, &usage) != m_pid) {
        return false;
    }
    wallSeconds = monotonicSeconds() - m_started;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    // Linux gives this in kilobytes.
    peakKb = usage.ru_maxrss;
    m_pid = -1;
    return WIFEXITED(status) &&
           std::find(acceptedCodes.begin(), acceptedCodes.end(), WEXITSTATUS(status)) != acceptedCodes.end();
}

double ChildRun::elapsed() const
{
    return monotonicSeconds() - m_started;
}

} // namespace zelta
