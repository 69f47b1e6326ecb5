#include "platform/AtomicFile.h"

#include "platform/FileOps.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t flushSize = 1 << 16;
constexpr char tempPrefix[] = ".zelta-";
constexpr size_t tempNameSize = sizeof tempPrefix - 1 + 6;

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

// A rewrite holds a lock on its temporary file until it renames or removes it. A temporary of
// ours that nobody holds was left by a run that was killed: it is removed, so killed runs do not
// fill the folder.
void RemoveDeadTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strlen(entry->d_name) != tempNameSize ||
            std::strncmp(entry->d_name, tempPrefix, sizeof tempPrefix - 1) != 0) {
            continue;
        }
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        struct stat info
        {
        };
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

mode_t NewFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Fail()
{
    error = errno;
    Discard();
    return false;
}

bool CAtomicFile::Open(const std::string& path)
{
    Discard();
    targetPath = path;
    failed = false;
    folderSynced = true;
    error = 0;

    struct stat original
    {
    };
    if (::lstat(path.c_str(), &original) == 0 && S_ISLNK(original.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) {
            return Fail();
        }
        targetPath = resolved;
    }
    const bool exists = ::stat(targetPath.c_str(), &original) == 0;
    if (!exists && errno != ENOENT) {
        return Fail();
    }
    if (exists && !S_ISREG(original.st_mode)) {
        errno = errNotRegularFile;
        return Fail();
    }
    if (exists && ((original.st_mode & 0222) == 0 || ::access(targetPath.c_str(), W_OK) != 0)) {
        errno = errReadOnlyFile;
        return Fail();
    }
    // Hold the original's lock while replacing it, so an append in flight finishes first and an
    // append that comes later sees the new file.
    if (exists) {
        targetLockFd = ::open(targetPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (targetLockFd < 0 || ::flock(targetLockFd, LOCK_EX | LOCK_NB) != 0) {
            return Fail();
        }
    }

    const std::string folder = FolderOf(targetPath);
    RemoveDeadTemporaries(folder);
    tempPath = folder + "/" + tempPrefix + "XXXXXX";
    fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        tempPath.clear();
        return Fail();
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 ||
        ::fchmod(fd, exists ? (original.st_mode & 07777) : NewFileMode()) != 0) {
        return Fail();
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
            error = errno;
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
    if (fd < 0 || failed) {
        Discard();
        return false;
    }
    if (!Flush() || ::fsync(fd) != 0) {
        if (!failed) {
            error = errno;
        }
        Discard();
        return false;
    }
    // The lock on the temporary goes with this close; the rename follows at once.
    const int closing = fd;
    fd = -1;
    if (::close(closing) != 0 || ::rename(tempPath.c_str(), targetPath.c_str()) != 0) {
        return Fail();
    }
    tempPath.clear();
    folderSynced = SyncFolder(FolderOf(targetPath));
    if (!folderSynced) {
        error = errno;
    }
    Discard();
    return true;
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
