#include "platform/InstanceLock.h"

#include "platform/LockFileName.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

InstanceLock::~InstanceLock()
{
    release();
}

namespace {

// A folder for the lock must be the user's own, as runtime folders are: a real folder (not a
// link), owned by the user, open to nobody else. Anyone may create /tmp/zelta-UID first.
bool isPrivateFolder(const std::string& folder)
{
    struct stat info
    {
    };
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid() &&
           (info.st_mode & 077) == 0;
}

std::string privateFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && isPrivateFolder(runtime)) {
        return runtime;
    }
    // Without a runtime folder (cron, su) fall back to a private folder of our own in /tmp; when
    // someone else holds that name, to one in the home folder, which only the user can create.
    std::string folder = "/tmp/zelta-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    if (isPrivateFolder(folder)) {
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

std::string InstanceLock::lockPath(const std::string& name)
{
    return (privateFolder() + "/" + name).append(lockFileSuffix);
}

bool InstanceLock::acquire(const std::string& name)
{
    release();
    const std::string path = lockPath(name);
    const int lockFd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0) {
        return false;
    }
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        ::close(lockFd);
        return false;
    }
    m_fd = lockFd;
    return true;
}

void InstanceLock::release()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

} // namespace zelta
