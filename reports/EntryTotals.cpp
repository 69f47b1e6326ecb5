#include "reports/EntryTotals.h"

#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"

#include <limits>

namespace {

// The local date of sorted times, asked of the time library about once a day: the day's bounds
// are found once, by the calendar, so a day of 23 or 25 hours is still one day.
class DayCache
{
public:
    std::int64_t Number(std::int64_t time)
    {
        if (time >= start && time < end) {
            return number;
        }
        number = CEntryTotals::DayNumber(time);
        std::tm parts{};
        if (!ToLocal(time, parts) ||
            !FromLocal(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, 0, 0, 0, start) ||
            !FromLocal(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday + 1, 0, 0, 0, end) ||
            time < start || time >= end) {
            start = end = 0;
        }
        return number;
    }

private:
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t number = 0;
};

} // namespace

bool CEntryTotals::KeyLess::operator()(const Key& a, const Key& b) const
{
    // string_view compares bytes as unsigned values, as the reports' rows are ordered.
    if (const int c = a.user.compare(b.user); c != 0) {
        return c < 0;
    }
    return CTaskKeyLess()(CTaskKey{a.project, a.task}, CTaskKey{b.project, b.task});
}

CEntryTotals::CEntryTotals(std::int64_t periodStart, std::int64_t periodEnd, std::string projectFilter,
                           std::string taskFilter, bool byUser)
    : periodStart(periodStart), periodEnd(periodEnd), projectFilter(std::move(projectFilter)),
      taskFilter(std::move(taskFilter)), byUser(byUser)
{
}

void CEntryTotals::Add(const CProtoReader& store, std::int64_t present)
{
    // The day being walked is kept with the store's own texts and joins the totals when it ends.
    DayCache dayCache;
    DayTable table;
    std::int64_t dayNumber = 0;
    std::int64_t dayTime = 0;
    const std::vector<CProtoRecord>& records = store.Records();
    for (size_t i = 0; i < records.size(); ++i) {
        const CProtoRecord& record = records[i];
        if (record.status != Change || record.time > periodEnd || record.time < periodStart ||
            (!projectFilter.empty() && projectFilter != record.project) ||
            (!taskFilter.empty() && taskFilter != record.task)) {
            continue;
        }
        const std::int64_t number = dayCache.Number(record.time);
        if (table.empty() || number != dayNumber) {
            if (!table.empty()) {
                Merge(dayNumber, dayTime, table);
                table.clear();
            }
            dayNumber = number;
            dayTime = record.time;
        }
        const Key key{byUser ? std::string_view(record.user) : std::string_view(), record.project,
                      record.task};
        table[key] += store.EntryMinutes(i, present);
    }
    if (!table.empty()) {
        Merge(dayNumber, dayTime, table);
    }
}

CEntryTotals CEntryTotals::EmptyCopy() const
{
    return CEntryTotals(periodStart, periodEnd, projectFilter, taskFilter, byUser);
}

void CEntryTotals::Add(const CEntryTotals& other)
{
    for (const auto& [number, day] : other.days) {
        Merge(number, day.time, day.table);
    }
}

void CEntryTotals::Merge(std::int64_t dayNumber, std::int64_t time, const DayTable& table)
{
    auto [day, added] = days.try_emplace(dayNumber, Day{time, {}});
    if (!added && time < day->second.time) {
        day->second.time = time;
    }
    for (const auto& [key, minutes] : table) {
        day->second.table[Key{Keep(key.user), Keep(key.project), Keep(key.task)}] += minutes;
    }
}

std::string_view CEntryTotals::Keep(std::string_view text)
{
    auto found = texts.find(text);
    if (found == texts.end()) {
        found = texts.emplace(text).first;
    }
    return *found;
}

std::int64_t CEntryTotals::DayNumber(std::int64_t time)
{
    std::tm parts{};
    if (!ToLocal(time, parts)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return (static_cast<std::int64_t>(parts.tm_year) * 16 + parts.tm_mon) * 32 + parts.tm_mday;
}

ProjectTotals CEntryTotals::ProjectMinutes() const
{
    ProjectTotals table;
    for (const auto& entry : days) {
        for (const auto& [key, minutes] : entry.second.table) {
            table[key.project] += minutes;
        }
    }
    return table;
}
