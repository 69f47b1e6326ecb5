#include "platform/AtomicFile.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t flushSize = 1 << 16;

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Open(const std::string& path)
{
    Discard();
    targetPath = path;
    failed = false;

    struct stat original
    {
    };
    const bool exists = ::stat(path.c_str(), &original) == 0;
    if (exists && !S_ISREG(original.st_mode)) {
        return false;
    }
    // Hold the original's lock while replacing it, so an append in flight finishes first and an
    // append that comes later sees the new file.
    if (exists) {
        targetLockFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (targetLockFd < 0 || ::flock(targetLockFd, LOCK_EX | LOCK_NB) != 0) {
            Discard();
            return false;
        }
    }

    tempPath = FolderOf(path) + "/.zelta-XXXXXX";
    fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        tempPath.clear();
        Discard();
        return false;
    }
    const mode_t mode = exists ? (original.st_mode & 07777) : 0666 & ~[] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mask;
    }();
    if (::fchmod(fd, mode) != 0) {
        Discard();
        return false;
    }
    return true;
}

bool CAtomicFile::Write(std::string_view bytes)
{
    if (fd < 0 || failed) {
        return false;
    }
    buffer.append(bytes);
    if (buffer.size() >= flushSize) {
        return Flush();
    }
    return true;
}

bool CAtomicFile::Flush()
{
    const char* data = buffer.data();
    size_t size = buffer.size();
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            failed = true;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    buffer.clear();
    return true;
}

bool CAtomicFile::Commit()
{
    if (fd < 0 || failed || !Flush() || ::fsync(fd) != 0) {
        Discard();
        return false;
    }
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0 || ::rename(tempPath.c_str(), targetPath.c_str()) != 0) {
        Discard();
        return false;
    }
    tempPath.clear();
    const bool synced = SyncFolder(FolderOf(targetPath));
    Discard();
    return synced;
}

void CAtomicFile::Discard()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    if (!tempPath.empty()) {
        ::unlink(tempPath.c_str());
        tempPath.clear();
    }
    if (targetLockFd >= 0) {
        ::close(targetLockFd);
        targetLockFd = -1;
    }
    buffer.clear();
    buffer.shrink_to_fit();
}

bool CAtomicFile::Replace(const std::string& path, std::string_view contents)
{
    CAtomicFile file;
    return file.Open(path) && file.Write(contents) && file.Commit();
}
