#pragma once

#include "platform/LargeBuffer.h"
#include "reports/KeyIndex.h"
#include "reports/ReportContent.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelta {

class ProtocolReader;

// The minutes of the qualifying entries of one or more protocols, by day and, within a day, by
// user, project and task. The summary, the statistics and the chart are all read from here, so
// they always agree. Each protocol is added on its own: its entries end at its own next record,
// never at one of another protocol. The texts are copied, so a protocol may go once it is added.
//
// Each distinct text is kept once and each distinct user, project and task combination gets a
// key number, so counting a record is a lookup of three numbers and a day is a short list.
class EntryTotals
{
public:
    // The numbers of a key's texts; the user is the empty text unless the totals are kept by user.
    struct Key
    {
        std::uint32_t user;
        std::uint32_t project;
        std::uint32_t task;
    };
    struct Entry
    {
        std::uint32_t key;
        std::int64_t minutes;
    };
    struct Day
    {
        std::int64_t number;            // dayNumber
        std::int64_t time;              // the first entry of the day
        std::span<const Entry> entries; // one per key, in no particular order
    };

    // Bounds as startOfPeriod() and endOfPeriod() give them; empty filters let everything pass.
    EntryTotals(std::int64_t periodStart, std::int64_t periodEnd, std::string projectFilter,
                std::string taskFilter, UserColumn userColumn);

    // Totals for the same period and filters, with nothing counted yet.
    EntryTotals emptyCopy() const;

    // A store sorted by time and without status marks; an entry with no record after it is
    // credited up to present.
    void add(const ProtocolReader& store, std::int64_t present);
    // What other totals of the same period and filters have counted.
    void add(const EntryTotals& other);

    // The days with entries, in date order; their entries are valid until the next add.
    const std::vector<Day>& days() const { return m_days; }
    const Day* findDay(std::int64_t number) const;
    // Year, month and day of the local date in one number that orders like the dates; times that
    // cannot be converted share the smallest one.
    static std::int64_t dayNumber(std::int64_t time);
    bool byUser() const { return m_byUser; }

    size_t keyCount() const { return m_keys.size(); }
    const Key& keyTexts(std::uint32_t key) const { return m_keys[key]; }
    size_t textCount() const { return m_texts.size(); }
    // Valid until the next add().
    std::string_view text(std::uint32_t id) const { return m_texts[id]; }
    // Each key's place in the order of the reports' rows: by user, then by the text project, LF,
    // task, all compared byte by byte as unsigned values (TaskKeyLess).
    std::vector<std::uint32_t> keyRanks() const;
    // Each key's minutes over all days.
    std::vector<std::int64_t> keyMinutes() const;
    // Minutes per project over all days and users: the summary's table.
    ProjectTotals projectMinutes() const;

private:
    std::uint32_t textId(std::string_view text);
    std::uint32_t keyId(std::uint32_t user, std::uint32_t project, std::uint32_t task);
    // A day counted into more than once: its entries, growing, and a table of their places by key
    // (KeyIndex::none where free), so a merge costs what it adds, not what the day holds.
    struct Room
    {
        std::vector<Entry> entries;
        std::vector<std::uint32_t> places;
    };

    // The day of the number becomes the one counted into: its entries are counted afresh in
    // counting, found through places, and added to the day's when it is closed.
    size_t openDay(std::int64_t number, std::int64_t time);
    void closeDay(size_t day);
    // The counted entries join those the day has.
    void merge(Day& day, Room& room);
    // The place in room's table of the key, or of the free one where it goes.
    static std::uint32_t& placeOf(Room& room, std::uint32_t key);
    // A lasting copy of a day's first entries.
    std::span<const Entry> keep(const std::vector<Entry>& entries);
    void count(std::uint32_t key, std::int64_t minutes)
    {
        std::uint32_t& place = m_places[key];
        if (place == KeyIndex::none) {
            place = static_cast<std::uint32_t>(m_counting.size());
            m_counting.push_back(Entry{key, 0});
        }
        m_counting[place].minutes += minutes;
    }

    std::int64_t m_periodStart;
    std::int64_t m_periodEnd;
    std::string m_projectFilter;
    std::string m_taskFilter;
    bool m_byUser;
    std::vector<std::string> m_texts;
    std::unordered_map<std::string, std::uint32_t> m_textIds;
    std::vector<Key> m_keys;
    KeyIndex m_keyIds;
    std::vector<Day> m_days;
    std::vector<Room> m_rooms; // one per day, in the same order, empty until it is merged into
    // The days' entries, in blocks of huge pages: thousands of days of a long protocol cost a few
    // page faults, not one small allocation and fault each.
    std::vector<std::unique_ptr<LargeBuffer>> m_entryBlocks;
    size_t m_blockUsed = 0;
    std::vector<Entry> m_counting;
    // Per key, its place in counting, or KeyIndex::none.
    std::vector<std::uint32_t> m_places;
};

} // namespace zelta
