/*
 * Thin helpers over system calls that report failure as false.
 */
#include "platform/PathOps.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

bool makePrivateFolders(const std::string& folder)
{
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    struct stat info
    {
    };
    // Failed parents surface here, as the last mkdir then fails too. EEXIST may still mean a
    // folder or a link to one, so stat decides.
    if ((::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) || ::stat(folder.c_str(), &info) != 0) {
        return false;
    }
    if (!S_ISDIR(info.st_mode)) {
        // The stat succeeded, so errno must be set by hand.
        errno = ENOTDIR;
        return false;
    }
    return true;
}

bool isExecutableFile(const std::string& path)
{
    return ::access(path.c_str(), X_OK) == 0;
}

bool removeFileIfPresent(const std::string& path)
{
    return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

} // namespace zelta
