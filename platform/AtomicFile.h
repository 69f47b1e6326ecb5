#pragma once

#include <string>
#include <string_view>

// Replaces a file as a whole: the new contents go to a temporary file in the same folder, which
// is synced and renamed over the original only on Commit. Until then, and after any failure,
// the original stays untouched. The original's permissions are kept; a link is kept too, and
// the file it points to is replaced. Only a regular file that may be written is replaced.
class CAtomicFile
{
public:
    CAtomicFile() = default;
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool Open(const std::string& path);
    bool Write(std::string_view bytes);
    // True once the new file has taken the original's place, even when the folder could not be
    // synced afterwards (FolderSynced tells).
    bool Commit();
    void Discard();

    // The reason of the last failure, as errno gives it (see FileOps.h).
    int Error() const { return error; }
    bool FolderSynced() const { return folderSynced; }

    // Convenience: Open, Write, Commit.
    static bool Replace(const std::string& path, std::string_view contents);

private:
    bool Fail();
    bool Flush();

    std::string targetPath;
    std::string tempPath;
    std::string buffer;
    int fd = -1;
    int targetLockFd = -1;
    bool failed = false;
    bool folderSynced = true;
    int error = 0;
};
