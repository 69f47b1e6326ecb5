#include "bench/ChildRun.h"

#include <algorithm>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

double MonotonicSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

bool CChildRun::Start(const std::vector<std::string>& command, bool oneCore)
{
    std::vector<char*> argv;
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    started = MonotonicSeconds();
    pid = ::fork();
    if (pid == 0) {
        if (oneCore) {
            cpu_set_t allowed;
            CPU_ZERO(&allowed);
            ::sched_getaffinity(0, sizeof allowed, &allowed);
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
    return pid > 0;
}

bool CChildRun::Wait(std::initializer_list<int> acceptedCodes)
{
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) != pid) {
        return false;
    }
    wallSeconds = MonotonicSeconds() - started;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    peakKb = usage.ru_maxrss;
    pid = -1;
    return WIFEXITED(status) &&
           std::find(acceptedCodes.begin(), acceptedCodes.end(), WEXITSTATUS(status)) != acceptedCodes.end();
}

double CChildRun::Elapsed() const
{
    return MonotonicSeconds() - started;
}
