#include "platform/DataFolder.h"

#include "platform/win/WideText.h"

#include <windows.h>

#include <cstdlib>

namespace {

std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') {
        folder += '\\';
    }
    return folder;
}

} // namespace

std::string UserDataFolder()
{
    std::string base;
    const wchar_t* local = ::_wgetenv(L"LOCALAPPDATA");
    if (local && *local) {
        base = Narrow(local);
    } else {
        const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
        base = profile ? Narrow(profile) + "\\AppData\\Local" : ".";
    }
    const std::string folder = WithSeparator(base) + "Zelta";
    ::CreateDirectoryW(Widen(base).c_str(), nullptr);
    ::CreateDirectoryW(Widen(folder).c_str(), nullptr);
    return folder + "\\";
}
