#include "reports/EntryTotals.h"

#include "platform/LocalTime.h"
#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

std::int64_t PackDate(const std::tm& parts)
{
    return (static_cast<std::int64_t>(parts.tm_year) * 16 + parts.tm_mon) * 32 + parts.tm_mday;
}

// The local date of sorted times, asked of the time library once or twice a day. Every time of
// a day that begins at 00:00:00 and reads 23:59:59 86399 seconds later is of that day's date (the
// rule ToLocalDay follows). The day after such a day needs only its last second read: when it is
// 23:59:59 of the next date, the clock went exactly one day forward in one day, so the offset did
// not change. A later day is tried as a whole number of days after the last; a day with an offset
// change has each of its times asked.
class DayCache
{
public:
    std::int64_t Number(std::int64_t time)
    {
        if (time >= start && time < end) {
            return number;
        }
        if (end > start && time >= end && (time < end + 86400 ? NextDay() : LaterDay(time))) {
            return number;
        }
        std::tm parts{};
        if (!ToLocalDay(time, parts, start, end)) {
            start = end = 0;
            number = std::numeric_limits<std::int64_t>::min();
        } else {
            Take(parts);
        }
        return number;
    }

private:
    static bool LastSecond(const std::tm& parts)
    {
        return parts.tm_hour == 23 && parts.tm_min == 59 && parts.tm_sec == 59;
    }

    bool NextDay()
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

    bool LaterDay(std::int64_t time)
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

    void Take(const std::tm& parts)
    {
        day = parts;
        number = PackDate(parts);
    }

    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t number = 0;
    std::tm day{};
};

} // namespace

CEntryTotals::CEntryTotals(std::int64_t periodStart, std::int64_t periodEnd, std::string projectFilter,
                           std::string taskFilter, bool byUser)
    : periodStart(periodStart), periodEnd(periodEnd), projectFilter(std::move(projectFilter)),
      taskFilter(std::move(taskFilter)), byUser(byUser)
{
}

CEntryTotals CEntryTotals::EmptyCopy() const
{
    return CEntryTotals(periodStart, periodEnd, projectFilter, taskFilter, byUser);
}

void CEntryTotals::Add(const CProtoReader& store, std::int64_t present)
{
    // The filters as name numbers of the store; a name the store does not hold lets nothing pass.
    std::uint32_t project = 0;
    std::uint32_t task = 0;
    const bool anyProject = projectFilter.empty();
    const bool anyTask = taskFilter.empty();
    if ((!anyProject && !store.Names().Find(projectFilter, project)) ||
        (!anyTask && !store.Names().Find(taskFilter, task))) {
        return;
    }
    // The store's name numbers (the user's is 0, the empty name, unless kept by user) lead to the
    // key through a table of the store's own, so its texts are looked up once per combination.
    CKeyIndex storeKeys(
        static_cast<std::uint32_t>(std::min<size_t>(store.Names().Count(), CKeyIndex::maxRange)));
    DayCache dayCache;
    size_t day = 0;
    bool open = false;
    std::int64_t dayNumber = 0;
    const std::vector<CPackedRecord>& records = store.Packed();
    for (size_t i = 0; i < records.size(); ++i) {
        const CPackedRecord& record = records[i];
        if (record.status != Change || record.time > periodEnd || record.time < periodStart ||
            (!anyProject && record.project != project) || (!anyTask && record.task != task)) {
            continue;
        }
        const std::int64_t number = dayCache.Number(record.time);
        if (!open || number != dayNumber) {
            if (open) {
                CloseDay(day);
            }
            day = OpenDay(number, record.time);
            dayNumber = number;
            open = true;
        }
        const std::uint32_t user = byUser ? record.user : 0;
        std::uint32_t key = storeKeys.Find(user, record.project, record.task);
        if (key == CKeyIndex::none) {
            key = KeyId(TextId(store.Name(user)), TextId(store.Name(record.project)),
                        TextId(store.Name(record.task)));
            storeKeys.Insert(user, record.project, record.task, key);
        }
        Count(key, store.EntryMinutes(i, present));
    }
    if (open) {
        CloseDay(day);
    }
}

