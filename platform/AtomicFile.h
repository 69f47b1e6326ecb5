#pragma once

#include <string>
#include <string_view>

namespace zelta {

// Replaces a file as a whole: the new contents go to a temporary file in the same folder, which
// is synced and renamed over the original only by commit(). Until then, and after any failure,
// the original stays untouched. The original's owner, group and permissions are kept (a rewrite
// that cannot keep them is refused); a link is kept too, and the file it points to is replaced.
// Only a regular file that may be written is replaced. Rewrites of other files in the same folder,
// in other processes too, never disturb one another.
class AtomicFile
{
public:
    AtomicFile() = default;
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    bool open(const std::string& path);
    // The same; a file made anew takes the owner, group and permissions of modelPath, as a file
    // that belongs to it should.
    bool open(const std::string& path, const std::string& modelPath);
    bool write(std::string_view bytes);
    // True once the new file has taken the original's place, even when the folder could not be
    // synced afterwards (folderSynced tells).
    bool commit();
    void discard();

    // The reason of the last failure, as errno gives it (see FileOps.h).
    int error() const { return m_error; }
    bool folderSynced() const { return m_folderSynced; }
    // The new file's identity (see fileIdentity), the same once it has taken the original's place.
    std::string identity() const;

    // open(), write() and commit() in one call.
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

} // namespace zelta
