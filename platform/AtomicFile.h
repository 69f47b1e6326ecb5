#pragma once

#include <string>
#include <string_view>

// Replaces a file as a whole: the new contents go to a temporary file in the same folder, which
// is synced and renamed over the original only on Commit. Until then, and after any failure,
// the original stays untouched. The original's permissions are kept.
class CAtomicFile
{
public:
    CAtomicFile() = default;
    ~CAtomicFile();
    CAtomicFile(const CAtomicFile&) = delete;
    CAtomicFile& operator=(const CAtomicFile&) = delete;

    bool Open(const std::string& path);
    bool Write(std::string_view bytes);
    bool Commit();
    void Discard();

    // Convenience: Open, Write, Commit.
    static bool Replace(const std::string& path, std::string_view contents);

private:
    bool Flush();

    std::string targetPath;
    std::string tempPath;
    std::string buffer;
    int fd = -1;
    int targetLockFd = -1;
    bool failed = false;
};
