#pragma once

#include <cstdint>
#include <ctime>

namespace zelta {

// A stretch of time over which local time is the time plus one fixed offset, found by asking the
// time library once a day along it, so the days inside it convert by arithmetic alone. It assumes
// what every zone's history shows: the clocks never change twice within one day. It belongs to
// one zone on one thread; its owner resets it when the zone changes.
class ZoneSpan
{
public:
    void reset() { m_first = 1, m_last = 0; }
    bool known() const { return m_first <= m_last; }
    // Starts the span at time when it holds no time yet or lies far from it.
    bool near(std::int64_t time);
    // True when every moment of [from, to] has the span's offset; the span grows by whole days
    // towards them. When the library answers otherwise, the span starts anew where it did.
    bool covers(std::int64_t from, std::int64_t to);
    long offset() const { return m_offset; }
    // Local time of a moment the span covers, as the library gives it.
    void parts(std::int64_t time, std::tm& parts) const;

    // Days from 1970-01-01 to a date of the proleptic Gregorian calendar; months and days beyond
    // their range roll over (31 April is 1 May, day 0 is the last day of the month before).
    static std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day);

private:
    bool start(std::int64_t time);
    // Whether the library reads time as the time plus the span's offset, with the same flags.
    bool agrees(std::int64_t time) const;

    std::int64_t m_first = 1;
    std::int64_t m_last = 0;
    long m_offset = 0;
    std::tm m_reference{};
};

} // namespace zelta
