#include "platform/FileOps.h"

#include "platform/LargeBuffer.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int OpenRetrying(const char* path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path, flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool WriteAll(int fd, const char* data, size_t size)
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
bool StillNamesFile(const std::string& path, int fd)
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

} // namespace

namespace {

// Opens and measures a regular file below 4 GiB; -1 on failure.
int OpenForWholeRead(const std::string& path, size_t& size)
{
    const int fd = OpenRetrying(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return -1;
    }
    struct stat info
    {
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0 ||
        static_cast<unsigned long long>(info.st_size) >= (1ULL << 32)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<size_t>(info.st_size);
    return fd;
}

// Fewer bytes than the length announced (the file shrank meanwhile) is a failure.
bool ReadExactly(int fd, char* data, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, data + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    return got == size;
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& content)
{
    content.clear();
    size_t size = 0;
    const int fd = OpenForWholeRead(path, size);
    if (fd < 0) {
        return false;
    }
    content.resize(size);
    if (!ReadExactly(fd, content.data(), size)) {
        content.clear();
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, CLargeBuffer& content)
{
    content.Release();
    size_t size = 0;
    const int fd = OpenForWholeRead(path, size);
    if (fd < 0) {
        return false;
    }
    if (!content.Allocate(size)) {
        ::close(fd);
        return false;
    }
    if (!ReadExactly(fd, content.Data(), size)) {
        content.Release();
        return false;
    }
    return true;
}

AppendResult AppendToFile(const std::string& path, std::string_view text)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = OpenRetrying(path.c_str(), O_RDWR | O_APPEND);
        if (fd < 0) {
            return AppendResult::CannotOpen;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return AppendResult::CannotOpen;
        }
        if (!StillNamesFile(path, fd)) {
            ::close(fd);
            continue;
        }
        struct stat info
        {
        };
        if (::fstat(fd, &info) != 0) {
            ::close(fd);
            return AppendResult::WriteFailed;
        }
        // Only CR LF ends the last line for sure: after a bare LF or CR the text would join it.
        std::string bytes;
        if (info.st_size > 0) {
            char last[2] = {0, 0};
            const off_t from = info.st_size >= 2 ? info.st_size - 2 : 0;
            const auto want = static_cast<size_t>(info.st_size - from);
            if (::pread(fd, last + 2 - want, want, from) != static_cast<ssize_t>(want) || last[0] != '\r' ||
                last[1] != '\n') {
                bytes = "\r\n";
            }
        }
        bytes.append(text);
        const bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
        const bool closed = ::close(fd) == 0;
        return ok && closed ? AppendResult::Written : AppendResult::WriteFailed;
    }
    return AppendResult::CannotOpen;
}

CreateResult CreateNewFile(const std::string& path)
{
    const int fd = OpenRetrying(path.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (fd < 0) {
        return errno == EEXIST ? CreateResult::Existed : CreateResult::Failed;
    }
    return ::close(fd) == 0 ? CreateResult::Created : CreateResult::Failed;
}

bool FileExists(const std::string& path)
{
    struct stat info
    {
    };
    return ::stat(path.c_str(), &info) == 0;
}
