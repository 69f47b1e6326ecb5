/*
 * Creates folder chains, tells files from folders and deletes files, giving each path to Windows
 * through widen.
 */
#include "platform/PathOps.h"

#include "platform/win/WideText.h"

#include <windows.h>

namespace zelta {

// Folders made here inherit the permissions of the user's profile folder, which is private.
bool makePrivateFolders(const std::string& folder)
{
    // The search starts at index 3 to skip a drive root: in "C:\a\b" the first separator found is
    // at 4, so "C:\a" is made before "C:\a\b".
    for (size_t separator = folder.find_first_of("\\/", 3); separator != std::string::npos;
         separator = folder.find_first_of("\\/", separator + 1)) {
        ::CreateDirectoryW(widen(folder.substr(0, separator)).c_str(), nullptr);
    }
    ::CreateDirectoryW(widen(folder).c_str(), nullptr);
    // CreateDirectoryW also fails for a folder that already exists, so its results are ignored and
    // the final attributes decide.
    const DWORD attributes = ::GetFileAttributesW(widen(folder).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isExecutableFile(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool removeFileIfPresent(const std::string& path)
{
    return ::DeleteFileW(widen(path).c_str()) || ::GetLastError() == ERROR_FILE_NOT_FOUND;
}

} // namespace zelta
