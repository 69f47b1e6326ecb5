#pragma once

#include <cstdint>
#include <string_view>

// Twelve-digit stamps read exactly as ParseStamp reads them, for many lines in a row: the start
// of the last day read is kept, so a stamp of the same day costs a few integer operations. A
// stamp it declines takes the usual way, which words the message.
class CStampReader
{
public:
    // Forgets the last day; called before each text, since the zone may have changed in between.
    void Reset() { dayKey = 0; }
    // False for every text that is not twelve digits of an accepted stamp.
    bool Read(std::string_view text, std::int64_t& time);

private:
    // The date digits of the last stamp and the start of that day, when it had no offset change.
    std::uint64_t dayKey = 0;
    std::int64_t dayStart = 0;
};
