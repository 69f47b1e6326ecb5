#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace zelta {

// The platform classes keep an int where POSIX keeps a descriptor. A kernel handle fits one:
// 64-bit Windows keeps handles within 32 bits so that they can be passed to 32-bit processes,
// and sign extension gives the handle back. -1 stands for "none", as INVALID_HANDLE_VALUE does.
inline int handleSlot(HANDLE handle)
{
    return handle == nullptr || handle == INVALID_HANDLE_VALUE
               ? -1
               : static_cast<int>(reinterpret_cast<std::intptr_t>(handle));
}

inline HANDLE slotHandle(int slot)
{
    return reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(slot));
}

// The byte the writers of a file lock. Windows locks are mandatory for the bytes they cover, so
// the lock sits far beyond any real content: readers never touch it and read without waiting.
constexpr DWORD writerLockOffsetHigh = 0x40000000;

inline bool lockForWriting(HANDLE file)
{
    OVERLAPPED at{};
    at.OffsetHigh = writerLockOffsetHigh;
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at) != 0;
}

// The volume and the file's index on it, as text; empty when the system does not tell.
inline std::string handleIdentity(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(file, &info)) {
        return {};
    }
    char text[48];
    std::snprintf(text, sizeof text, "%lx-%lx%08lx", info.dwVolumeSerialNumber, info.nFileIndexHigh,
                  info.nFileIndexLow);
    return text;
}

} // namespace zelta
