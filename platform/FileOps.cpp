#include "platform/FileOps.h"

#include "platform/LargeBuffer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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

AppendResult appendToFile(const std::string& path, std::string_view text)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        struct stat info
        {
        };
        const int fd = openRegular(path.c_str(), O_RDWR | O_APPEND, info);
        if (fd < 0) {
            return AppendResult::CannotOpen;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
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

AppendResult appendToSideFile(const std::string& path, std::string_view text, const std::string& modelPath)
{
    struct stat info
    {
    };
    const mode_t mode = ::stat(modelPath.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0600;
    const int flags = O_RDWR | O_APPEND | O_NOFOLLOW;
    int fd = openRegular(path.c_str(), flags | O_CREAT | O_EXCL, info, mode);
    const bool created = fd >= 0;
    if (created) {
        ::fchmod(fd, mode);
    } else if (errno == EEXIST) {
        fd = openRegular(path.c_str(), flags, info);
    }
    if (fd < 0) {
        return AppendResult::CannotOpen;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0) {
        closeKeepingError(fd);
        return AppendResult::CannotOpen;
    }
    const AppendResult result = appendLocked(fd, info.st_size, text);
    if (result != AppendResult::Written && created) {
        const int error = errno;
        ::unlink(path.c_str());
        errno = error;
    }
    return result;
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
