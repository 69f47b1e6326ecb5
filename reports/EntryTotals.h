#pragma once

#include "reports/ReportContent.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class CProtoReader;

// The minutes of the qualifying entries of one or more protocols, by day and, within a day, by
// user, project and task. The summary, the statistics and the chart are all read from here, so
// they always agree. Each protocol is added on its own: its entries end at its own next record,
// never at one of another protocol. The texts are copied, so a protocol may go once it is added.
class CEntryTotals
{
public:
    // The user is part of a key only when the totals are kept by user; otherwise it is empty.
    struct Key
    {
        std::string_view user;
        std::string_view project;
        std::string_view task;
    };
    struct KeyLess
    {
        bool operator()(const Key& a, const Key& b) const;
    };
    using DayTable = std::map<Key, std::int64_t, KeyLess>;
    struct Day
    {
        std::int64_t time; // the first entry of the day
        DayTable table;
    };

    // Bounds as PeriodStart and PeriodEnd give them; empty filters let everything pass.
    CEntryTotals(std::int64_t periodStart, std::int64_t periodEnd, std::string projectFilter,
                 std::string taskFilter, bool byUser);

    // The texts of the keys live in the totals: a copy would point into the original's.
    CEntryTotals(const CEntryTotals&) = delete;
    CEntryTotals& operator=(const CEntryTotals&) = delete;
    CEntryTotals(CEntryTotals&&) = default;
    CEntryTotals& operator=(CEntryTotals&&) = default;

    // Totals for the same period and filters, with nothing counted yet.
    CEntryTotals EmptyCopy() const;

    // A store sorted by time and without status marks; an entry with no record after it is
    // credited up to present.
    void Add(const CProtoReader& store, std::int64_t present);
    // What other totals of the same period and filters have counted.
    void Add(const CEntryTotals& other);

    // The days with entries, in date order, by DayNumber.
    const std::map<std::int64_t, Day>& Days() const { return days; }
    // Year, month and day of the local date in one number that orders like the dates; times that
    // cannot be converted share the smallest one.
    static std::int64_t DayNumber(std::int64_t time);
    bool ByUser() const { return byUser; }
    // Minutes per project over all days and users: the summary's table.
    ProjectTotals ProjectMinutes() const;

private:
    template <class Table> void Merge(std::int64_t dayNumber, std::int64_t time, const Table& table);
    std::string_view Keep(std::string_view text);

    std::int64_t periodStart;
    std::int64_t periodEnd;
    std::string projectFilter;
    std::string taskFilter;
    bool byUser;
    std::set<std::string, std::less<>> texts;
    std::map<std::int64_t, Day> days;
};
