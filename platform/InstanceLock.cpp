#include "platform/InstanceLock.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock()
{
    Release();
}

std::string CInstanceLock::LockPath(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder;
    if (runtime && *runtime) {
        folder = runtime;
    } else {
        // Without a runtime folder fall back to a private folder of our own in /tmp.
        folder = "/tmp/zelta-" + std::to_string(::getuid());
        ::mkdir(folder.c_str(), 0700);
    }
    return folder + "/" + name + ".lock";
}

bool CInstanceLock::Acquire(const std::string& name)
{
    Release();
    const std::string path = LockPath(name);
    const int lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) {
        return false;
    }
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        return false;
    }
    fd = lockFd;
    return true;
}

void CInstanceLock::Release()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}
