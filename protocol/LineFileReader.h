#pragma once

#include <string>
#include <string_view>

// Reads a whole text file and hands every trimmed, non-empty CR LF line to OnLine. A bare LF or
// CR does not end a line; a NUL byte ends the text.
class CLineFileReader
{
public:
    virtual ~CLineFileReader() = default;

    // False when the file cannot be opened or read in full (or is 4 GiB or larger).
    bool ReadFile(const std::string& path);
    // The same walk over text already in memory.
    void ReadText(std::string_view text);

protected:
    virtual void OnLine(std::string_view line) = 0;
    // Called once with the whole text before its first line, so a reader can size its storage.
    virtual void OnBeginText(std::string_view text) { (void)text; }
};
