#pragma once

// flock() for the Windows test build: a test that plays another writer holding a file takes the
// writers' lock of the Windows platform code on the file's handle.
#include "platform/win/Handle.h"

#include <fcntl.h>
#include <io.h>

#define LOCK_SH 1
#define LOCK_EX 2
#define LOCK_NB 4
#define LOCK_UN 8

inline int flock(int fd, int operation)
{
    const HANDLE file = reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    OVERLAPPED at{};
    at.OffsetHigh = zelta::writerLockOffsetHigh;
    if (operation & LOCK_UN) {
        return ::UnlockFileEx(file, 0, 1, 0, &at) ? 0 : -1;
    }
    const DWORD flags = ((operation & LOCK_EX) ? LOCKFILE_EXCLUSIVE_LOCK : 0) |
                        ((operation & LOCK_NB) ? LOCKFILE_FAIL_IMMEDIATELY : 0);
    return ::LockFileEx(file, flags, 0, 1, 0, &at) ? 0 : -1;
}
