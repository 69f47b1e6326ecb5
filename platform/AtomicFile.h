#pragma once

#include <string>
#include <string_view>

// Replaces a file as a whole: the new contents go to a temporary file in the same folder, which
// is synced and renamed over the original only on Commit. Until then, and after any failure,
// the original stays untouched. The original's permissions are kept; a link is kept too, and
// the file it points to is replaced. Only a regular file that may be written is replaced.
class AtomicFile
{
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(const std::string& path);
    bool write(std::string_view bytes);
    // True once the new file has taken the original's place, even when the folder could not be
    // synced afterwards (folderSynced tells).
    bool commit();
    void discard();

    // The reason of the last failure, as errno gives it (see FileOps.h).
    int error() const { return m_error; }
    bool folderSynced() const { return m_folderSynced; }

    // Convenience: Open, Write, Commit.
    static bool replace(const std::string& path, std::string_view contents);

private:
    bool fail();
    bool flush();

    std::string m_targetPath;
    std::string m_tempPath;
    std::string m_buffer;
    int m_fd = -1;
    int m_targetLockFd = -1;
    bool m_failed = false;
    bool m_folderSynced = true;
    int m_error = 0;
};
