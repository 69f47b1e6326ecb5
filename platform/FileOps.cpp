#include "platform/FileOps.h"

#include "platform/LargeBuffer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

namespace {

int openRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Closes fd without losing the errno of the failure that made the caller give up.
void closeKeepingError(int fd)
{
    const int error = errno;
    ::close(fd);
    errno = error;
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// The path must still name the file behind fd: a rewrite may have renamed a new file over it
// between our open and our lock, and a line written to the old one would be lost.
bool stillNamesFile(const std::string& path, int fd)
{
    struct stat byPath
    {
    };
    struct stat byFd
    {
    };
    return ::stat(path.c_str(), &byPath) == 0 && ::fstat(fd, &byFd) == 0 && byPath.st_dev == byFd.st_dev &&
           byPath.st_ino == byFd.st_ino;
}

// Opened without waiting (a FIFO would block the open and every read) and checked to be a
// regular file; -1 with errno set otherwise.
int openRegular(const char* path, int flags, struct stat& info, mode_t mode = 0)
{
    const int fd = openRetrying(path, flags | O_NONBLOCK, mode);
    if (fd < 0) {
        return -1;
    }
    if (::fstat(fd, &info) != 0) {
        closeKeepingError(fd);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = errNotRegularFile;
        return -1;
    }
    return fd;
}

// Opens and measures a regular file below 4 GiB; -1 on failure.
int openForWholeRead(const std::string& path, size_t& size)
{
    struct stat info
    {
    };
    const int fd = openRegular(path.c_str(), O_RDONLY, info);
    if (fd < 0) {
        return -1;
    }
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) >= (1ULL << 32)) {
        ::close(fd);
        errno = EFBIG;
        return -1;
    }
    size = static_cast<size_t>(info.st_size);
    return fd;
}

// Fewer bytes than the length announced (the file shrank meanwhile) is a failure.
bool readExactly(int fd, char* data, size_t size)
{
    size_t got = 0;
    int error = EIO;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            error = errno;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    errno = got == size ? 0 : error;
    return got == size;
}

// The CR LF that has to go before text appended to a file of size bytes.
std::string lineBreakBefore(int fd, off_t size)
{
    if (size == 0) {
        return {};
    }
    // Only CR LF ends the last line for sure: after a bare LF or CR the text would join it.
    char last[2] = {0, 0};
    const off_t from = size >= 2 ? size - 2 : 0;
    const auto want = static_cast<size_t>(size - from);
    if (::pread(fd, last + 2 - want, want, from) == static_cast<ssize_t>(want) && last[0] == '\r' &&
        last[1] == '\n') {
        return {};
    }
    return "\r\n";
}

// Writes text at the end of the locked file fd of size bytes; on failure cuts it back, so no
// partial record is left to be read as a real one later.
AppendResult appendLocked(int fd, off_t size, std::string_view text)
{
    std::string bytes = lineBreakBefore(fd, size);
    bytes.append(text);
    if (writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0) {
        return ::close(fd) == 0 ? AppendResult::Written : AppendResult::WriteFailed;
    }
    const int error = errno;
    if (::ftruncate(fd, size) == 0) {
        ::fsync(fd);
    }
    ::close(fd);
    errno = error;
    return AppendResult::WriteFailed;
}

} // namespace

std::string fileErrorText(int error)
{
    switch (error) {
    case errNotRegularFile:
        return "это не обычный файл";
    case errReadOnlyFile:
        return "файл только для чтения";
    default:
        return std::strerror(error);
    }
}

bool readWholeFile(const std::string& path, std::string& content)
{
    content.clear();
    size_t size = 0;
    const int fd = openForWholeRead(path, size);
    if (fd < 0) {
        return false;
    }
    content.resize(size);
    if (!readExactly(fd, content.data(), size)) {
        content.clear();
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, LargeBuffer& content)
{
    content.release();
    size_t size = 0;
    const int fd = openForWholeRead(path, size);
    if (fd < 0) {
        return false;
    }
    if (!content.allocate(size)) {
        closeKeepingError(fd);
        return false;
    }
    if (!readExactly(fd, content.data(), size)) {
        const int error = errno;
        content.release();
        errno = error;
        return false;
    }
    return true;
}

AppendResult appendToFile(const std::string& path, std::string_view text, AppendLock lock)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        struct stat info
        {
        };
        const int fd = openRegular(path.c_str(), O_RDWR | O_APPEND, info);
        if (fd < 0) {
            return AppendResult::CannotOpen;
        }
        // Guarded, the lock is still taken when free, to keep out appenders without the guard.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && lock == AppendLock::Take) {
            closeKeepingError(fd);
            return AppendResult::CannotOpen;
        }
        if (!stillNamesFile(path, fd)) {
            ::close(fd);
            continue;
        }
        if (::fstat(fd, &info) != 0) {
            closeKeepingError(fd);
            return AppendResult::WriteFailed;
        }
        return appendLocked(fd, info.st_size, text);
    }
    errno = EAGAIN;
    return AppendResult::CannotOpen;
}

CreateResult createNewFile(const std::string& path)
{
    const int fd = openRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        return errno == EEXIST ? CreateResult::Existed : CreateResult::Failed;
    }
    return ::close(fd) == 0 ? CreateResult::Created : CreateResult::Failed;
}

bool fileExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0;
}

bool sameFile(const std::string& a, const std::string& b)
{
    struct stat first
    {
    };
    struct stat second
    {
    };
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

bool isRegularFile(const std::string& path, Links links)
{
    struct stat info
    {
    };
    if ((links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = errNotRegularFile;
        return false;
    }
    return true;
}

std::string fileIdentity(const std::string& path)
{
    struct stat info
    {
    };
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    char text[48];
    std::snprintf(text, sizeof text, "%llx-%llx", static_cast<unsigned long long>(info.st_dev),
                  static_cast<unsigned long long>(info.st_ino));
    return text;
}

std::vector<std::string> filesNamedFrom(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    const std::string stem = slash == std::string::npos ? path : path.substr(slash + 1);
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return found;
    }
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, stem.c_str(), stem.size()) == 0) {
            found.push_back(path.substr(0, path.size() - stem.size()) + entry->d_name);
        }
    }
    ::closedir(dir);
    return found;
}

bool renameFile(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return false;
    }
    const auto slash = to.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : to.substr(0, slash == 0 ? 1 : slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

bool removeFile(const std::string& path)
{
    return ::unlink(path.c_str()) == 0;
}

} // namespace zelta
