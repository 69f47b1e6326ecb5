/*
 * Starts helper programs, ends them and reads their output within time limits. Both
 * ChildProcess::start and runCommand go through spawn; the first keeps the pid until stop or kill
 * has reaped the child, the second waits for the exit itself. Waiting is done by polling against a
 * steady-clock deadline, so changes to the system time do not matter.
 */
#include "tests/idle/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zelta {

namespace {

// Returns the child's pid, or -1 when fork fails. A failed execvp shows up later, as exit status
// 127. The death signal follows the thread that forked, so call this from a thread that outlives
// the child.
pid_t spawn(const std::vector<std::string>& argv, int keepFd)
{
    // Everything the child needs is prepared before fork: the test may have threads running.
    std::vector<char*> args;
    for (const std::string& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    // Taken before fork so the child can compare: if the parent died before prctl took effect, no
    // signal would come, but getppid has changed and the child exits.
    const pid_t parent = ::getpid();
    const long maxFd = ::sysconf(_SC_OPEN_MAX);
    const pid_t child = ::fork();
    if (child != 0) {
        return child;
    }
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        ::_exit(127);
    }
    for (long fd = 3; fd < maxFd && fd < 4096; ++fd) {
        if (fd != keepFd) {
            ::close(int(fd));
        }
    }
    ::execvp(args[0], args.data());
    ::_exit(127);
}

// Waits for pid up to timeoutMs; its wait status, or -1 when it is still running.
int waitWithin(pid_t pid, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        // An error other than EINTR, such as ECHILD, means there is nothing left to wait for; it
        // returns 0, so the caller does not go on to kill.
        if (done == pid || (done < 0 && errno != EINTR)) {
            return done == pid ? status : 0;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

bool ChildProcess::start(const std::vector<std::string>& argv, int keepFd)
{
    stop();
    m_pid = spawn(argv, keepFd);
    // True means that fork worked, not that the program was found or is ready.
    return m_pid > 0;
}

void ChildProcess::stop()
{
    if (m_pid <= 0) {
        return;
    }
    ::kill(m_pid, SIGTERM);
    // A child paused with SIGSTOP does not act on SIGTERM, so it uses up the full five seconds and
    // is then ended by SIGKILL, which works on stopped processes too.
    if (waitWithin(m_pid, 5000) == -1) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
}

void ChildProcess::kill()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
}

void ChildProcess::signal(int signal)
{
    if (m_pid > 0) {
        ::kill(m_pid, signal);
    }
}

int runCommand(const std::vector<std::string>& argv, int timeoutMs)
{
    const pid_t pid = spawn(argv, -1);
    if (pid <= 0) {
        return -1;
    }
    const int status = waitWithin(pid, timeoutMs);
    if (status == -1) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool readLineWithin(int fd, std::string& line, int timeoutMs)
{
    line.clear();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd pfd{fd, POLLIN, 0};
        if (::poll(&pfd, 1, int(left.count())) <= 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        char c = 0;
        // Reading single bytes leaves whatever follows the newline in the descriptor for the next
        // call.
        const ssize_t got = ::read(fd, &c, 1);
        if (got <= 0) {
            return false;
        }
        if (c == '\n') {
            return true;
        }
        line += c;
    }
}

} // namespace zelta
