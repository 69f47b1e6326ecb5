#pragma once

#include "protocol/NamePool.h"
#include "protocol/PackedRecord.h"
#include "protocol/StampReader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// The bulk of a protocol, read straight from the text: lines of the commonest form (a status
// digit, a stamp, three names that are plain or quoted without blanks around them, a closing
// semicolon, CR LF) one after another, each read exactly as the line-by-line way would read it.
// A protocol repeats few names in many lines, so each field is first compared with the field
// text seen last in its place with the same first bytes; only a new text is scanned and looked
// up in the pool.
class PlainRun
{
public:
    // Called before each text: the zone may have changed, and the pool may have been emptied.
    void reset();
    // Appends the records of the lines from position on while they have that form; returns where
    // the first other line starts (or the end), which the usual walk reads.
    size_t take(std::string_view text, size_t position, NamePool& names, std::vector<PackedRecord>& records);

private:
    // A field text as it stood in a line, with its semicolon, and the name it reads as.
    struct Seen
    {
        std::string raw;
        std::uint64_t words[2] = {0, 0};
        std::uint64_t masks[2] = {0, 0};
        std::uint32_t id = 0;
    };
    // One field of the line being read: either known from a seen text or to be interned.
    struct Field
    {
        Seen* seen = nullptr;
        std::string_view raw;
        std::string_view name;
        bool known = false;
        std::uint32_t id = 0;
    };
    static constexpr size_t seenPerPlace = 32;

    bool readField(const char*& at, const char* end, int place, Field& field);
    // The field is not the seen text of its place: it is read byte by byte.
    bool scanField(const char*& at, const char* end, int place, Field& field);
    static bool matches(const Seen& seen, const char* at, const char* end);
    static void remember(Seen& seen, std::string_view raw, std::uint32_t id);

    Seen m_seen[3][seenPerPlace];
    // The names of the last line taken with its line end, as they stood in the text, and their
    // numbers; empty when the last line was not taken or ended the text.
    std::string_view m_lastNames;
    std::uint32_t m_lastIds[3] = {0, 0, 0};
    std::string m_unquoted[3];
    StampReader m_stamps;
};

} // namespace zelta
