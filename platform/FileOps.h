#pragma once

#include <string>
#include <string_view>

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

// Appends text to an existing regular file under an exclusive advisory lock taken without
// waiting. When the file is not empty and does not end with CR LF, CR LF goes first, so the text
// never merges into a hand-edited last line. One write, then fsync; a failure cuts the file back
// to its old size.
AppendResult appendToFile(const std::string& path, std::string_view text);

// The same for a side file of the program's own: a link is never followed, and a file made here
// gets the permissions of the file modelPath (0600 without it). A file made here and left empty
// by a failure is removed.
AppendResult appendToSideFile(const std::string& path, std::string_view text, const std::string& modelPath);

// Creates an empty file; a file that already exists is left as it is.
CreateResult createNewFile(const std::string& path);

bool fileExists(const std::string& path);

// True when both paths name one existing file (through links, or under two names).
bool sameFile(const std::string& a, const std::string& b);
