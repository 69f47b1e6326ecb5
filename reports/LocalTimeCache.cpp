#include "reports/LocalTimeCache.h"

#include "protocol/TimeText.h"

namespace {

bool SameHour(const std::tm& a, const std::tm& b)
{
    return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday && a.tm_hour == b.tm_hour;
}

void AppendTwoDigits(int value, std::string& out)
{
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

bool CLocalTimeCache::Get(std::int64_t time, std::tm& parts)
{
    if (usable && time >= hourStart && time - hourStart < 3600) {
        const auto offset = static_cast<int>(time - hourStart);
        parts = hourParts;
        parts.tm_min = offset / 60;
        parts.tm_sec = offset % 60;
        return true;
    }
    usable = false;
    if (!ToLocal(time, parts)) {
        return false;
    }
    // The hour is used for later times only when both its ends read as its own first and last
    // second: then no offset change (and no leap second) falls inside it.
    const std::int64_t start = time - parts.tm_min * 60 - parts.tm_sec;
    std::tm first{};
    std::tm last{};
    if (ToLocal(start, first) && ToLocal(start + 3599, last) && SameHour(first, parts) &&
        SameHour(last, parts) && first.tm_min == 0 && first.tm_sec == 0 && last.tm_min == 59 &&
        last.tm_sec == 59) {
        hourStart = start;
        hourParts = first;
        usable = true;
    }
    return true;
}

void CLocalTimeCache::AppendDate(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (!Get(time, parts)) {
        return;
    }
    const int year = parts.tm_year + 1900;
    if (year < 1000 || year > 9999) {
        out += DisplayDate(time);
        return;
    }
    AppendTwoDigits(parts.tm_mday, out);
    out += '/';
    AppendTwoDigits(parts.tm_mon + 1, out);
    out += '/';
    AppendTwoDigits(year / 100, out);
    AppendTwoDigits(year % 100, out);
}

void CLocalTimeCache::AppendTime(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (!Get(time, parts)) {
        return;
    }
    AppendTwoDigits(parts.tm_hour, out);
    out += ':';
    AppendTwoDigits(parts.tm_min, out);
}
