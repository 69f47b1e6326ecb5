/*
 * Updates a side file in two steps around the replacement of its owner file. prepare settles
 * leftovers, then writes the old contents plus the new lines to a pending file named after the new
 * owner's identity. The caller then replaces the owner, and commit renames the pending file into
 * place. A failing step leaves its errno and a path for the caller.
 */
#include "platform/SideFileUpdate.h"

#include "platform/AtomicFile.h"
#include "platform/FileOps.h"

#include <cerrno>

namespace zelta {

namespace {

constexpr std::string_view pendingInfix = ".new-";

} // namespace

SideFileUpdate::SideFileUpdate(std::string sidePath, std::string ownerPath)
    : m_sidePath(std::move(sidePath)), m_ownerPath(std::move(ownerPath))
{
}

bool SideFileUpdate::fail(const std::string& path)
{
    // Saved before the string assignment, which could change errno.
    m_error = errno;
    m_failedPath = path;
    return false;
}

bool SideFileUpdate::settle()
{
    const std::string current = m_sidePath + std::string(pendingInfix) + fileIdentity(m_ownerPath);
    const std::string prefix = m_sidePath + std::string(pendingInfix);
    for (const std::string& pending : filesNamedFrom(prefix)) {
        // A name carrying the identity of the owner now in place means that replacement went
        // through, so its lines are kept.
        if (pending == current) {
            if (!renameFile(pending, m_sidePath)) {
                return fail(m_sidePath);
            }
        } else if (!removeFile(pending) && errno != ENOENT) {
            return fail(pending);
        }
    }
    return true;
}

bool SideFileUpdate::prepare(std::string_view lines, const std::string& newFileIdentity)
{
    m_pendingPath.clear();
    if (!settle()) {
        return false;
    }
    if (lines.empty()) {
        return true;
    }
    std::string contents;
    if (!isRegularFile(m_sidePath, Links::DontFollow)) {
        // ENOENT only means there is no side file yet, so the new contents start empty.
        if (errno != ENOENT) {
            return fail(m_sidePath);
        }
    } else if (!readWholeFile(m_sidePath, contents)) {
        return fail(m_sidePath);
    }
    // The old contents stay as they were; only CR LF ends their last line for sure.
    if (!contents.empty() && !contents.ends_with("\r\n")) {
        contents += "\r\n";
    }
    contents.append(lines);
    const std::string pending = m_sidePath + std::string(pendingInfix) + newFileIdentity;
    AtomicFile file;
    if (!file.open(pending, m_ownerPath) || !file.write(contents) || !file.commit()) {
        // fail takes its code from errno, so the AtomicFile's own error is put there first.
        errno = file.error();
        return fail(m_sidePath);
    }
    m_pendingPath = pending;
    return true;
}

bool SideFileUpdate::commit()
{
    if (!m_pendingPath.empty() && !renameFile(m_pendingPath, m_sidePath)) {
        return fail(m_sidePath);
    }
    m_pendingPath.clear();
    return true;
}

} // namespace zelta
