#include "reports/EntryTotals.h"

#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"
#include "reports/LocalTimeCache.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <type_traits>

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
    CLocalTimeCache localTime;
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
        const std::int64_t number = localTime.DayNumber(record.time);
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
    return CLocalTimeCache::DateNumber(parts);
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
        places.push_back(CKeyIndex::none);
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
    counting.assign(day.entries.begin(), day.entries.end());
    for (std::uint32_t i = 0; i < counting.size(); ++i) {
        places[counting[i].key] = i;
    }
    return at;
}

void CEntryTotals::CloseDay(size_t day)
{
    for (const Entry& entry : counting) {
        places[entry.key] = CKeyIndex::none;
    }
    days[day].entries = Keep(counting);
    counting.clear();
}

static_assert(std::is_trivially_copyable_v<CEntryTotals::Entry>);

std::span<const CEntryTotals::Entry> CEntryTotals::Keep(const std::vector<Entry>& entries)
{
    constexpr size_t blockBytes = 2u << 20;
    if (entries.empty()) {
        return {};
    }
    const size_t bytes = entries.size() * sizeof(Entry);
    if (entryBlocks.empty() || blockUsed + bytes > entryBlocks.back()->Size()) {
        auto block = std::make_unique<CLargeBuffer>();
        if (!block->Allocate(std::max(bytes, blockBytes))) {
            throw std::bad_alloc();
        }
        entryBlocks.push_back(std::move(block));
        blockUsed = 0;
    }
    // Entries are plain data: copied bytes are the entries.
    char* at = entryBlocks.back()->Data() + blockUsed;
    std::memcpy(at, entries.data(), bytes);
    blockUsed += bytes;
    return {reinterpret_cast<const Entry*>(at), entries.size()};
}
