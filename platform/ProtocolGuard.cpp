#include "platform/ProtocolGuard.h"

#include "platform/FileOps.h"
#include "platform/LockFileName.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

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

// Only the protocol's owner (and root) may open the lock file: a lock anyone could open, anyone
// who can read the protocol could hold, and so keep its owner from writing. So only they make it,
// and root makes it for the owner.
int createLockFile(const std::string& path, const struct stat& proto)
{
    const uid_t self = ::geteuid();
    if (self != 0 && self != proto.st_uid) {
        errno = EACCES;
        return -1;
    }
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) {
        return ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd >= 0 && self != proto.st_uid && ::fchown(fd, proto.st_uid, proto.st_gid) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(path.c_str());
        errno = error;
        fd = -1;
    }
    return fd;
}

bool ownedByUs(const std::string& path)
{
    struct stat info
    {
    };
    return ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid();
}

// A lock file of an older run may be open to others, or (made by root) not the owner's: it is
// put right whenever its owner or root opens it.
void keepPrivate(int fd, const struct stat& info, const struct stat& proto)
{
    if (::geteuid() == 0 && info.st_uid != proto.st_uid) {
        ::fchown(fd, proto.st_uid, proto.st_gid);
    }
    if ((::geteuid() == 0 || info.st_uid == ::geteuid()) && (info.st_mode & 07777) != 0600) {
        ::fchmod(fd, 0600);
    }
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

std::string ProtocolGuard::lockPath(const std::string& protocolPath)
{
    char resolved[PATH_MAX];
    if (::realpath(protocolPath.c_str(), resolved) != nullptr) {
        return std::string(resolved).append(lockFileSuffix);
    }
    return std::string(protocolPath).append(lockFileSuffix);
}

bool ProtocolGuard::open(const std::string& protocolPath)
{
    release();
    // Nothing is created beside what is not a protocol: a missing path, a folder, a FIFO.
    struct stat proto
    {
    };
    if (::stat(protocolPath.c_str(), &proto) != 0) {
        return false;
    }
    if (!S_ISREG(proto.st_mode)) {
        errno = errNotRegularFile;
        return false;
    }
    const std::string path = lockPath(protocolPath);
    int lockFd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (lockFd < 0 && errno == ENOENT) {
        lockFd = createLockFile(path, proto);
    } else if (lockFd < 0 && errno == EACCES && ownedByUs(path)) {
        // Left unwritable (by an attempt on a read-only protocol, or by hand): its mode must
        // never keep its owner out.
        if (::chmod(path.c_str(), 0600) == 0) {
            lockFd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        }
    }
    if (lockFd < 0) {
        return false;
    }
    struct stat info
    {
    };
    if (::fstat(lockFd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(lockFd);
        errno = info.st_mode != 0 ? errNotRegularFile : error;
        return false;
    }
    keepPrivate(lockFd, info, proto);
    m_fd = lockFd;
    return true;
}

ProtocolGuard::Result ProtocolGuard::lock(short type, int offset, int waitMs, Result busy)
{
    constexpr int step = 5;
    for (int waited = 0;; waited += step) {
        struct flock lock = byteLock(type, offset);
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

ProtocolGuard::Result ProtocolGuard::holdForRewrite(const std::string& protocolPath, RunningProgram running,
                                                    int waitMs)
{
    if (!open(protocolPath)) {
        return Result::Failed;
    }
    const Result locked = lock(F_WRLCK, rewriteByte, waitMs, Result::Rewriting);
    if (locked != Result::Held || running == RunningProgram::Allowed) {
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

ProtocolGuard::Result ProtocolGuard::holdForAppend(const std::string& protocolPath, int waitMs)
{
    if (!open(protocolPath)) {
        return Result::Failed;
    }
    return lock(F_RDLCK, rewriteByte, waitMs, Result::Rewriting);
}

ProtocolGuard::Result ProtocolGuard::holdRun(const std::string& protocolPath)
{
    if (!open(protocolPath)) {
        return Result::Failed;
    }
    return lock(F_WRLCK, runByte, 0, Result::Running);
}

void ProtocolGuard::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace zelta
