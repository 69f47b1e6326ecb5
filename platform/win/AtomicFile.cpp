#include "platform/AtomicFile.h"

#include "platform/win/Handle.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <algorithm>
#include <atomic>

namespace {

constexpr size_t flushSize = 1 << 16;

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
            return file;
        }
    }
    return INVALID_HANDLE_VALUE;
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

    WIN32_FILE_ATTRIBUTE_DATA original{};
    const bool exists = ::GetFileAttributesExW(Widen(path).c_str(), GetFileExInfoStandard, &original) != 0;
    if (exists && (original.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY))) {
        return false;
    }
    // Hold the writers' lock of the original while replacing it, so an append in flight finishes
    // first and one that comes later sees the new file.
    if (exists) {
        const HANDLE lock = ::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        targetLockFd = HandleSlot(lock);
        if (targetLockFd < 0 || ::GetFileType(lock) != FILE_TYPE_DISK || !LockForWriting(lock)) {
            Discard();
            return false;
        }
    }
    fd = HandleSlot(CreateTemporary(FolderOf(path), tempPath));
    if (fd < 0) {
        tempPath.clear();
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
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(SlotHandle(fd), data, chunk, &written, nullptr) || written == 0) {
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
// and MOVEFILE_WRITE_THROUGH returns only once the rename is on the disk. ReplaceFileW is not
// used: it is several steps (with a backup name in between) that can fail half-way, and it
// carries the original's security settings over, which a temporary file created in the same
// folder inherits anyway.
bool CAtomicFile::Commit()
{
    if (fd < 0 || failed || !Flush() || !::FlushFileBuffers(SlotHandle(fd))) {
        Discard();
        return false;
    }
    const int closing = fd;
    fd = -1;
    if (!::CloseHandle(SlotHandle(closing))) {
        Discard();
        return false;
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
        Discard();
        return false;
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
