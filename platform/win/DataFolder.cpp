/*
 * Works out the per-user data folder from the environment, tries to create it and returns it with
 * a trailing backslash.
 */
#include "platform/DataFolder.h"

#include "platform/win/WideText.h"

#include <windows.h>

#include <cstdlib>

namespace zelta {

namespace {

std::string withSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder;
}

} // namespace

std::string userDataFolder()
{
    std::string base;
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    if (local && *local) {
        base = narrow(local);
    } else {
        const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
        base = profile ? narrow(profile) + "\\AppData\\Local" : ".";
    }
    // CreateDirectoryW makes only the last level of a path, so base goes first.
    const std::string folder = withSeparator(base) + "Zelta";
    ::CreateDirectoryW(widen(base).c_str(), nullptr);
    ::CreateDirectoryW(widen(folder).c_str(), nullptr);
    return folder + "\\";
}

} // namespace zelta
