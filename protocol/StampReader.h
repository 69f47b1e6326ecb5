#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace zelta {

// Twelve-digit stamps read exactly as parseStamp reads them, for many lines in a row: the start
// of the last day read is kept, so a stamp of the same day costs a few integer operations. It
// takes only stamps that a rewrite writes back as the same digits; a stamp it declines takes the
// usual way, which words the message or keeps the line aside.
class StampReader
{
public:
    // Forgets the last day; called before each text, since the zone may have changed in between.
    void reset() { m_dayKnown = false; }
    // False for every text that is not twelve digits of an accepted stamp written back unchanged.
    bool read(std::string_view text, std::int64_t& time)
    {
        return text.size() == 12 && read(text.data(), time);
    }
    // The same for the twelve bytes at text.
    bool read(const char* text, std::int64_t& time)
    {
        std::uint64_t key = 0;
        std::memcpy(&key, text, sizeof key);
        if (key == m_dayKey && m_dayKnown) {
            // The clock's four digits at once: each byte less '0' must be below 10.
            std::uint32_t clock = 0;
            std::memcpy(&clock, text + 8, sizeof clock);
            const std::uint32_t values = clock - 0x30303030u;
            if (((values | (values + 0x06060606u)) & 0xF0F0F0F0u) == 0) {
                std::uint8_t digits[4];
                std::memcpy(digits, &values, sizeof digits);
                const int hour = digits[0] * 10 + digits[1];
                const int minute = digits[2] * 10 + digits[3];
                if (hour <= 23 && minute <= 59) {
                    time = m_dayStart + hour * 3600 + minute * 60;
                    return time > 0;
                }
            }
        }
        return readDay(text, time);
    }

private:
    bool readDay(const char* text, std::int64_t& time);

    // The date digits of the last stamp and the start of that day, when it had no offset change.
    // Known by a flag of its own: no value of the key can stand for "none", since eight bytes of
    // any kind may come to be compared with it.
    std::uint64_t m_dayKey = 0;
    std::int64_t m_dayStart = 0;
    bool m_dayKnown = false;
};

} // namespace zelta
