#include "app/TerminationWatcher.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const int watchedSignals[] = {SIGTERM, SIGINT, SIGHUP};

int pairFds[2] = {-1, -1};
volatile std::sig_atomic_t pending = 0;

extern "C" void OnTerminationSignal(int)
{
    const int savedErrno = errno;
    pending = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(pairFds[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

CTerminationWatcher::CTerminationWatcher(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pairFds) != 0) {
        pairFds[0] = pairFds[1] = -1;
        return;
    }
    pending = 0;
    notifier = new QSocketNotifier(pairFds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &CTerminationWatcher::OnReadable);
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : watchedSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

CTerminationWatcher::~CTerminationWatcher()
{
    if (pairFds[0] < 0) {
        return;
    }
    for (int signalNumber : watchedSignals) {
        std::signal(signalNumber, SIG_DFL);
    }
    delete notifier;
    ::close(pairFds[0]);
    ::close(pairFds[1]);
    pairFds[0] = pairFds[1] = -1;
}

bool CTerminationWatcher::Pending()
{
    return pending != 0;
}

void CTerminationWatcher::OnReadable()
{
    char bytes[16];
    while (::read(pairFds[1], bytes, sizeof bytes) > 0) {
    }
    emit requested();
}
