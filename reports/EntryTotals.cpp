/*
 * Counts the minutes of change records by day and by key, a numbered combination of user, project
 * and task. One day is open at a time: openDay() finds or inserts it, count() gathers minutes in
 * m_counting, and closeDay() moves them into the day and resets the gathering, so it must run
 * before the next openDay(). m_places has one element per key and m_rooms one per day, and each
 * must grow together with m_keys and m_days. The ranks and sums are worked out afresh from these
 * tables on each call.
 */
#include "reports/EntryTotals.h"

#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"
#include "reports/LocalTimeCache.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <numeric>
#include <type_traits>

namespace zelta {

EntryTotals::EntryTotals(std::int64_t periodStart, std::int64_t periodEnd, std::string projectFilter,
                         std::string taskFilter, UserColumn userColumn)
    : m_periodStart(periodStart), m_periodEnd(periodEnd), m_projectFilter(std::move(projectFilter)),
      m_taskFilter(std::move(taskFilter)), m_byUser(userColumn == UserColumn::First)
{
}

EntryTotals EntryTotals::emptyCopy() const
{
    return EntryTotals(m_periodStart, m_periodEnd, m_projectFilter, m_taskFilter,
                       m_byUser ? UserColumn::First : UserColumn::Usual);
}

void EntryTotals::add(const ProtocolReader& store, std::int64_t present)
{
    // The filters as name numbers of the store; a name the store does not hold lets nothing pass.
    std::uint32_t project = 0;
    std::uint32_t task = 0;
    const bool anyProject = m_projectFilter.empty();
    const bool anyTask = m_taskFilter.empty();
    if ((!anyProject && !store.names().find(m_projectFilter, project)) ||
        (!anyTask && !store.names().find(m_taskFilter, task))) {
        return;
    }
    // The store's name numbers (the user's is 0, the empty name, unless kept by user) lead to the
    // key through a table of the store's own, so its texts are looked up once per combination.
    KeyIndex storeKeys(
        static_cast<std::uint32_t>(std::min<size_t>(store.names().count(), KeyIndex::maxRange)));
    LocalTimeCache localTime;
    size_t day = 0;
    bool open = false;
    std::int64_t dayNumber = 0;
    const std::vector<PackedRecord>& records = store.packed();
    for (size_t i = 0; i < records.size(); ++i) {
        const PackedRecord& record = records[i];
        // Both bounds belong to the period: a record exactly at m_periodStart or m_periodEnd
        // counts.
        if (record.status != RecordKind::Change || record.time > m_periodEnd || record.time < m_periodStart ||
            (!anyProject && record.project != project) || (!anyTask && record.task != task)) {
            continue;
        }
        const std::int64_t number = localTime.dayNumber(record.time);
        // Records in a row with the same day share one opening. The flag marks the first one, as
        // dayNumber means nothing before it.
        if (!open || number != dayNumber) {
            if (open) {
                closeDay(day);
            }
            day = openDay(number, record.time);
            dayNumber = number;
            open = true;
        }
        const std::uint32_t user = m_byUser ? record.user : 0;
        std::uint32_t key = storeKeys.find(user, record.project, record.task);
        if (key == KeyIndex::none) {
            key = keyId(textId(store.name(user)), textId(store.name(record.project)),
                        textId(store.name(record.task)));
            storeKeys.insert(user, record.project, record.task, key);
        }
        // The index is the record's place in the whole store, because an entry ends at the next
        // record there, even one the filters pass over.
        count(key, store.entryMinutes(i, present));
    }
    if (open) {
        closeDay(day);
    }
}

void EntryTotals::add(const EntryTotals& other)
{
    // Key numbers mean something only within their own totals, so the other's are translated once
    // through their texts: its key 0 may be key 5 here.
    std::vector<std::uint32_t> keyOf(other.m_keys.size());
    for (size_t k = 0; k < other.m_keys.size(); ++k) {
        const Key& key = other.m_keys[k];
        keyOf[k] = keyId(textId(other.m_texts[key.user]), textId(other.m_texts[key.project]),
                         textId(other.m_texts[key.task]));
    }
    for (const Day& from : other.m_days) {
        const size_t day = openDay(from.number, from.time);
        for (const Entry& entry : from.entries) {
            count(keyOf[entry.key], entry.minutes);
        }
        closeDay(day);
    }
}

const EntryTotals::Day* EntryTotals::findDay(std::int64_t number) const
{
    // This search relies on openDay() keeping m_days sorted by number.
    const auto found = std::lower_bound(m_days.begin(), m_days.end(), number,
                                        [](const Day& day, std::int64_t n) { return day.number < n; });
    return found != m_days.end() && found->number == number ? &*found : nullptr;
}

std::int64_t EntryTotals::dayNumber(std::int64_t time)
{
    std::tm parts{};
    if (!toLocal(time, parts)) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return LocalTimeCache::dateNumber(parts);
}

std::vector<std::uint32_t> EntryTotals::keyRanks() const
{
    std::vector<std::uint32_t> order(m_keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Key& x = m_keys[a];
        const Key& y = m_keys[b];
        // Each text is kept once, so equal numbers mean equal texts and need no comparing.
        if (x.user != y.user) {
            if (const int c = text(x.user).compare(text(y.user)); c != 0) {
                return c < 0;
            }
        }
        return TaskKeyLess()(TaskKey{text(x.project), text(x.task)}, TaskKey{text(y.project), text(y.task)});
    });
    // Turns the sorted list round: an order of 2, 0, 1 gives the ranks 1, 2, 0, as key 2 comes
    // first.
    std::vector<std::uint32_t> ranks(m_keys.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        ranks[order[i]] = i;
    }
    return ranks;
}

