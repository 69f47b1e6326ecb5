#pragma once

#include <string>
#include <string_view>

namespace zelta {

// Adds lines to a side file of a file that is being replaced (AtomicFile), so that they are in the
// side file exactly when they have left the file: the side file's new contents are made whole
// beforehand under a name that tells which new file they go with ("<side>.new-<identity>"), and
// take the side file's place only once that file has taken the original's. What a process killed
// in between leaves is settled by the next update: kept when its file did replace the original,
// dropped when not (the original still holds those lines). The side file belongs to the owner of
// the file it stands beside, with that file's permissions; a side file that is not a regular file
// (a link, a folder) is refused, never followed.
class SideFileUpdate
{
public:
    SideFileUpdate(std::string sidePath, std::string ownerPath);

    // Settles what an earlier update left, then makes the new contents with lines added, for the
    // new file of the given identity. Nothing to add makes nothing.
    bool prepare(std::string_view lines, const std::string& newFileIdentity);
    // After the new file has replaced the original: the new contents become the side file.
    bool commit();

    const std::string& failedPath() const { return m_failedPath; }
    int error() const { return m_error; }

private:
    bool settle();
    bool fail(const std::string& path);

    std::string m_sidePath;
    std::string m_ownerPath;
    std::string m_pendingPath;
    std::string m_failedPath;
    int m_error = 0;
};

} // namespace zelta
