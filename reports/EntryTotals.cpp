#include "reports/EntryTotals.h"

#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"

#include <limits>
#include <unordered_map>

namespace {

// The local date of sorted times, worked out about once a day: a day whose midnight and the
// next one read back as such had no offset change, so every time between them is of that date.
// On a day of 23 or 25 hours each time is asked of the time library.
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
        std::tm first{};
        std::tm last{};
        std::tm next{};
        start = end = 0;
        if (ToLocal(time, parts)) {
            const std::int64_t midnight = time - (parts.tm_hour * 3600 + parts.tm_min * 60 + parts.tm_sec);
            if (ToLocal(midnight, first) && ToLocal(midnight + 86399, last) &&
                ToLocal(midnight + 86400, next) && first.tm_hour == 0 && first.tm_min == 0 &&
                first.tm_sec == 0 && last.tm_hour == 23 && last.tm_min == 59 && last.tm_sec == 59 &&
                first.tm_mday == parts.tm_mday && last.tm_mday == parts.tm_mday &&
                next.tm_mday != parts.tm_mday) {
                start = midnight;
                end = midnight + 86400;
            }
        }
        return number;
    }

private:
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t number = 0;
};

// The day being walked, keyed by the store's own texts: hashed, since most records only add to
// an entry the day already has.
struct KeyHash
{
    size_t operator()(const CEntryTotals::Key& key) const
    {
        const std::hash<std::string_view> hash;
        return hash(key.project) ^ (hash(key.task) * 31) ^ (hash(key.user) * 1009);
    }
};
struct KeyEqual
{
    bool operator()(const CEntryTotals::Key& a, const CEntryTotals::Key& b) const
    {
        return a.project == b.project && a.task == b.task && a.user == b.user;
    }
};
using WorkTable = std::unordered_map<CEntryTotals::Key, std::int64_t, KeyHash, KeyEqual>;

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
    WorkTable table;
    std::int64_t dayNumber = 0;
    std::int64_t dayTime = 0;
    // The filters as name numbers of the store; a name the store does not hold lets nothing pass.
    std::uint32_t project = 0;
    std::uint32_t task = 0;
    const bool anyProject = projectFilter.empty();
    const bool anyTask = taskFilter.empty();
    if ((!anyProject && !store.Names().Find(projectFilter, project)) ||
        (!anyTask && !store.Names().Find(taskFilter, task))) {
        return;
    }
    const std::vector<CPackedRecord>& records = store.Packed();
    for (size_t i = 0; i < records.size(); ++i) {
        const CPackedRecord& record = records[i];
        if (record.status != Change || record.time > periodEnd || record.time < periodStart ||
            (!anyProject && record.project != project) || (!anyTask && record.task != task)) {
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
        const Key key{byUser ? store.Name(record.user) : std::string_view(), store.Name(record.project),
                      store.Name(record.task)};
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

template <class Table> void CEntryTotals::Merge(std::int64_t dayNumber, std::int64_t time, const Table& table)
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
