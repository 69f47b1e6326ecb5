/*
 * Checks a typed date and time, finds where a record belongs in the time order and looks up a name
 * in a drop-down list, all without touching widgets.
 */
#include "editor/ProtocolEntry.h"

#include "interaction/ListControl.h"
#include "protocol/LineFormat.h"
#include "protocol/TimeText.h"

#include <algorithm>

namespace zelta {

std::string entryTime(int year, int month, int day, std::string_view hourText, std::string_view minuteText,
                      std::int64_t now, std::int64_t& time)
{
    // Kept at 64 bits until the range checks have passed, so the later casts to int lose nothing.
    const std::int64_t hour = readLong(trimLine(hourText));
    const std::int64_t minute = readLong(trimLine(minuteText));
    if (hour < 0 || hour > 23) {
        return "Час не может быть меньше 0 и больше 23";
    }
    if (minute < 0 || minute > 59) {
        return "Минута не может быть меньше 0 и больше 60";
    }
    std::int64_t moment = 0;
    // The protocol cannot hold a moment at or before 1970-01-01 00:00 UTC: a line with it would be
    // refused at the next read.
    if (!fromLocal(year, month, day, static_cast<int>(hour), static_cast<int>(minute), 0, moment) ||
        moment <= 0) {
        return "Такую дату нельзя преобразовать";
    }
    // With now at 12:30:40, an entry of 12:30 means 12:30:00 and passes, while 12:31 is refused.
    if (moment > now) {
        return "Время начала больше текущего";
    }
    time = moment;
    return {};
}

size_t insertPosition(const std::vector<ProtocolRecord>& records, std::int64_t time)
{
    if (records.empty() || records.front().time >= time) {
        return 0;
    }
    // In times 10, 20, 20, 30 a new 20 gets index 3. When no record is later, the result is the
    // size, which appends.
    const auto later = std::find_if(records.begin(), records.end(),
                                    [time](const ProtocolRecord& r) { return r.time > time; });
    return static_cast<size_t>(later - records.begin());
}

int recordEntry(const ListControl& list, const std::string& text)
{
    const int count = list.count();
    if (text.empty()) {
        return count > 0 ? 0 : -1;
    }
    for (int i = 1; i < count; ++i) {
        if (list.text(i) == text) {
            return i;
        }
    }
    return -1;
}

} // namespace zelta
