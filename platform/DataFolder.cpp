/*
 * Picks the per-user data folder from the environment, creates it level by level and returns its
 * path.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <sys/stat.h>

namespace zelta {

namespace {

// Creates the folder and any missing parents, private to the user as data folders should be.
void makeFolders(const std::string& folder)
{
    // Starting at 1 skips the root slash: /home/u/x makes /home, then /home/u, and the last mkdir
    // adds x. Levels that exist make mkdir fail harmlessly.
    for (size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0700);
    }
    ::mkdir(folder.c_str(), 0700);
}

std::string withSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

std::string userDataFolder()
{
    std::string base;
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, as it would depend on the working directory.
    if (dataHome && dataHome[0] == '/') {
        base = dataHome;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && home[0] == '/' ? home : "") + "/.local/share";
    }
    const std::string folder = withSlash(base) + "Zelta";
    makeFolders(folder);
    return folder + "/";
}

} // namespace zelta
