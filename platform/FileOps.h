#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// Whole-file operations with the guarantees the protocol needs: reads take no lock, an append
// either lands whole and durable or leaves the file as it was, a new file never replaces one that
// exists. A failure leaves its reason in errno: a system error number or one of the two below.

constexpr int errNotRegularFile = 0x10001; // a folder, a FIFO, a device
constexpr int errReadOnlyFile = 0x10002;   // a file nobody may write to

// The reason of a failure in words, for messages.
std::string fileErrorText(int error);

enum class AppendResult
{
    Written,
    CannotOpen, // missing, not a regular file, or another writer holds it
    WriteFailed // opened, but the bytes could not be written and synced; the file keeps its old size
};

enum class CreateResult
{
    Created,
    Existed,
    Failed
};

// Reads the whole file without locking it. False when it cannot be opened, is not a regular file
// (a FIFO is never waited for), is 4 GiB or larger, or cannot be read in full; content is then
// empty.
bool readWholeFile(const std::string& path, std::string& content);
class LargeBuffer;
bool readWholeFile(const std::string& path, LargeBuffer& content);

enum class AppendLock
{
    Take,   // the file's own exclusive advisory lock, taken without waiting
    Guarded // the same when free, else none: the caller holds the protocol's guard, which keeps
            // every rewrite out, and the file's own lock anyone who may read the file can hold
};

// Appends text to an existing regular file, under the file's exclusive advisory lock taken without
// waiting unless the caller is guarded. When the file is not empty and does not end with CR LF, CR LF goes
// first, so the text never merges into a hand-edited last line. One write, then fsync; a failure cuts the
// file back to its old size.
AppendResult appendToFile(const std::string& path, std::string_view text, AppendLock lock = AppendLock::Take);

// Creates an empty file; a file that already exists is left as it is.
CreateResult createNewFile(const std::string& path);

bool fileExists(const std::string& path);

enum class Links
{
    Follow,
    DontFollow
};

// True for a regular file (through links unless told not to follow them); false with errno
// otherwise (errNotRegularFile for a folder, a FIFO, a device, an unfollowed link).
bool isRegularFile(const std::string& path, Links links = Links::Follow);

// Text that names one file on its volume for as long as it exists, whatever its name; empty when
// the path names nothing.
std::string fileIdentity(const std::string& path);

// The paths of the files in a path's folder whose names begin with the path's own name.
std::vector<std::string> filesNamedFrom(const std::string& path);

// Gives a file another name in the same folder, replacing what had it, durably; a link at the new
// name is replaced, never followed.
bool renameFile(const std::string& from, const std::string& to);

bool removeFile(const std::string& path);

// True when both paths name one existing file (through links, or under two names).
bool sameFile(const std::string& a, const std::string& b);

} // namespace zelta
