#include "reports/LocalTimeCache.h"

#include "protocol/TimeText.h"

namespace {

void AppendTwoDigits(int value, std::string& out)
{
    out += static_cast<char>('0' + value / 10);
    out += static_cast<char>('0' + value % 10);
}

} // namespace

bool CLocalTimeCache::Get(std::int64_t time, std::tm& parts)
{
    return days.Get(time, parts);
}

void CLocalTimeCache::AppendDate(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (Get(time, parts)) {
        AppendDate(time, parts, out);
    }
}

void CLocalTimeCache::AppendDateAndTime(std::int64_t time, std::string& out)
{
    std::tm parts{};
    if (!Get(time, parts)) {
        out += ';';
        return;
    }
    AppendDate(time, parts, out);
    out += ';';
    AppendTwoDigits(parts.tm_hour, out);
    out += ':';
    AppendTwoDigits(parts.tm_min, out);
}

void CLocalTimeCache::AppendDate(std::int64_t time, const std::tm& parts, std::string& out)
{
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
