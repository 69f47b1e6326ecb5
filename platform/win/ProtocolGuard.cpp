/*
 * Guards a protocol with locks on a separate file beside it, one byte for changing the protocol
 * and one for running on it. Each hold call opens the lock file, which first drops whatever the
 * guard held, and then takes its byte. On success the open handle stays in m_fd and keeps the lock
 * alive; a failed attempt closes it again. Releasing or destroying the guard closes the handle,
 * and the locks go with it.
 */
#include "platform/ProtocolGuard.h"

#include "platform/FileOps.h"
#include "platform/LockFileName.h"
#include "platform/win/Handle.h"
#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <cerrno>

namespace zelta {

// The same two one-byte locks as on Linux, taken with LockFileEx on the lock file. Locks of
// Windows are mandatory for the bytes they cover, which is harmless here: nobody reads the lock
// file.
namespace {

constexpr DWORD rewriteByte = 0;
constexpr DWORD runByte = 1;

enum class LockMode
{
    Shared,
    Exclusive
};

// The offset picks the byte and the length is 1. Failing at once leaves the waiting to lock(),
// which can limit it.
bool lockByte(HANDLE file, DWORD offset, LockMode mode)
{
    OVERLAPPED at{};
    at.Offset = offset;
    return ::LockFileEx(
               file, LOCKFILE_FAIL_IMMEDIATELY | (mode == LockMode::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0),
               0, 1, 0, &at) != 0;
}

// Gives up one byte while the handle stays open, so a lock on the other byte survives.
void unlockByte(HANDLE file, DWORD offset)
{
    OVERLAPPED at{};
    at.Offset = offset;
    ::UnlockFileEx(file, 0, 1, 0, &at);
}

// The final path of an existing protocol, through links; the path as given otherwise.
std::string resolvedPath(const std::string& path)
{
    // Access 0 is enough to ask for the name, and the full sharing flags leave other users of the
    // file undisturbed.
    const HANDLE file =
        ::CreateFileW(widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    // A buffer that is too small returns the needed size with the terminator, hence the second
    // call. If the path still does not fit, the given one is used.
    if (length >= resolved.size()) {
        resolved.resize(length + 1);
        length = ::GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
    }
    ::CloseHandle(file);
    if (length == 0 || length >= resolved.size()) {
        return path;
    }
    resolved.resize(length);
    // "\\?\C:\..." back to "C:\..."; a network path keeps its long form.
    if (resolved.rfind(L"\\\\?\\", 0) == 0 && resolved.size() > 6 && resolved[5] == L':') {
        resolved.erase(0, 4);
    }
    return narrow(resolved);
}

} // namespace

ProtocolGuard::~ProtocolGuard()
{
    release();
}

std::string ProtocolGuard::lockPath(const std::string& protocolPath)
{
    return resolvedPath(protocolPath).append(lockFileSuffix);
}

bool ProtocolGuard::open(const std::string& protocolPath)
{
    release();
    // Nothing is created beside what is not a protocol: a missing path, a folder.
    if (!isRegularFile(protocolPath)) {
        return false;
    }
    // Links are resolved before the suffix is added, so a protocol reached through a link and
    // directly gets the same lock file.
    const std::wstring path = widen(lockPath(protocolPath));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    // OPEN_ALWAYS would follow a link to its target, so an existing folder or reparse point under
    // this name is refused beforehand.
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        errno = errNotRegularFile;
        return false;
    }
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return setErrnoFromLastError();
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        errno = errNotRegularFile;
        return false;
    }
    m_fd = handleSlot(file);
    return true;
}

// Tries at once and then about every 5 ms: waitMs 10 gives tries at 0, 5 and 10, while waitMs 0
// gives just one. A type other than 0 asks for an exclusive lock. A held byte ends in the caller's
// busy result with errno EAGAIN; another error ends in Failed without waiting.
ProtocolGuard::Result ProtocolGuard::lock(short type, int offset, int waitMs, Result busy)
{
    constexpr int step = 5;
    for (int waited = 0;; waited += step) {
        if (lockByte(slotHandle(m_fd), static_cast<DWORD>(offset),
                     type != 0 ? LockMode::Exclusive : LockMode::Shared)) {
            return Result::Held;
        }
        // Saved first, because release() calls Windows again and may change the last error.
        const DWORD error = ::GetLastError();
        const bool held = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
        if (!held || waited >= waitMs) {
            release();
            errno = held ? EAGAIN : errnoFromWindows(error);
            return held ? busy : Result::Failed;
        }
        ::Sleep(step);
    }
}

ProtocolGuard::Result ProtocolGuard::holdForRewrite(const std::string& protocolPath, RunningProgram running,
                                                    int waitMs)
{
    if (!open(protocolPath)) {
        return Result::Failed;
    }
    const Result locked = lock(1, rewriteByte, waitMs, Result::Rewriting);
    if (locked != Result::Held || running == RunningProgram::Allowed) {
        return locked;
    }
    // Nobody runs on the protocol when the run byte can be had exclusively for a moment.
    if (!lockByte(slotHandle(m_fd), runByte, LockMode::Exclusive)) {
        release();
        return Result::Running;
    }
    // Only the probe is undone, the rewrite byte stays locked. If the run byte were kept, holdRun
    // elsewhere would report Running during a mere rewrite.
    unlockByte(slotHandle(m_fd), runByte);
    return Result::Held;
}

ProtocolGuard::Result ProtocolGuard::holdForAppend(const std::string& protocolPath, int waitMs)
{
    if (!open(protocolPath)) {
        return Result::Failed;
    }
    // Shared locks let several appenders in together, while the exclusive lock of a rewrite keeps
    // them out and they keep it out.
    return lock(0, rewriteByte, waitMs, Result::Rewriting);
}

ProtocolGuard::Result ProtocolGuard::holdRun(const std::string& protocolPath)
{
    if (!open(protocolPath)) {
        return Result::Failed;
    }
    // No waiting here: a run byte locked through another handle gives Running on the first try.
    return lock(1, runByte, 0, Result::Running);
}

void ProtocolGuard::release()
{
    if (m_fd >= 0) {
        ::CloseHandle(slotHandle(m_fd));
        // -1 marks that no handle is open, so a repeated release() does nothing.
        m_fd = -1;
    }
}

} // namespace zelta
