/*
 * Turns termination signals into a flag and a byte on a socket pair, whose other end the event
 * loop reads. Draining the bytes leaves the flag set; only a new start of watching clears it.
 */
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace zelta {

namespace {

const int watchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pairFds[2] = {-1, -1};
volatile std::sig_atomic_t pending = 0;

extern "C" void OnTerminationSignal(int)
{
    // write may change errno, which the interrupted code might be about to read.
    const int savedErrno = errno;
    pending = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(pairFds[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

int watchTerminationSignals()
{
    // The pair exists before the handlers are installed, so the handler has a descriptor to write
    // to.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pairFds) != 0) {
        pairFds[0] = pairFds[1] = -1;
        return -1;
    }
    pending = 0;
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : watchedSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    return pairFds[1];
}

void stopWatchingTerminationSignals()
{
    if (pairFds[0] < 0) {
        return;
    }
    // Default actions come back first, so a later signal does not write to a closed descriptor.
    for (int signalNumber : watchedSignals) {
        std::signal(signalNumber, SIG_DFL);
    }
    ::close(pairFds[0]);
    ::close(pairFds[1]);
    pairFds[0] = pairFds[1] = -1;
}

bool terminationSignalPending()
{
    return pending != 0;
}

void drainTerminationSignals()
{
    char bytes[16];
    while (::read(pairFds[1], bytes, sizeof bytes) > 0) {
    }
}

} // namespace zelta
