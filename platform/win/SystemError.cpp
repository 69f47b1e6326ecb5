/*
 * Translates Windows error codes to errno values, joining codes that mean much the same to a
 * caller.
 */
#include "platform/win/SystemError.h"

#include <cerrno>

namespace zelta {

int errnoFromWindows(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        // Someone else holds the file or range for now, so trying again may help.
        return EAGAIN;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    default:
        // Codes without an entry, even success, become EIO, so the result is never 0.
        return EIO;
    }
}

bool setErrnoFromLastError()
{
    // Call this right after the failure, since another Windows call may replace the last error.
    errno = errnoFromWindows(::GetLastError());
    return false;
}

} // namespace zelta
