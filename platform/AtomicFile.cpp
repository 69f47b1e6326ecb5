#include "platform/AtomicFile.h"

#include "platform/FileOps.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

namespace {

constexpr size_t flushSize = 1 << 16;
constexpr char tempPrefix[] = ".zelta-";
constexpr size_t tempNameSize = sizeof tempPrefix - 1 + 6;

std::string folderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// A rewrite holds a lock on its temporary file from just after creating it until the rename has
// given the file its real name. A temporary of ours that nobody holds and that nobody has written
// to for a while was left by a run that was killed: it is removed, so killed runs do not fill the
// folder. The age covers the moment between another rewrite's creating its temporary and locking
// it, when the lock alone would not tell a live temporary from a dead one.
void removeDeadTemporaries(const std::string& folder)
{
    constexpr time_t deadAfterSeconds = 600;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dirFd = ::dirfd(dir);
    const time_t now = ::time(nullptr);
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
        struct stat byName
        {
        };
        // The name is checked again under the lock: the file may have been renamed to its real
        // name meanwhile, and a fresh temporary may have taken the name.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
            now - info.st_mtime > deadAfterSeconds && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, entry->d_name, &byName, AT_SYMLINK_NOFOLLOW) == 0 &&
            byName.st_dev == info.st_dev && byName.st_ino == info.st_ino) {
            ::unlinkat(dirFd, entry->d_name, 0);
        }
        ::close(fd);
    }
    ::closedir(dir);
}

// The new file takes the original's owner and group; only root may give a file to someone else,
// and a user only a group of their own. A rewrite that cannot keep them is refused rather than
// take the file from its owner.
bool takeOwnerOf(int fd, const struct stat& original)
{
    const uid_t uid = original.st_uid == ::geteuid() ? static_cast<uid_t>(-1) : original.st_uid;
    const gid_t gid = original.st_gid == ::getegid() ? static_cast<gid_t>(-1) : original.st_gid;
    if (uid == static_cast<uid_t>(-1) && gid == static_cast<gid_t>(-1)) {
        return true;
    }
    return ::fchown(fd, uid, gid) == 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

AtomicFile::~AtomicFile()
{
    discard();
}

bool AtomicFile::fail()
{
    m_error = errno;
    discard();
    return false;
}

bool AtomicFile::open(const std::string& path)
{
    return open(path, std::string());
}

bool AtomicFile::open(const std::string& path, const std::string& modelPath)
{
    discard();
    m_targetPath = path;
    m_failed = false;
    m_folderSynced = true;
    m_error = 0;

    struct stat original
    {
    };
    if (::lstat(path.c_str(), &original) == 0 && S_ISLNK(original.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) == nullptr) {
            return fail();
        }
        m_targetPath = resolved;
    }
    const bool exists = ::stat(m_targetPath.c_str(), &original) == 0;
    if (!exists && errno != ENOENT) {
        return fail();
    }
    struct stat model
    {
    };
    const bool modelled = !exists && !modelPath.empty() && ::stat(modelPath.c_str(), &model) == 0;
    if (exists && !S_ISREG(original.st_mode)) {
        errno = errNotRegularFile;
        return fail();
    }
    if (exists && ((original.st_mode & 0222) == 0 || ::access(m_targetPath.c_str(), W_OK) != 0)) {
        errno = errReadOnlyFile;
        return fail();
    }
    // Hold the original's lock while replacing it, so an append in flight finishes first and an
    // append that comes later sees the new file.
    if (exists) {
        m_targetLockFd = ::open(m_targetPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_targetLockFd < 0 || ::flock(m_targetLockFd, LOCK_EX | LOCK_NB) != 0) {
            return fail();
        }
    }

    const std::string folder = folderOf(m_targetPath);
    removeDeadTemporaries(folder);
    m_tempPath = folder + "/" + tempPrefix + "XXXXXX";
    m_fd = ::mkostemp(m_tempPath.data(), O_CLOEXEC);
    if (m_fd < 0) {
        m_tempPath.clear();
        return fail();
    }
    const struct stat& owner = exists ? original : model;
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0 || ((exists || modelled) && !takeOwnerOf(m_fd, owner)) ||
        ::fchmod(m_fd, exists     ? (original.st_mode & 07777)
                       : modelled ? (model.st_mode & 0777)
                                  : newFileMode()) != 0) {
        return fail();
    }
    return true;
}

bool AtomicFile::write(std::string_view bytes)
{
    if (m_fd < 0 || m_failed) {
        return false;
    }
    m_buffer.append(bytes);
    if (m_buffer.size() >= flushSize) {
        return flush();
    }
    return true;
}

bool AtomicFile::flush()
{
    const char* data = m_buffer.data();
    size_t size = m_buffer.size();
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            m_error = errno;
            m_failed = true;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    m_buffer.clear();
    return true;
}

bool AtomicFile::commit()
{
    if (m_fd < 0 || m_failed) {
        discard();
        return false;
    }
    if (!flush() || ::fsync(m_fd) != 0) {
        if (!m_failed) {
            m_error = errno;
        }
        discard();
        return false;
    }
    // Renamed while still open and locked: closed first, it could be taken for the temporary of
    // a killed run and removed by another rewrite in the same folder.
    if (::rename(m_tempPath.c_str(), m_targetPath.c_str()) != 0) {
        return fail();
    }
    m_tempPath.clear();
    // The data is synced already; closing can no longer lose it.
    ::close(m_fd);
    m_fd = -1;
    m_folderSynced = syncFolder(folderOf(m_targetPath));
    if (!m_folderSynced) {
        m_error = errno;
    }
    discard();
    return true;
}

void AtomicFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.empty()) {
        ::unlink(m_tempPath.c_str());
        m_tempPath.clear();
    }
    if (m_targetLockFd >= 0) {
        ::close(m_targetLockFd);
        m_targetLockFd = -1;
    }
    m_buffer.clear();
    m_buffer.shrink_to_fit();
}

std::string AtomicFile::identity() const
{
    struct stat info
    {
    };
    if (m_fd < 0 || ::fstat(m_fd, &info) != 0) {
        return {};
    }
    char text[48];
    std::snprintf(text, sizeof text, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return text;
}

bool AtomicFile::replace(const std::string& path, std::string_view contents)
{
    AtomicFile file;
    return file.open(path) && file.write(contents) && file.commit();
}

} // namespace zelta
