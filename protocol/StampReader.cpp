#include "protocol/StampReader.h"

#include "protocol/TimeText.h"

#include <cstring>

namespace zelta {

namespace {

int digits(const char* text, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// Whether every byte of v is an ASCII digit: its high half is 3, and adding 6 does not carry it
// beyond 3.
template <typename Word> bool allDigits(Word v)
{
    constexpr Word ones = static_cast<Word>(~Word{0}) / 0xFF;
    return (v & ones * 0xF0) == ones * 0x30 && ((v + ones * 0x06) & ones * 0xF0) == ones * 0x30;
}

} // namespace

bool StampReader::readDay(const char* text, std::int64_t& time)
{
    std::uint64_t key = 0;
    std::uint32_t clock = 0;
    std::memcpy(&key, text, sizeof key);
    std::memcpy(&clock, text + 8, sizeof clock);
    if (!allDigits(key) || !allDigits(clock)) {
        return false;
    }
    const int hour = digits(text + 8, 2);
    const int minute = digits(text + 10, 2);
    if (hour > 23 || minute > 59) {
        return false;
    }
    if (key != m_dayKey || !m_dayKnown) {
        const int year = digits(text, 4);
        const int month = digits(text + 4, 2);
        const int day = digits(text + 6, 2);
        if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) {
            return false;
        }
        if (!regularDayStart(year, month, day, m_dayStart)) {
            m_dayKnown = false;
            // A day beyond its month's end or a skipped hour reads as another moment, which a
            // rewrite would write with other digits.
            return fromLocal(year, month, day, hour, minute, 0, time) && time > 0 &&
                   stampText(time) == std::string_view(text, 12);
        }
        m_dayKey = key;
        m_dayKnown = true;
    }
    time = m_dayStart + hour * 3600 + minute * 60;
    return time > 0;
}

} // namespace zelta
