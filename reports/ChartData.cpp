/*
 * Turns entry totals into the data of a chart: the calendar days of the period, the projects with
 * their sums, and for each day a stack of tasks per project. Days are laid out first, then
 * projects get their positions, which the stacks use to refer to them.
 */
#include "reports/ChartData.h"

#include "protocol/TimeText.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"

#include <map>

namespace zelta {

namespace {

// The midnights of the days from periodStart's date to periodEnd's date, by the calendar.
bool periodDays(std::int64_t periodStart, std::int64_t periodEnd, std::vector<ChartData::Day>& days)
{
    std::tm first{};
    // A start that cannot be converted gives no days, yet counts as success; false is kept for a
    // period that is too long.
    if (!toLocal(periodStart, first)) {
        return true;
    }
    for (int i = 0;; ++i) {
        std::int64_t time = 0;
        // Raising the day of the month lets fromLocal roll over months and find each midnight,
        // even after a day of 23 or 25 hours.
        if (!fromLocal(first.tm_year + 1900, first.tm_mon + 1, first.tm_mday + i, 0, 0, 0, time) ||
            time > periodEnd) {
            return true;
        }
        // Checked after the end of the period, so exactly maxDays days still pass and one more
        // empties the list.
        if (days.size() == ChartData::maxDays) {
            days.clear();
            return false;
        }
        std::tm parts{};
        toLocal(time, parts);
        ChartData::Day day;
        day.time = time;
        day.weekend = parts.tm_wday == 0 || parts.tm_wday == 6;
        days.push_back(day);
    }
}

} // namespace

bool ChartData::fromTotals(const EntryTotals& totals, const ReportChoice& choice, ChartData& data)
{
    data = ChartData();
    data.choice = choice;
    if (!periodDays(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), data.days)) {
        return false;
    }
    const ProjectTotals projectMinutes = totals.projectMinutes();
    std::map<std::string_view, size_t> index;
    for (const auto& [project, minutes] : projectMinutes) {
        index[project] = data.projects.size();
        data.projects.emplace_back(project);
        data.projectTotals.push_back(minutes);
        data.total += minutes;
    }
    for (Day& day : data.days) {
        const EntryTotals::Day* found = totals.findDay(EntryTotals::dayNumber(day.time));
        // A day without entries stays in the chart with no stacks and a total of 0.
        if (found == nullptr) {
            continue;
        }
        // Tasks of several users meet here.
        std::map<size_t, std::map<std::string_view, std::int64_t>> stacks;
        for (const EntryTotals::Entry& entry : found->entries) {
            const EntryTotals::Key& key = totals.keyTexts(entry.key);
            // Equal task names within a project add up. The maps also set the order: stacks follow
            // the project positions, tasks their names.
            stacks[index[totals.text(key.project)]][totals.text(key.task)] += entry.minutes;
        }
        for (const auto& [project, tasks] : stacks) {
            Stack stack;
            stack.project = project;
            for (const auto& [task, minutes] : tasks) {
                stack.tasks.push_back(Task{std::string(task), minutes});
                stack.minutes += minutes;
            }
            day.total += stack.minutes;
            day.stacks.push_back(std::move(stack));
        }
    }
    return true;
}

} // namespace zelta
