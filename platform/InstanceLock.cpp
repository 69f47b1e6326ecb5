#include "platform/InstanceLock.h"

#include "platform/LockFileName.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

CInstanceLock::~CInstanceLock()
{
    Release();
}

namespace {

// A folder for the lock must be the user's own, as runtime folders are: a real folder (not a
// link), owned by the user, open to nobody else. Anyone may create /tmp/zelta-UID first.
bool IsPrivateFolder(const std::string& folder)
{
    struct stat info
    {
    };
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

std::string PrivateFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) {
        return runtime;
    }
    // Without a runtime folder (cron, su) fall back to a private folder of our own in /tmp; when
    // someone else holds that name, to one in the home folder, which only the user can create.
    std::string folder = "/tmp/zelta-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    if (IsPrivateFolder(folder)) {
        return folder;
    }
    const char* home = std::getenv("HOME");
    folder = std::string(home && home[0] == '/' ? home : "") + "/.cache";
    ::mkdir(folder.c_str(), 0700);
    folder += "/zelta-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

} // namespace

std::string CInstanceLock::LockPath(const std::string& name)
{
    return (PrivateFolder() + "/" + name).append(LOCK_FILE_SUFFIX);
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
