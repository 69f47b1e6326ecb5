#include "platform/ProtocolGuard.h"

#include "platform/LockFileName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int rewriteByte = 0;
constexpr int runByte = 1;

struct flock byteLock(short type, int byte)
{
    struct flock lock
    {
    };
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return lock;
}

void pause(int ms)
{
    timespec pause{0, ms * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

ProtocolGuard::~ProtocolGuard()
{
    release();
}

std::string ProtocolGuard::lockPath(const std::string& protoPath)
{
    char resolved[PATH_MAX];
    if (::realpath(protoPath.c_str(), resolved) != nullptr) {
        return std::string(resolved).append(LOCK_FILE_SUFFIX);
    }
    return std::string(protoPath).append(LOCK_FILE_SUFFIX);
}

bool ProtocolGuard::open(const std::string& protoPath, bool forWriting)
{
    release();
    struct stat proto
    {
    };
    const mode_t mode = ::stat(protoPath.c_str(), &proto) == 0 ? (proto.st_mode & 0666) : 0600;
    const std::string path = lockPath(protoPath);
    int lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (lockFd >= 0) {
        ::fchmod(lockFd, mode);
    } else if (errno == EEXIST) {
        lockFd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        // A lock file made by another user of a shared protocol may be readable only, which is
        // enough to append.
        if (lockFd < 0 && errno == EACCES && !forWriting) {
            lockFd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        }
    }
    if (lockFd < 0) {
        return false;
    }
    struct stat info
    {
    };
    if (::fstat(lockFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(lockFd);
        errno = EINVAL;
        return false;
    }
    m_fd = lockFd;
    return true;
}

ProtocolGuard::Result ProtocolGuard::lock(short type, int byte, int waitMs, Result busy)
{
    constexpr int step = 5;
    for (int waited = 0;; waited += step) {
        struct flock lock = byteLock(type, byte);
        if (::fcntl(m_fd, F_OFD_SETLK, &lock) == 0) {
            return Result::Held;
        }
        const bool held = errno == EAGAIN || errno == EACCES || errno == EINTR;
        if (!held || waited >= waitMs) {
            const int error = errno;
            release();
            errno = error;
            return held ? busy : Result::Failed;
        }
        pause(step);
    }
}

ProtocolGuard::Result ProtocolGuard::holdForRewrite(const std::string& protoPath, bool refuseWhileRunning,
                                                    int waitMs)
{
    if (!open(protoPath, true)) {
        return Result::Failed;
    }
    const Result locked = lock(F_WRLCK, rewriteByte, waitMs, Result::Rewriting);
    if (locked != Result::Held || !refuseWhileRunning) {
        return locked;
    }
    struct flock probe = byteLock(F_WRLCK, runByte);
    if (::fcntl(m_fd, F_OFD_GETLK, &probe) != 0) {
        const int error = errno;
        release();
        errno = error;
        return Result::Failed;
    }
    if (probe.l_type != F_UNLCK) {
        release();
        return Result::Running;
    }
    return Result::Held;
}

ProtocolGuard::Result ProtocolGuard::holdForAppend(const std::string& protoPath, int waitMs)
{
    if (!open(protoPath, false)) {
        return Result::Failed;
    }
    return lock(F_RDLCK, rewriteByte, waitMs, Result::Rewriting);
}

ProtocolGuard::Result ProtocolGuard::holdRun(const std::string& protoPath)
{
    if (!open(protoPath, false)) {
        return Result::Failed;
    }
    return lock(F_RDLCK, runByte, 0, Result::Failed);
}

void ProtocolGuard::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