void CEntryTotals::Add(const CEntryTotals& other)
{
    std::vector<std::uint32_t> keyOf(other.keys.size());
    for (size_t k = 0; k < other.keys.size(); ++k) {
        const Key& key = other.keys[k];
        keyOf[k] = KeyId(TextId(other.texts[key.user]), TextId(other.texts[key.project]),
                         TextId(other.texts[key.task]));
    }
    for (const Day& from : other.days) {
        const size_t day = OpenDay(from.number, from.time);
        for (const Entry& entry : from.entries) {
            Count(keyOf[entry.key], entry.minutes);
        }
        CloseDay(day);
    }
}

const CEntryTotals::Day* CEntryTotals::FindDay(std::int64_t number) const
{
    const auto found = std::lower_bound(days.begin(), days.end(), number,
                                        [](const Day& day, std::int64_t n) { return day.number < n; });
    return found != days.end() && found->number == number ? &*found : nullptr;
}

std::int64_t CEntryTotals::DayNumber(std::int64_t time)
{
    std::tm parts{};
    if (!ToLocal(time, parts)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return PackDate(parts);
}

std::vector<std::uint32_t> CEntryTotals::KeyRanks() const
{
    std::vector<std::uint32_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Key& x = keys[a];
        const Key& y = keys[b];
        if (x.user != y.user) {
            if (const int c = Text(x.user).compare(Text(y.user)); c != 0) {
                return c < 0;
            }
        }
        return CTaskKeyLess()(CTaskKey{Text(x.project), Text(x.task)},
                              CTaskKey{Text(y.project), Text(y.task)});
    });
    std::vector<std::uint32_t> ranks(keys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        ranks[order[i]] = i;
    }
    return ranks;
}

std::vector<std::int64_t> CEntryTotals::KeyMinutes() const
{
    std::vector<std::int64_t> minutes(keys.size());
    for (const Day& day : days) {
        for (const Entry& entry : day.entries) {
            minutes[entry.key] += entry.minutes;
        }
    }
    return minutes;
}

ProjectTotals CEntryTotals::ProjectMinutes() const
{
    const std::vector<std::int64_t> minutes = KeyMinutes();
    std::vector<std::int64_t> perText(texts.size());
    std::vector<bool> seen(texts.size());
    for (size_t k = 0; k < keys.size(); ++k) {
        perText[keys[k].project] += minutes[k];
        seen[keys[k].project] = true;
    }
    ProjectTotals table;
    for (std::uint32_t id = 0; id < texts.size(); ++id) {
        if (seen[id]) {
            table.emplace(Text(id), perText[id]);
        }
    }
    return table;
}

std::uint32_t CEntryTotals::TextId(std::string_view text)
{
    const auto [found, added] =
        textIds.try_emplace(std::string(text), static_cast<std::uint32_t>(texts.size()));
    if (added) {
        texts.emplace_back(text);
    }
    return found->second;
}

std::uint32_t CEntryTotals::KeyId(std::uint32_t user, std::uint32_t project, std::uint32_t task)
{
    std::uint32_t key = keyIds.Find(user, project, task);
    if (key == CKeyIndex::none) {
        key = static_cast<std::uint32_t>(keys.size());
        keys.push_back(Key{user, project, task});
        keyIds.Insert(user, project, task, key);
        slots.push_back(CKeyIndex::none);
    }
    return key;
}

size_t CEntryTotals::OpenDay(std::int64_t number, std::int64_t time)
{
    // Days mostly come in order: a new one goes at the end.
    size_t at = days.size();
    if (!days.empty() && days.back().number >= number) {
        at = static_cast<size_t>(
            std::lower_bound(days.begin(), days.end(), number,
                             [](const Day& day, std::int64_t n) { return day.number < n; }) -
            days.begin());
    }
    if (at == days.size() || days[at].number != number) {
        days.insert(days.begin() + static_cast<std::ptrdiff_t>(at), Day{number, time, {}});
    }
    Day& day = days[at];
    day.time = std::min(day.time, time);
    counting = day.entries;
    for (std::uint32_t i = 0; i < counting.size(); ++i) {
        slots[counting[i].key] = i;
    }
    return at;
}

void CEntryTotals::CloseDay(size_t day)
{
    for (const Entry& entry : counting) {
        slots[entry.key] = CKeyIndex::none;
    }
    days[day].entries.assign(counting.begin(), counting.end());
    counting.clear();
}
