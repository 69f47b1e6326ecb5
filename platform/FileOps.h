#pragma once

#include <string>
#include <string_view>

// Whole-file operations with the guarantees the protocol needs: reads take no lock, an append
// either lands whole and durable or reports failure, a new file never replaces one that exists.

enum class AppendResult
{
    Written,
    CannotOpen, // missing, or another writer holds it
    WriteFailed // opened, but the bytes could not be written and synced
};

enum class CreateResult
{
    Created,
    Existed,
    Failed
};

// Reads the whole file without locking it. False when it cannot be opened, is 4 GiB or larger,
// or cannot be read in full; content is then empty.
bool ReadWholeFile(const std::string& path, std::string& content);
class CLargeBuffer;
bool ReadWholeFile(const std::string& path, CLargeBuffer& content);

// Appends text to an existing file under an exclusive advisory lock taken without waiting.
// When the file is not empty and does not end with CR LF, CR LF goes first, so the text never
// merges into a hand-edited last line. One write, then fsync.
AppendResult AppendToFile(const std::string& path, std::string_view text);

// Creates an empty file; a file that already exists is left as it is.
CreateResult CreateNewFile(const std::string& path);

bool FileExists(const std::string& path);
