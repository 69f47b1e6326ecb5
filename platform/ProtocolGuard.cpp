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

struct flock ByteLock(short type, int byte)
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

void Pause(int ms)
{
    timespec pause{0, ms * 1000000L};
    while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
}

} // namespace

CProtocolGuard::~CProtocolGuard()
{
    Release();
}

std::string CProtocolGuard::LockPath(const std::string& protoPath)
{
    char resolved[PATH_MAX];
    if (::realpath(protoPath.c_str(), resolved) != nullptr) {
        return std::string(resolved).append(LOCK_FILE_SUFFIX);
    }
    return std::string(protoPath).append(LOCK_FILE_SUFFIX);
}

bool CProtocolGuard::Open(const std::string& protoPath, bool forWriting)
{
    Release();
    struct stat proto
    {
    };
    const mode_t mode = ::stat(protoPath.c_str(), &proto) == 0 ? (proto.st_mode & 0666) : 0600;
    const std::string path = LockPath(protoPath);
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
    fd = lockFd;
    return true;
}

CProtocolGuard::Result CProtocolGuard::Lock(short type, int byte, int waitMs, Result busy)
{
    constexpr int step = 5;
    for (int waited = 0;; waited += step) {
        struct flock lock = ByteLock(type, byte);
        if (::fcntl(fd, F_OFD_SETLK, &lock) == 0) {
            return Result::Held;
        }
        const bool held = errno == EAGAIN || errno == EACCES || errno == EINTR;
        if (!held || waited >= waitMs) {
            const int error = errno;
            Release();
            errno = error;
            return held ? busy : Result::Failed;
        }
        Pause(step);
    }
}

CProtocolGuard::Result CProtocolGuard::HoldForRewrite(const std::string& protoPath, bool refuseWhileRunning,
                                                      int waitMs)
{
    if (!Open(protoPath, true)) {
        return Result::Failed;
    }
    const Result locked = Lock(F_WRLCK, rewriteByte, waitMs, Result::Rewriting);
    if (locked != Result::Held || !refuseWhileRunning) {
        return locked;
    }
    struct flock probe = ByteLock(F_WRLCK, runByte);
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0) {
        const int error = errno;
        Release();
        errno = error;
        return Result::Failed;
    }
    if (probe.l_type != F_UNLCK) {
        Release();
        return Result::Running;
    }
    return Result::Held;
}

CProtocolGuard::Result CProtocolGuard::HoldForAppend(const std::string& protoPath, int waitMs)
{
    if (!Open(protoPath, false)) {
        return Result::Failed;
    }
    return Lock(F_RDLCK, rewriteByte, waitMs, Result::Rewriting);
}

CProtocolGuard::Result CProtocolGuard::HoldRun(const std::string& protoPath)
{
    if (!Open(protoPath, false)) {
        return Result::Failed;
    }
    return Lock(F_RDLCK, runByte, 0, Result::Failed);
}

void CProtocolGuard::Release()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}
