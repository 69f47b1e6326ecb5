#include "platform/InstanceLock.h"

#include "platform/LockFileName.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"

#include <windows.h>

namespace zelta {

InstanceLock::~InstanceLock()
{
    release();
}

// The lock itself is a named mutex; this path is only where a program keeps files that belong to
// the lock's name (the request channel of a running copy).
std::string InstanceLock::lockPath(const std::string& name)
{
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    return (length > 0 && length <= MAX_PATH ? narrow(folder) : std::string(".\\")) + name +
           std::string(lockFileSuffix);
}

// A mutex named in the session's namespace ("Local\"): one copy per logged-on user, and the
// system closes it with the last handle, so a crash leaves nothing behind.
bool InstanceLock::acquire(const std::string& name)
{
    release();
    const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, (L"Local\\" + widen(name)).c_str());
    if (mutex == nullptr) {
        return false;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        return false;
    }
    m_fd = handleSlot(mutex);
    return true;
}

void InstanceLock::release()
{
    if (m_fd >= 0) {
        ::CloseHandle(slotHandle(m_fd));
        m_fd = -1;
    }
}

} // namespace zelta
