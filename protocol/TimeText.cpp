#include "protocol/TimeText.h"

#include "platform/LocalTime.h"
#include "protocol/LineFormat.h"
#include "protocol/ZoneSpan.h"

#include <algorithm>
#include <cstdlib>

namespace zelta {

namespace {

// Converting a local time takes several look-ups in the zone's rules, and a protocol holds a
// million stamps. Within one day that has no offset change, a time is the
// day's start plus its hours, minutes and seconds, so the last day's conversion is kept and
// checked before use.
struct DayCache
{
    int year = -1, month = -1, day = -1;
    std::int64_t start = 0;
    bool usable = false;
    std::string zone;
};

thread_local DayCache dayCache;

// The offset east of UTC in force at time: its local calendar time read back as if it were UTC.
bool offsetAt(std::int64_t time, long& offset)
{
    std::tm parts{};
    if (!localCalendar(time, parts)) {
        return false;
    }
    const std::int64_t wall =
        ZoneSpan::daysFromCivil(std::int64_t{parts.tm_year} + 1900, parts.tm_mon + 1, parts.tm_mday) * 86400 +
        std::int64_t{parts.tm_hour} * 3600 + parts.tm_min * 60 + parts.tm_sec;
    offset = static_cast<long>(wall - time);
    return true;
}

// Local calendar time to seconds by one fixed rule, whatever was converted before (mktime with
// the daylight-saving flag left open guesses from its previous call, so the repeated autumn hour
// came out one way or the other):
// - a wall time that occurs once is that moment;
// - a wall time that occurs twice (the hour repeated when the clocks go back) is its first
//   occurrence, still in summer time;
// - a wall time that never occurs (the hour skipped when the clocks go forward) is read with the
//   offset in force before the change, so 02:30 on that day is 03:30 summer time.
// The offsets that can apply are the ones in force a day either side and at the moment itself.
bool localToTime(int year, int month, int day, int hour, int minute, int second, std::int64_t& time)
{
    const std::int64_t wall =
        ZoneSpan::daysFromCivil(year, month, day) * 86400 + std::int64_t{hour} * 3600 + minute * 60 + second;
    long before = 0;
    long at = 0;
    long after = 0;
    if (!offsetAt(wall - 86400, before) || !offsetAt(wall, at) || !offsetAt(wall + 86400, after)) {
        return false;
    }
    bool found = false;
    for (const long offset : {before, at, after}) {
        long actual = 0;
        const std::int64_t candidate = wall - offset;
        if (offsetAt(candidate, actual) && actual == offset && (!found || candidate < time)) {
            time = candidate;
            found = true;
        }
    }
    if (!found) {
        time = wall - before;
    }
    return true;
}

int daysInMonth(int year, int month)
{
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// The cache belongs to one zone: tests and users may change TZ while the process runs.
const char* currentZone()
{
    const char* tz = std::getenv("TZ");
    return tz ? tz : "\x01unset";
}

// The stretch of time around the last conversions that has one offset, shared by both
// directions; a day inside it converts without the time library.
ZoneSpan& spanOf(const char* zone)
{
    struct ZoneState
    {
        std::string zone;
        ZoneSpan span;
    };
    thread_local ZoneState state;
    if (state.zone != zone) {
        state.zone = zone;
        state.span.reset();
    }
    return state.span;
}

// Fixed-width decimal forms without strftime, which re-reads the zone on every call.
void appendNumber(std::string& out, int value, int width)
{
    char digits[16];
    int length = 0;
    unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
    do {
        digits[length++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) {
        out += '-';
    }
    for (int i = length; i < width; ++i) {
        out += '0';
    }
    while (length > 0) {
        out += digits[--length];
    }
}

enum Piece
{
    Year,
    Month,
    Day,
    Hour,
    Minute
};

std::string compose(std::int64_t time, std::initializer_list<int> pieces)
{
    std::tm parts{};
    if (!toLocal(time, parts)) {
        return {};
    }
    std::string text;
    for (const int piece : pieces) {
        switch (piece) {
        case Year:
            appendNumber(text, parts.tm_year + 1900, 1);
            break;
        case Month:
            appendNumber(text, parts.tm_mon + 1, 2);
            break;
        case Day:
            appendNumber(text, parts.tm_mday, 2);
            break;
        case Hour:
            appendNumber(text, parts.tm_hour, 2);
            break;
        case Minute:
            appendNumber(text, parts.tm_min, 2);
            break;
        default:
            text += static_cast<char>(piece);
            break;
        }
    }
    return text;
}

} // namespace

bool toLocal(std::int64_t time, std::tm& parts)
{
    std::int64_t dayStart = 0;
    std::int64_t dayEnd = 0;
    return toLocalDay(time, parts, dayStart, dayEnd);
}

bool toLocalDay(std::int64_t time, std::tm& parts, std::int64_t& dayStart, std::int64_t& dayEnd)
{
    // The same idea as the day cache of fromLocal, the other way round: a day whose start and
    // end read back as 00:00:00 and 23:59:59 of the same date had no offset change, so any time
    // inside it is the day's start plus hours, minutes and seconds.
    struct LocalDay
    {
        std::int64_t start = 1;
        std::int64_t end = 0;
        std::tm parts{};
        std::string zone;
    };
    thread_local LocalDay cache;
    const char* zone = currentZone();
    if (time >= cache.start && time < cache.end && cache.zone == zone) {
        const auto offset = static_cast<int>(time - cache.start);
        parts = cache.parts;
        parts.tm_hour = offset / 3600;
        parts.tm_min = offset / 60 % 60;
        parts.tm_sec = offset % 60;
        dayStart = cache.start;
        dayEnd = cache.end;
        return true;
    }
    ZoneSpan& span = spanOf(zone);
    if (span.near(time)) {
        const std::int64_t wall = time + span.offset();
        const std::int64_t start = time - (wall % 86400 + 86400) % 86400;
        if (span.covers(start, start + 86399)) {
            span.parts(time, parts);
            cache.start = dayStart = start;
            cache.end = dayEnd = start + 86400;
            cache.parts = parts;
            cache.zone = zone;
            return true;
        }
    }
    dayStart = dayEnd = time;
    if (!localCalendar(time, parts)) {
        return false;
    }
    const std::int64_t start = time - (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec);
    std::tm atFirst{};
    std::tm atLast{};
    if (localCalendar(start, atFirst) && localCalendar(start + 86399, atLast) &&
        atFirst.tm_mday == parts.tm_mday && atFirst.tm_hour == 0 && atFirst.tm_min == 0 &&
        atFirst.tm_sec == 0 && atLast.tm_mday == parts.tm_mday && atLast.tm_hour == 23 &&
        atLast.tm_min == 59 && atLast.tm_sec == 59) {
        cache.start = start;
        cache.end = start + 86400;
        cache.parts = parts;
        cache.zone = zone;
        dayStart = cache.start;
        dayEnd = cache.end;
    }
    return true;
}

bool regularDayStart(int year, int month, int day, std::int64_t& start)
{
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) {
        return false;
    }
    DayCache& cache = dayCache;
    const char* zone = currentZone();
    if (cache.year != year || cache.month != month || cache.day != day || cache.zone != zone) {
        cache = DayCache{};
        cache.year = year;
        cache.month = month;
        cache.day = day;
        cache.zone = zone;
        // Inside a span of one offset every point the conversions below would look at has that
        // offset, and they would find the day regular, starting at its midnight less the offset.
        const std::int64_t wall = ZoneSpan::daysFromCivil(year, month, day) * 86400;
        ZoneSpan& span = spanOf(zone);
        if (span.near(wall) && span.covers(std::min(wall - 86400, wall - span.offset()),
                                           std::max(wall + 2 * 86400, wall - span.offset() + 86400))) {
            cache.start = wall - span.offset();
            cache.usable = true;
            start = cache.start;
            return true;
        }
        std::int64_t dayStart = 0;
        std::int64_t next = 0;
        // Usable only when the day is exactly 86400 s long and reads back as 00:00:00, 12:00:00
        // and 23:59:59 where a day without an offset change has them.
        const auto reads = [](std::int64_t t, int h, int m, int s) {
            std::tm parts{};
            return toLocal(t, parts) && parts.tm_hour == h && parts.tm_min == m && parts.tm_sec == s;
        };
        if (localToTime(year, month, day, 0, 0, 0, dayStart) &&
            localToTime(year, month, day + 1, 0, 0, 0, next) && next - dayStart == 86400 &&
            reads(dayStart, 0, 0, 0) && reads(dayStart + 43200, 12, 0, 0) && reads(next - 1, 23, 59, 59)) {
            cache.start = dayStart;
            cache.usable = true;
        }
    }
    start = cache.start;
    return cache.usable;
}

bool fromLocal(int year, int month, int day, int hour, int minute, int second, std::int64_t& time)
{
    std::int64_t start = 0;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        !regularDayStart(year, month, day, start)) {
        return localToTime(year, month, day, hour, minute, second, time);
    }
    time = start + hour * 3600 + minute * 60 + second;
    return true;
}

std::string dateText(std::int64_t time)
{
    return compose(time, {Year, Month, Day});
}

std::string timeText(std::int64_t time)
{
    return compose(time, {Hour, Minute});
}

std::string stampText(std::int64_t time)
{
    return compose(time, {Year, Month, Day, Hour, Minute});
}

void appendStampText(std::string& out, const std::tm& parts)
{
    const int year = parts.tm_year + 1900;
    if (year >= 1000 && year <= 9999 && parts.tm_mon >= 0 && parts.tm_mon < 12 && parts.tm_mday >= 1 &&
        parts.tm_mday <= 31 && parts.tm_hour >= 0 && parts.tm_hour < 24 && parts.tm_min >= 0 &&
        parts.tm_min < 60) {
        // The usual stamp of twelve digits in one piece: a rewrite writes a million of them.
        const int values[] = {year / 100,    year % 100,    parts.tm_mon + 1,
                              parts.tm_mday, parts.tm_hour, parts.tm_min};
        char text[12];
        for (int i = 0; i < 6; ++i) {
            text[2 * i] = static_cast<char>('0' + values[i] / 10);
            text[2 * i + 1] = static_cast<char>('0' + values[i] % 10);
        }
        out.append(text, sizeof text);
        return;
    }
    appendNumber(out, parts.tm_year + 1900, 1);
    appendNumber(out, parts.tm_mon + 1, 2);
    appendNumber(out, parts.tm_mday, 2);
    appendNumber(out, parts.tm_hour, 2);
    appendNumber(out, parts.tm_min, 2);
}

std::string displayDate(std::int64_t time)
{
    return compose(time, {Day, '/', Month, '/', Year});
}

std::string displayTime(std::int64_t time)
{
    return compose(time, {Hour, ':', Minute});
}

std::string displayStamp(std::int64_t time)
{
    return compose(time, {Day, '/', Month, '/', Year, ' ', Hour, ':', Minute});
}

std::string hourText(std::int64_t time)
{
    std::tm parts{};
    return toLocal(time, parts) ? std::to_string(parts.tm_hour) : std::string();
}

std::string minuteText(std::int64_t time)
{
    std::tm parts{};
    return toLocal(time, parts) ? std::to_string(parts.tm_min) : std::string();
}

std::int64_t parseStamp(std::string_view text, std::string& error)
{
    error.clear();
    const auto fail = [&](const char* what) {
        error = "неверный формат строки: неверный формат даты: [";
        error += shownLine(text);
        error += what;
        return std::int64_t{0};
    };
    if (text.size() != 12) {
        return fail("] (не 12 символов)");
    }
    const std::int64_t year = readLong(text.substr(0, 4));
    const std::int64_t month = readLong(text.substr(4, 2));
    const std::int64_t day = readLong(text.substr(6, 2));
    const std::int64_t hour = readLong(text.substr(8, 2));
    const std::int64_t minute = readLong(text.substr(10, 2));
    if (year < 1900) {
        return fail("]. Год меньше 1900");
    }
    if (month < 1 || month > 12) {
        return fail("]. Такого месяца не бывает");
    }
    if (day < 1 || day > 31) {
        return fail("]. Такого дня не бывает");
    }
    if (hour < 0 || hour > 23) {
        return fail("]. Такого часа не бывает");
    }
    if (minute < 0 || minute > 59) {
        return fail("] Такой минуты не бывает");
    }
    // Times before 1970 cannot be held by the protocol's time values on every platform, and 0 is
    // the value that means "no time", so such stamps are refused like the other bad ones.
    std::int64_t time = 0;
    if (!fromLocal(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
                   static_cast<int>(hour), static_cast<int>(minute), 0, time) ||
        time <= 0) {
        return fail("]. Такую дату нельзя преобразовать");
    }
    return time;
}

} // namespace zelta
