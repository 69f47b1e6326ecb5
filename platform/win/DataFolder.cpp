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

// Access rights on Windows are lists, not bits: the one sure test is to create a file there.
bool IsWritableFolder(const std::string& folder)
{
    if (folder.empty()) {
        return false;
    }
    const std::wstring probe =
        Widen(WithSeparator(folder) + ".zelta-write-test-" + std::to_string(::GetCurrentProcessId()));
    const HANDLE file = ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    ::CloseHandle(file);
    return true;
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

std::string DefaultFileFolder(const std::string& programFolder)
{
    if (IsWritableFolder(programFolder)) {
        return WithSeparator(programFolder);
    }
    return UserDataFolder();
}
