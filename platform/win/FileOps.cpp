#include "platform/FileOps.h"

#include "platform/LargeBuffer.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <algorithm>

namespace {

// Readers let everyone else read, write and replace the file meanwhile.
HANDLE OpenForWholeRead(const std::string& path, size_t& size)
{
    const HANDLE file = ::CreateFileW(
        Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return file;
    }
    LARGE_INTEGER length{};
    if (::GetFileType(file) != FILE_TYPE_DISK || !::GetFileSizeEx(file, &length) || length.QuadPart < 0 ||
        static_cast<unsigned long long>(length.QuadPart) >= (1ULL << 32)) {
        ::CloseHandle(file);
        return INVALID_HANDLE_VALUE;
    }
    size = static_cast<size_t>(length.QuadPart);
    return file;
}

// Fewer bytes than the length announced (the file shrank meanwhile) is a failure.
bool ReadExactly(HANDLE file, char* data, size_t size)
{
    size_t got = 0;
    while (got < size) {
        const DWORD want = static_cast<DWORD>(std::min<size_t>(size - got, 1u << 30));
        DWORD n = 0;
        if (!::ReadFile(file, data + got, want, &n, nullptr) || n == 0) {
            break;
        }
        got += n;
    }
    ::CloseHandle(file);
    return got == size;
}

bool WriteAll(HANDLE file, const char* data, size_t size)
{
    while (size > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(file, data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

bool EndsWithLineFeed(HANDLE file, LONGLONG size)
{
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(size - 1);
    at.OffsetHigh = static_cast<DWORD>((size - 1) >> 32);
    char last = 0;
    DWORD n = 0;
    return ::ReadFile(file, &last, 1, &n, &at) && n == 1 && last == '\n';
}

} // namespace

bool ReadWholeFile(const std::string& path, std::string& content)
{
    content.clear();
    size_t size = 0;
    const HANDLE file = OpenForWholeRead(path, size);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    content.resize(size);
    if (!ReadExactly(file, content.data(), size)) {
        content.clear();
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, CLargeBuffer& content)
{
    content.Release();
    size_t size = 0;
    const HANDLE file = OpenForWholeRead(path, size);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    if (!content.Allocate(size)) {
        ::CloseHandle(file);
        return false;
    }
    if (!ReadExactly(file, content.Data(), size)) {
        content.Release();
        return false;
    }
    return true;
}

// Others may only read while the line is written; without FILE_SHARE_DELETE nobody can rename a
// new file over this one until the handle is closed, so the line cannot go to a file that is
// being replaced.
AppendResult AppendToFile(const std::string& path, std::string_view text)
{
    const HANDLE file = ::CreateFileW(Widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return AppendResult::CannotOpen;
    }
    if (::GetFileType(file) != FILE_TYPE_DISK || !LockForWriting(file)) {
        ::CloseHandle(file);
        return AppendResult::CannotOpen;
    }
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(file, &size)) {
        ::CloseHandle(file);
        return AppendResult::WriteFailed;
    }
    std::string bytes;
    if (size.QuadPart > 0 && !EndsWithLineFeed(file, size.QuadPart)) {
        bytes = "\r\n";
    }
    bytes.append(text);
    LARGE_INTEGER end{};
    const bool ok = ::SetFilePointerEx(file, LARGE_INTEGER{}, &end, FILE_END) &&
                    WriteAll(file, bytes.data(), bytes.size()) && ::FlushFileBuffers(file);
    const bool closed = ::CloseHandle(file) != 0;
    return ok && closed ? AppendResult::Written : AppendResult::WriteFailed;
}

CreateResult CreateNewFile(const std::string& path)
{
    const HANDLE file = ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS ? CreateResult::Existed
                                                                           : CreateResult::Failed;
    }
    return ::CloseHandle(file) ? CreateResult::Created : CreateResult::Failed;
}

bool FileExists(const std::string& path)
{
    return ::GetFileAttributesW(Widen(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}
