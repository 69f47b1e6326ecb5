#include "protocol/TimeText.h"

#include "protocol/LineFormat.h"

#include <cstdlib>

namespace {

std::string Format(std::int64_t time, const char* format)
{
    std::tm parts{};
    if (!ToLocal(time, parts)) {
        return {};
    }
    char text[64];
    const size_t length = std::strftime(text, sizeof text, format, &parts);
    return std::string(text, length);
}

// mktime is slow (it searches for the offset on every call), and a protocol holds a million
// stamps. Within one hour that has no offset change, a stamp is the hour's start plus its
// minutes, so the last hour's conversion is kept and checked before use.
struct HourCache
{
    int year = -1, month = -1, day = -1, hour = -1;
    std::int64_t start = 0;
    bool usable = false;
    std::string zone;
};

thread_local HourCache hourCache;

bool MkTime(int year, int month, int day, int hour, int minute, int second, std::int64_t& time)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    const std::time_t result = std::mktime(&parts);
    if (result == static_cast<std::time_t>(-1)) {
        return false;
    }
    time = static_cast<std::int64_t>(result);
    return true;
}

// The cache belongs to one zone: tests and users may change TZ while the process runs.
const char* CurrentZone()
{
    const char* tz = std::getenv("TZ");
    return tz ? tz : "\x01unset";
}

} // namespace

bool ToLocal(std::int64_t time, std::tm& parts)
{
    const auto value = static_cast<std::time_t>(time);
    return localtime_r(&value, &parts) != nullptr;
}

bool FromLocal(int year, int month, int day, int hour, int minute, int second, std::int64_t& time)
{
    const bool plainHour = month >= 1 && month <= 12 && day >= 1 && day <= 28 && hour >= 0 && hour <= 22 &&
                           minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    if (!plainHour) {
        return MkTime(year, month, day, hour, minute, second, time);
    }
    HourCache& cache = hourCache;
    const char* zone = CurrentZone();
    if (cache.year != year || cache.month != month || cache.day != day || cache.hour != hour || cache.zone != zone) {
        cache = HourCache{};
        cache.year = year;
        cache.month = month;
        cache.day = day;
        cache.hour = hour;
        cache.zone = zone;
        std::int64_t start = 0;
        std::int64_t next = 0;
        std::tm check{};
        // Usable only when the hour is exactly 3600 s long and its start reads back unchanged:
        // then no offset change falls inside it.
        if (MkTime(year, month, day, hour, 0, 0, start) && MkTime(year, month, day, hour + 1, 0, 0, next) &&
            next - start == 3600 && ToLocal(start, check) && check.tm_hour == hour && check.tm_min == 0 &&
            check.tm_mday == day) {
            cache.start = start;
            cache.usable = true;
        }
    }
    if (!cache.usable) {
        return MkTime(year, month, day, hour, minute, second, time);
    }
    time = cache.start + minute * 60 + second;
    return true;
}

std::string DateText(std::int64_t time)
{
    return Format(time, "%Y%m%d");
}

std::string TimeText(std::int64_t time)
{
    return Format(time, "%H%M");
}

std::string StampText(std::int64_t time)
{
    return Format(time, "%Y%m%d%H%M");
}

std::string DisplayDate(std::int64_t time)
{
    return Format(time, "%d/%m/%Y");
}

std::string DisplayTime(std::int64_t time)
{
    return Format(time, "%H:%M");
}

std::string DisplayStamp(std::int64_t time)
{
    return Format(time, "%d/%m/%Y %H:%M");
}

std::string HourText(std::int64_t time)
{
    std::tm parts{};
    return ToLocal(time, parts) ? std::to_string(parts.tm_hour) : std::string();
}

std::string MinuteText(std::int64_t time)
{
    std::tm parts{};
    return ToLocal(time, parts) ? std::to_string(parts.tm_min) : std::string();
}

std::int64_t ParseStamp(std::string_view text, std::string& error)
{
    error.clear();
    const auto fail = [&](const char* what) {
        error = "неверный формат строки: неверный формат даты: [";
        error.append(text);
        error += what;
        return std::int64_t{0};
    };
    if (text.size() != 12) {
        return fail("] (не 12 символов)");
    }
    const std::int64_t year = ReadLong(text.substr(0, 4));
    const std::int64_t month = ReadLong(text.substr(4, 2));
    const std::int64_t day = ReadLong(text.substr(6, 2));
    const std::int64_t hour = ReadLong(text.substr(8, 2));
    const std::int64_t minute = ReadLong(text.substr(10, 2));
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
    if (!FromLocal(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day), static_cast<int>(hour),
                   static_cast<int>(minute), 0, time) ||
        time <= 0) {
        return fail("]. Такую дату нельзя преобразовать");
    }
    return time;
}
