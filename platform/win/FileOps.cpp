#include "platform/FileOps.h"

#include "platform/LargeBuffer.h"
#include "platform/win/Handle.h"
#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zelta {

namespace {

// Closes the handle without losing the errno of the failure that made the caller give up.
void closeKeepingError(HANDLE file)
{
    const int error = errno;
    ::CloseHandle(file);
    errno = error;
}

// Opened and checked to be a file on a disk (not a folder, a pipe or a device); errno tells why
// not otherwise.
HANDLE openRegular(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flags = 0)
{
    const HANDLE file = ::CreateFileW(widen(path).c_str(), access, share, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL | flags, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        // A folder cannot be opened as a file at all; it is refused as what it is.
        const DWORD error = ::GetLastError();
        const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
        const bool folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        errno = folder ? errNotRegularFile : errnoFromWindows(error);
        return file;
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        errno = errNotRegularFile;
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

// Readers let everyone else read, write and replace the file meanwhile.
HANDLE openForWholeRead(const std::string& path, size_t& size)
{
    const HANDLE file =
        openRegular(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING,
                    FILE_FLAG_SEQUENTIAL_SCAN);
    if (file == INVALID_HANDLE_VALUE) {
        return file;
    }
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(file, &length)) {
        setErrnoFromLastError();
        closeKeepingError(file);
        return INVALID_HANDLE_VALUE;
    }
    if (length.QuadPart < 0 || static_cast<unsigned long long>(length.QuadPart) >= (1ULL << 32)) {
        ::CloseHandle(file);
        errno = EFBIG;
        return INVALID_HANDLE_VALUE;
    }
    size = static_cast<size_t>(length.QuadPart);
    return file;
}

// Fewer bytes than the length announced (the file shrank meanwhile) is a failure.
bool readExactly(HANDLE file, char* data, size_t size)
{
    size_t got = 0;
    int error = EIO;
    while (got < size) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 30));
        DWORD n = 0;
        if (!::ReadFile(file, data + got, want, &n, nullptr)) {
            error = errnoFromWindows(::GetLastError());
            break;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    ::CloseHandle(file);
    errno = got == size ? 0 : error;
    return got == size;
}

bool writeAll(HANDLE file, const char* data, size_t size)
{
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr)) {
            return setErrnoFromLastError();
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// The CR LF that has to go before text appended to a file of size bytes: only CR LF ends the last
// line for sure, after a bare LF or CR the text would join it.
std::string lineBreakBefore(HANDLE file, LONGLONG size)
{
    if (size == 0) {
        return {};
    }
    const LONGLONG from = size >= 2 ? size - 2 : 0;
    const auto want = static_cast<DWORD>(size - from);
    char last[2] = {0, 0};
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(from);
    at.OffsetHigh = static_cast<DWORD>(from >> 32);
    DWORD n = 0;
    if (::ReadFile(file, last + 2 - want, want, &n, &at) && n == want && last[0] == '\r' && last[1] == '\n') {
        return {};
    }
    return "\r\n";
}

// Writes text at the end of the locked file of size bytes; on failure cuts it back, so no partial
// record is left to be read as a real one later.
AppendResult appendLocked(HANDLE file, LONGLONG size, std::string_view text)
{
    std::string bytes = lineBreakBefore(file, size);
    bytes.append(text);
    LARGE_INTEGER end{};
    end.QuadPart = size;
    if (::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && writeAll(file, bytes.data(), bytes.size()) &&
        (::FlushFileBuffers(file) || setErrnoFromLastError())) {
        return ::CloseHandle(file) ? AppendResult::Written : AppendResult::WriteFailed;
    }
    const int error = errno;
    if (::SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && ::SetEndOfFile(file)) {
        ::FlushFileBuffers(file);
    }
    ::CloseHandle(file);
    errno = error;
    return AppendResult::WriteFailed;
}

bool sizeOf(HANDLE file, LONGLONG& size)
{
    LARGE_INTEGER length{};
    if (!::GetFileSizeEx(file, &length)) {
        return setErrnoFromLastError();
    }
    size = length.QuadPart;
    return true;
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
    const HANDLE file = openForWholeRead(path, size);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    content.resize(size);
    if (!readExactly(file, content.data(), size)) {
        content.clear();
        return false;
    }
    return true;
}

bool readWholeFile(const std::string& path, LargeBuffer& content)
{
    content.release();
    size_t size = 0;
    const HANDLE file = openForWholeRead(path, size);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (!content.allocate(size)) {
        errno = ENOMEM;
        ::CloseHandle(file);
        return false;
    }
    if (!readExactly(file, content.data(), size)) {
        const int error = errno;
        content.release();
        errno = error;
        return false;
    }
    return true;
}

// Others may only read while the line is written; without FILE_SHARE_DELETE nobody can rename a
// new file over this one until the handle is closed, so the line cannot go to a file that is
// being replaced.
AppendResult appendToFile(const std::string& path, std::string_view text, AppendLock lock)
{
    const HANDLE file = openRegular(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        return AppendResult::CannotOpen;
    }
    // Guarded, the lock is still taken when free, to keep out appenders without the guard.
    if (!lockForWriting(file) && lock == AppendLock::Take) {
        ::CloseHandle(file);
        errno = EAGAIN;
        return AppendResult::CannotOpen;
    }
    LONGLONG size = 0;
    if (!sizeOf(file, size)) {
        closeKeepingError(file);
        return AppendResult::WriteFailed;
    }
    return appendLocked(file, size, text);
}

CreateResult createNewFile(const std::string& path)
{
    const HANDLE file = ::CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        setErrnoFromLastError();
        return errno == EEXIST ? CreateResult::Existed : CreateResult::Failed;
    }
    return ::CloseHandle(file) ? CreateResult::Created : CreateResult::Failed;
}

bool fileExists(const std::string& path)
{
    return ::GetFileAttributesW(widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool sameFile(const std::string& a, const std::string& b)
{
    const auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
        const HANDLE file =
            ::CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                          nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            return false;
        }
        const bool ok = ::GetFileInformationByHandle(file, &info) != 0;
        ::CloseHandle(file);
        return ok;
    };
    BY_HANDLE_FILE_INFORMATION first{};
    BY_HANDLE_FILE_INFORMATION second{};
    return identity(a, first) && identity(b, second) &&
           first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
           first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

bool isRegularFile(const std::string& path, Links links)
{
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        setErrnoFromLastError();
        return false;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (links == Links::DontFollow && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
        errno = errNotRegularFile;
        return false;
    }
    return true;
}

std::string fileIdentity(const std::string& path)
{
    const HANDLE file =
        ::CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return {};
    }
    std::string identity = handleIdentity(file);
    ::CloseHandle(file);
    return identity;
}

std::vector<std::string> filesNamedFrom(const std::string& path)
{
    std::vector<std::string> found;
    const auto slash = path.find_last_of("/\\:");
    const std::string folderPart = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    WIN32_FIND_DATAW entry{};
    const HANDLE search = ::FindFirstFileW(widen(path + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE) {
        return found;
    }
    do {
        found.push_back(folderPart + narrow(entry.cFileName));
    } while (::FindNextFileW(search, &entry));
    ::FindClose(search);
    return found;
}

bool renameFile(const std::string& from, const std::string& to)
{
    if (!::MoveFileExW(widen(from).c_str(), widen(to).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return setErrnoFromLastError();
    }
    return true;
}

bool removeFile(const std::string& path)
{
    if (!::DeleteFileW(widen(path).c_str())) {
        return setErrnoFromLastError();
    }
    return true;
}

} // namespace zelta
