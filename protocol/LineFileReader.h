#pragma once

#include <string>
#include <string_view>

namespace zelta {

// Reads a whole text file and hands every trimmed, non-empty line to onLine. How the bytes are
// cut into lines is the rule at readText; it is the one place where line ends are decided.
class LineFileReader
{
public:
    virtual ~LineFileReader() = default;

    // False when the file cannot be opened or read in full (or is 4 GiB or larger); errno then
    // tells why.
    bool readFile(const std::string& path);
    // The same walk over text already in memory.
    void readText(std::string_view text);

protected:
    virtual void onLine(std::string_view line) = 0;
    // A trimmed line that holds a NUL byte. By default the text before the NUL is the line.
    virtual void onSpoiledLine(std::string_view line);
    // How far a line that starts at text runs on over bare LFs and CRs: text is the rest of a CR LF
    // line from the start of a piece, and the result is the length of the line (ending at a break
    // or at the end of text), or 0 when the piece is a line of its own. By default every line
    // break ends a line (entries of a list never hold one).
    virtual size_t joinedLength(std::string_view text) const;
    // Called once with the whole text before its first line, so a reader can size its storage.
    virtual void onBeginText(std::string_view text) { (void)text; }
    // Every line that CR LF ends, untrimmed, before the rule below cuts it further. A reader may
    // take a line in one piece when it reads it exactly as the usual walk would (a faster way for
    // the common line); false hands the line to that walk.
    virtual bool takeWholeLine(std::string_view line)
    {
        (void)line;
        return false;
    }
    // The same for a run of lines: a reader may take the lines from position on straight from the
    // text and return where the first line it leaves to the usual walk starts. Each line it takes
    // must end with CR LF or the text, and read exactly as the usual walk would read it.
    virtual size_t takeLines(std::string_view text, size_t position)
    {
        (void)text;
        return position;
    }

private:
    void readLine(std::string_view line);
    void deliver(std::string_view line);
};

} // namespace zelta
