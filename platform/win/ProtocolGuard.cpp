#include "platform/ProtocolGuard.h"

#include "platform/LockFileName.h"
#include "platform/win/Handle.h"
#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <cerrno>

// The same two one-byte locks as on Linux, taken with LockFileEx on the lock file. Locks of
// Windows are mandatory for the bytes they cover, which is harmless here: nobody reads the lock
// file.
namespace {

constexpr DWORD rewriteByte = 0;
constexpr DWORD runByte = 1;

bool LockByte(HANDLE file, DWORD byte, bool exclusive)
{
    OVERLAPPED at{};
    at.Offset = byte;
    return ::LockFileEx(file, LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0), 0, 1, 0,
                        &at) != 0;
}

void UnlockByte(HANDLE file, DWORD byte)
{
    OVERLAPPED at{};
    at.Offset = byte;
    ::UnlockFileEx(file, 0, 1, 0, &at);
}

// The final path of an existing protocol, through links; the path as given otherwise.
std::string ResolvedPath(const std::string& path)
{
    const HANDLE file =
        ::CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(file, resolved.data(), static_cast<DWORD>(resolved.size()), 0);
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
    return Narrow(resolved);
}

} // namespace

CProtocolGuard::~CProtocolGuard()
{
    Release();
}

std::string CProtocolGuard::LockPath(const std::string& protoPath)
{
    return ResolvedPath(protoPath).append(LOCK_FILE_SUFFIX);
}

bool CProtocolGuard::Open(const std::string& protoPath, bool)
{
    Release();
    const std::wstring path = Widen(LockPath(protoPath));
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
        errno = EINVAL;
        return false;
    }
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return SetErrnoFromLastError();
    }
    if (::GetFileType(file) != FILE_TYPE_DISK) {
        ::CloseHandle(file);
        errno = EINVAL;
        return false;
    }
    fd = HandleSlot(file);
    return true;
}

CProtocolGuard::Result CProtocolGuard::Lock(short type, int byte, int waitMs, Result busy)
{
    constexpr int step = 5;
    for (int waited = 0;; waited += step) {
        if (LockByte(SlotHandle(fd), static_cast<DWORD>(byte), type != 0)) {
            return Result::Held;
        }
        const DWORD error = ::GetLastError();
        const bool held = error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING;
        if (!held || waited >= waitMs) {
            Release();
            errno = held ? EAGAIN : ErrnoFromWindows(error);
            return held ? busy : Result::Failed;
        }
        ::Sleep(step);
    }
}

CProtocolGuard::Result CProtocolGuard::HoldForRewrite(const std::string& protoPath, bool refuseWhileRunning,
                                                      int waitMs)
{
    if (!Open(protoPath, true)) {
        return Result::Failed;
    }
    const Result locked = Lock(1, rewriteByte, waitMs, Result::Rewriting);
    if (locked != Result::Held || !refuseWhileRunning) {
        return locked;
    }
    // Nobody runs on the protocol when the run byte can be had exclusively for a moment.
    if (!LockByte(SlotHandle(fd), runByte, true)) {
        Release();
        return Result::Running;
    }
    UnlockByte(SlotHandle(fd), runByte);
    return Result::Held;
}

CProtocolGuard::Result CProtocolGuard::HoldForAppend(const std::string& protoPath, int waitMs)
{
    if (!Open(protoPath, false)) {
        return Result::Failed;
    }
    return Lock(0, rewriteByte, waitMs, Result::Rewriting);
}

CProtocolGuard::Result CProtocolGuard::HoldRun(const std::string& protoPath)
{
    if (!Open(protoPath, false)) {
        return Result::Failed;
    }
    return Lock(0, runByte, 0, Result::Failed);
}

void CProtocolGuard::Release()
{
    if (fd >= 0) {
        ::CloseHandle(SlotHandle(fd));
        fd = -1;
    }
}
