#include "platform/AtomicFile.h"

#include "platform/FileOps.h"
#include "platform/win/Handle.h"
#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

constexpr size_t flushSize = 1 << 16;
const wchar_t* const tempPrefix = L".zelta-";

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of("/\\");
    if (slash == std::string::npos) {
        return ".";
    }
    return path.substr(0, slash + (slash == 0 || path[slash - 1] == ':' ? 1 : 0));
}

std::string Joined(const std::string& folder, const std::string& name)
{
    const char last = folder.back();
    return folder + (last == '/' || last == '\\' ? "" : "\\") + name;
}

// The file a link points to; the path itself for anything else.
std::string FinalPath(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        return path;
    }
    const HANDLE file =
        ::CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    wchar_t resolved[32768];
    const DWORD length = ::GetFinalPathNameByHandleW(file, resolved, 32768, 0);
    ::CloseHandle(file);
    if (length == 0 || length >= 32768) {
        return path;
    }
    std::wstring text(resolved, length);
    if (text.rfind(L"\\\\?\\", 0) == 0 && text.size() > 6 && text[5] == L':') {
        text.erase(0, 4);
    }
    return Narrow(text);
}

// A rewrite keeps its temporary file open without sharing until it renames or removes it, so a
// temporary of ours that can be deleted was left by a run that was killed.
void RemoveDeadTemporaries(const std::string& folder)
{
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(Widen(Joined(folder, ".zelta-*")).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) {
        return;
    }
    do {
        if (!(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) &&
            std::wstring(found.cFileName).rfind(tempPrefix, 0) == 0) {
            ::DeleteFileW(Widen(Joined(folder, Narrow(found.cFileName))).c_str());
        }
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new file of our own in the folder; its name is made of the process, the time and a counter.
HANDLE CreateTemporary(const std::string& folder, std::string& path)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = ".zelta-" + std::to_string(::GetCurrentProcessId()) + "-" +
                                 std::to_string(::GetTickCount()) + "-" + std::to_string(counter++);
        path = Joined(folder, name);
        const HANDLE file = ::CreateFileW(Widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS) {
            if (file == INVALID_HANDLE_VALUE) {
                SetErrnoFromLastError();
            }
            return file;
        }
    }
    errno = EEXIST;
    return INVALID_HANDLE_VALUE;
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
    targetPath = FinalPath(path);
    failed = false;
    folderSynced = true;
    error = 0;

    WIN32_FILE_ATTRIBUTE_DATA original{};
    const bool exists =
        ::GetFileAttributesExW(Widen(targetPath).c_str(), GetFileExInfoStandard, &original) != 0;
    if (!exists && ::GetLastError() != ERROR_FILE_NOT_FOUND) {
        SetErrnoFromLastError();
        return Fail();
    }
    if (exists && (original.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = errNotRegularFile;
        return Fail();
    }
    if (exists && (original.dwFileAttributes & FILE_ATTRIBUTE_READONLY)) {
        errno = errReadOnlyFile;
        return Fail();
    }
    // Hold the writers' lock of the original while replacing it, so an append in flight finishes
    // first and one that comes later sees the new file.
    if (exists) {
        const HANDLE lock = ::CreateFileW(Widen(targetPath).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (lock == INVALID_HANDLE_VALUE) {
            SetErrnoFromLastError();
            return Fail();
        }
        targetLockFd = HandleSlot(lock);
        if (::GetFileType(lock) != FILE_TYPE_DISK) {
            errno = errNotRegularFile;
            return Fail();
        }
        if (!LockForWriting(lock)) {
            errno = EAGAIN;
            return Fail();
        }
    }
    const std::string folder = FolderOf(targetPath);
    RemoveDeadTemporaries(folder);
    fd = HandleSlot(CreateTemporary(folder, tempPath));
    if (fd < 0) {
        tempPath.clear();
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
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(SlotHandle(fd), data, chunk, &written, nullptr) || written == 0) {
            error = ErrnoFromWindows(::GetLastError());
            failed = true;
            return false;
        }
        data += written;
        size -= written;
    }
    buffer.clear();
    return true;
}

// MoveFileExW replaces the original in one rename within its folder, which NTFS does atomically,
// and MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk, so there is no folder
// to sync afterwards. ReplaceFileW is not used: it is several steps (with a backup name in
// between) that can fail half-way, and it carries the original's security settings over, which a
// temporary file created in the same folder inherits anyway.
bool CAtomicFile::Commit()
{
    if (fd < 0 || failed) {
        Discard();
        return false;
    }
    if (!Flush() || !::FlushFileBuffers(SlotHandle(fd))) {
        if (!failed) {
            error = ErrnoFromWindows(::GetLastError());
        }
        Discard();
        return false;
    }
    const int closing = fd;
    fd = -1;
    if (!::CloseHandle(SlotHandle(closing))) {
        SetErrnoFromLastError();
        return Fail();
    }
    // A file cannot be renamed over while a handle of ours holds it. Appenders open the file
    // without FILE_SHARE_DELETE, so one that comes between here and the rename makes the rename
    // fail instead of losing its line.
    if (targetLockFd >= 0) {
        ::CloseHandle(SlotHandle(targetLockFd));
        targetLockFd = -1;
    }
    if (!::MoveFileExW(Widen(tempPath).c_str(), Widen(targetPath).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetErrnoFromLastError();
        return Fail();
    }
    tempPath.clear();
    Discard();
    return true;
}

void CAtomicFile::Discard()
{
    if (fd >= 0) {
        ::CloseHandle(SlotHandle(fd));
        fd = -1;
    }
    if (!tempPath.empty()) {
        ::DeleteFileW(Widen(tempPath).c_str());
        tempPath.clear();
    }
    if (targetLockFd >= 0) {
        ::CloseHandle(SlotHandle(targetLockFd));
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
