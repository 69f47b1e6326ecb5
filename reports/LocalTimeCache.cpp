#include "reports/LocalTimeCache.h"

#include "platform/LocalTime.h"
#include "protocol/TimeText.h"

#include <algorithm>
#include <limits>

namespace {

char* PutTwoDigits(char* at, int value)
{
    *at++ = static_cast<char>('0' + value / 10);
    *at++ = static_cast<char>('0' + value % 10);
    return at;
}

bool LastSecond(const std::tm& parts)
{
    return parts.tm_hour == 23 && parts.tm_min == 59 && parts.tm_sec == 59;
}

} // namespace

bool CLocalTimeCache::Get(std::int64_t time, std::tm& parts)
{
    if ((time < start || time >= end) && !Locate(time)) {
        return ToLocal(time, parts);
    }
    const auto offset = static_cast<int>(time - start);
    parts = day;
    parts.tm_hour = offset / 3600;
    parts.tm_min = offset / 60 % 60;
    parts.tm_sec = offset % 60;
    return true;
}

std::int64_t CLocalTimeCache::OtherDayNumber(std::int64_t time)
{
    if (Locate(time)) {
        return number;
    }
    std::tm parts{};
    return ToLocal(time, parts) ? DateNumber(parts) : std::numeric_limits<std::int64_t>::min();
}

std::int64_t CLocalTimeCache::DateNumber(const std::tm& parts)
{
    return (static_cast<std::int64_t>(parts.tm_year) * 16 + parts.tm_mon) * 32 + parts.tm_mday;
}

void CLocalTimeCache::DateParts(std::int64_t number, std::tm& parts)
{
    parts.tm_year = static_cast<int>(number >> 9);
    parts.tm_mon = static_cast<int>(number >> 5 & 15);
    parts.tm_mday = static_cast<int>(number & 31);
}

bool CLocalTimeCache::Locate(std::int64_t time)
{
    if (time >= start && time < end) {
        return true;
    }
    if (end > start && time >= end && (time < end + 86400 ? NextDay() : LaterDay(time))) {
        return true;
    }
    std::tm parts{};
    if (ToLocalDay(time, parts, start, end) && start < end) {
        Take(parts);
        return true;
    }
    start = end = 0;
    return false;
}

bool CLocalTimeCache::NextDay()
{
    std::tm last{};
    if (!LocalCalendar(end + 86399, last) || !LastSecond(last) ||
        !(last.tm_year == day.tm_year ? last.tm_yday == day.tm_yday + 1
                                      : last.tm_year == day.tm_year + 1 && last.tm_yday == 0 &&
                                            day.tm_mon == 11 && day.tm_mday == 31)) {
        return false;
    }
    start = end;
    end += 86400;
    Take(last);
    return true;
}

bool CLocalTimeCache::LaterDay(std::int64_t time)
{
    const std::int64_t guess = end + (time - end) / 86400 * 86400;
    std::tm first{};
    std::tm last{};
    if (!LocalCalendar(guess, first) || !LocalCalendar(guess + 86399, last) || first.tm_hour != 0 ||
        first.tm_min != 0 || first.tm_sec != 0 || !LastSecond(last) || last.tm_mday != first.tm_mday) {
        return false;
    }
    start = guess;
    end = guess + 86400;
    Take(first);
    return true;
}

void CLocalTimeCache::Take(const std::tm& parts)
{
    day = parts;
    number = DateNumber(parts);
    date.clear();
    AppendDate(start, parts, date);
}

void CLocalTimeCache::AppendDate(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (Locate(time)) {
        out += date;
    } else if (ToLocal(time, parts)) {
        AppendDate(time, parts, out);
    }
}

void CLocalTimeCache::AppendDateAndTime(std::int64_t time, std::string& out)
{
    char text[maxDateAndTime];
    out.append(text, PutDateAndTime(time, text));
}

char* CLocalTimeCache::PutDateAndTime(std::int64_t time, char* out)
{
    int hour = 0;
    int minute = 0;
    if ((time >= start && time < end) || Locate(time)) {
        const auto offset = static_cast<int>(time - start);
        hour = offset / 3600;
        minute = offset / 60 % 60;
        out = std::copy(date.begin(), date.end(), out);
    } else {
        std::tm parts{};
        if (!ToLocal(time, parts)) {
            *out++ = ';';
            return out;
        }
        std::string other;
        AppendDate(time, parts, other);
        out = std::copy(other.begin(), other.end(), out);
        hour = parts.tm_hour;
        minute = parts.tm_min;
    }
    *out++ = ';';
    out = PutTwoDigits(out, hour);
    *out++ = ':';
    return PutTwoDigits(out, minute);
}

void CLocalTimeCache::AppendDate(std::int64_t time, const std::tm& parts, std::string& out)
{
    const int year = parts.tm_year + 1900;
    if (year < 1000 || year > 9999) {
        out += DisplayDate(time);
        return;
    }
    char text[10];
    char* at = PutTwoDigits(text, parts.tm_mday);
    *at++ = '/';
    at = PutTwoDigits(at, parts.tm_mon + 1);
    *at++ = '/';
    at = PutTwoDigits(at, year / 100);
    PutTwoDigits(at, year % 100);
    out.append(text, sizeof text);
}

void CLocalTimeCache::AppendTime(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (!Get(time, parts)) {
        return;
    }
    char text[5];
    PutTwoDigits(PutTwoDigits(text, parts.tm_hour) + 1, parts.tm_min);
    text[2] = ':';
    out.append(text, sizeof text);
}
