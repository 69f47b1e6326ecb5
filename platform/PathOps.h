#pragma once

#include <string>

namespace zelta {

// Folders and files of the user's own configuration, by path. Failures leave their reason in
// errno.

// Makes folder and every missing level above it private to the user (0700); true when folder is
// a folder afterwards (ENOTDIR when something else has its name).
bool makePrivateFolders(const std::string& folder);
// True when path names a file this process may run.
bool isExecutableFile(const std::string& path);
// Removes the file at path; true when it is gone, also when it was never there.
bool removeFileIfPresent(const std::string& path);

} // namespace zelta