std::vector<std::int64_t> EntryTotals::keyMinutes() const
{
    std::vector<std::int64_t> minutes(m_keys.size());
    for (const Day& day : m_days) {
        for (const Entry& entry : day.entries) {
            minutes[entry.key] += entry.minutes;
        }
    }
    return minutes;
}

ProjectTotals EntryTotals::projectMinutes() const
{
    const std::vector<std::int64_t> minutes = keyMinutes();
    std::vector<std::int64_t> perText(m_texts.size());
    // m_texts also holds user and task names. The marks pick out the projects, including those
    // whose minutes sum to zero.
    std::vector<bool> seen(m_texts.size());
    for (size_t k = 0; k < m_keys.size(); ++k) {
        perText[m_keys[k].project] += minutes[k];
        seen[m_keys[k].project] = true;
    }
    ProjectTotals table;
    for (std::uint32_t id = 0; id < m_texts.size(); ++id) {
        if (seen[id]) {
            table.emplace(text(id), perText[id]);
        }
    }
    return table;
}

std::uint32_t EntryTotals::textId(std::string_view text)
{
    // The number offered is the index the text will get in m_texts, so a new text must be appended
    // before anything else is added. A known text keeps its number.
    const auto [found, added] =
        m_textIds.try_emplace(std::string(text), static_cast<std::uint32_t>(m_texts.size()));
    if (added) {
        m_texts.emplace_back(text);
    }
    return found->second;
}

std::uint32_t EntryTotals::keyId(std::uint32_t user, std::uint32_t project, std::uint32_t task)
{
    std::uint32_t key = m_keyIds.find(user, project, task);
    if (key == KeyIndex::none) {
        key = static_cast<std::uint32_t>(m_keys.size());
        m_keys.push_back(Key{user, project, task});
        m_keyIds.insert(user, project, task, key);
        // count() indexes m_places by key without a check, so a new key needs its element at once.
        m_places.push_back(KeyIndex::none);
    }
    return key;
}

size_t EntryTotals::openDay(std::int64_t number, std::int64_t time)
{
    // Days mostly come in order: a new one goes at the end.
    size_t at = m_days.size();
    // With days 10, 20 and 30, number 20 finds index 1, and 25 finds index 2 and is inserted
    // before 30.
    if (!m_days.empty() && m_days.back().number >= number) {
        at = static_cast<size_t>(
            std::lower_bound(m_days.begin(), m_days.end(), number,
                             [](const Day& day, std::int64_t n) { return day.number < n; }) -
            m_days.begin());
    }
    if (at == m_days.size() || m_days[at].number != number) {
        m_days.insert(m_days.begin() + static_cast<std::ptrdiff_t>(at), Day{number, time, {}});
        // The room goes in at the same index, or later days would merge into each other's rooms.
        m_rooms.insert(m_rooms.begin() + static_cast<std::ptrdiff_t>(at), Room());
    }
    Day& day = m_days[at];
    // Another protocol may have an earlier entry on a day already present.
    day.time = std::min(day.time, time);
    return at;
}

