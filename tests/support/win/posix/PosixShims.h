#pragma once

// The POSIX calls some tests use to play another process or an odd file, for the Windows test
// build. Windows has no FIFOs and no fork; those calls fail here, and the Windows run leaves out
// the test cases that need them (see the test folders' CMakeLists.txt).
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <sys/types.h>

inline int setenv(const char* name, const char* value, int)
{
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name)
{
    return _putenv_s(name, "");
}

// Windows links are not followed by stat either way here; the tests that make links do not run.
inline int lstat(const char* path, struct stat* info)
{
    return ::stat(path, info);
}

inline int mkfifo(const char*, unsigned)
{
    errno = ENOSYS;
    return -1;
}

inline int pipe(int fds[2])
{
    fds[0] = fds[1] = -1;
    errno = ENOSYS;
    return -1;
}

inline pid_t fork()
{
    errno = ENOSYS;
    return -1;
}

inline pid_t waitpid(pid_t, int*, int)
{
    errno = ECHILD;
    return -1;
}
