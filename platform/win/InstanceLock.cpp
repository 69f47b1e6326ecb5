#include "platform/InstanceLock.h"

#include "platform/LockFileName.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"

#include <windows.h>

CInstanceLock::~CInstanceLock()
{
    Release();
}

// The lock itself is a named mutex; this path is only where a program keeps files that belong to
// the lock's name (the request channel of a running copy).
std::string CInstanceLock::LockPath(const std::string& name)
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    return (length > 0 && length <= MAX_PATH ? Narrow(folder) : std::string(".\\")) + name +
           std::string(LOCK_FILE_SUFFIX);
}

// A mutex named in the session's namespace ("Local\"): one copy per logged-on user, and the
// system closes it with the last handle, so a crash leaves nothing behind.
bool CInstanceLock::Acquire(const std::string& name)
{
    Release();
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, (L"Local\\" + Widen(name)).c_str());
    if (mutex == nullptr) {
        return false;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    fd = HandleSlot(mutex);
    return true;
}

void CInstanceLock::Release()
{
    if (fd >= 0) {
        ::CloseHandle(SlotHandle(fd));
        fd = -1;
    }
}
