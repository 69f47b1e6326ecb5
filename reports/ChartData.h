#pragma once

#include "reports/ReportChoice.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

class EntryTotals;

// The numbers of the chart: one bar per day of the period, stacked by project, read from the same
// totals as the summary report, so a project's legend total is its summary row.
struct ChartData
{
    struct Task
    {
        std::string name;
        std::int64_t minutes = 0;
    };
    struct Stack
    {
        size_t project = 0; // index into projects
        std::int64_t minutes = 0;
        std::vector<Task> tasks; // ordered as the statistics' rows
    };
    struct Day
    {
        std::int64_t time = 0; // 00:00 of the day
        bool weekend = false;
        std::int64_t total = 0;
        std::vector<Stack> stacks; // ordered as projects
    };

    // The longest period drawn; a longer one would leave no room for a bar.
    static constexpr size_t maxDays = 366;

    // The totals must have been made for the choice's period and filters. False, leaving no days,
    // when the period has more than maxDays days.
    static bool fromTotals(const EntryTotals& totals, const ReportChoice& choice, ChartData& data);

    ReportChoice choice; // the period and filters, for the caption

    std::vector<std::string> projects; // as the summary's rows
    std::vector<std::int64_t> projectTotals;
    std::vector<Day> days;
    std::int64_t total = 0;
};

} // namespace zelta