void EntryTotals::closeDay(size_t day)
{
    // Resetting only the keys just counted costs what the day used, not one step per known key. A
    // place left behind would point into the next day's m_counting.
    for (const Entry& entry : m_counting) {
        m_places[entry.key] = KeyIndex::none;
    }
    if (m_days[day].entries.empty()) {
        m_days[day].entries = keep(m_counting);
    } else {
        merge(m_days[day], m_rooms[day]);
    }
    m_counting.clear();
}

void EntryTotals::merge(Day& day, Room& room)
{
    // The first merge copies the day's entries out of their block, where they have no room to
    // grow.
    if (room.entries.empty()) {
        room.entries.assign(day.entries.begin(), day.entries.end());
    }
    for (const Entry& entry : m_counting) {
        // At most half full, so a search meets a free place soon.
        if (room.places.size() < room.entries.size() * 2 + 2) {
            // The size stays a power of two, as placeOf() needs for its mask: 20 entries call for
            // 42 places, so 16 doubles to 32 and then 64.
            size_t size = std::max<size_t>(16, room.places.size());
            while (size < room.entries.size() * 2 + 2) {
                size *= 2;
            }
            // A key's place depends on the table's size, so after growing all entries are placed
            // anew.
            room.places.assign(size, KeyIndex::none);
            for (std::uint32_t i = 0; i < room.entries.size(); ++i) {
                placeOf(room, room.entries[i].key) = i;
            }
        }
        std::uint32_t& place = placeOf(room, entry.key);
        if (place == KeyIndex::none) {
            place = static_cast<std::uint32_t>(room.entries.size());
            room.entries.push_back(Entry{entry.key, 0});
        }
        room.entries[place].minutes += entry.minutes;
    }
    // The span is set again because appending may have moved the entries. Later inserts into
    // m_rooms move the Room but not its heap buffer, so the span stays valid.
    day.entries = room.entries;
}

std::uint32_t& EntryTotals::placeOf(Room& room, std::uint32_t key)
{
    const size_t mask = room.places.size() - 1;
    // The multiplication spreads neighbouring keys: with 16 places key 1 starts at 9 and key 2 at
    // 2. A place held by another key sends the search to the next one, from 15 back to 0. It ends
    // only because merge() keeps free places in the table.
    for (size_t i = (key * 0x9E3779B97F4A7C15ull >> 32) & mask;; i = (i + 1) & mask) {
        std::uint32_t& place = room.places[i];
        if (place == KeyIndex::none || room.entries[place].key == key) {
            return place;
        }
    }
}

// keep() copies entries with memcpy, which is defined only for such types, so a member like a
// string must not compile.
static_assert(std::is_trivially_copyable_v<EntryTotals::Entry>);

std::span<const EntryTotals::Entry> EntryTotals::keep(const std::vector<Entry>& entries)
{
    constexpr size_t blockBytes = 2u << 20;
    if (entries.empty()) {
        return {};
    }
    const size_t bytes = entries.size() * sizeof(Entry);
    // Entries of one day are never split: if they don't fit, the rest of the block stays unused
    // and a new one starts, larger than usual if the day needs it. Older blocks are kept and not
    // moved, as the days' spans point into them.
    if (m_entryBlocks.empty() || m_blockUsed + bytes > m_entryBlocks.back()->size()) {
        auto block = std::make_unique<LargeBuffer>();
        if (!block->allocate(std::max(bytes, blockBytes))) {
            throw std::bad_alloc();
        }
        m_entryBlocks.push_back(std::move(block));
        m_blockUsed = 0;
    }
    // Entries are plain data: copied bytes are the entries.
    char* at = m_entryBlocks.back()->data() + m_blockUsed;
    std::memcpy(at, entries.data(), bytes);
    m_blockUsed += bytes;
    return {reinterpret_cast<const Entry*>(at), entries.size()};
}

} // namespace zelta
