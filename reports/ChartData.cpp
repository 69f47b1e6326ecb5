#include "reports/ChartData.h"

#include "protocol/TimeText.h"
#include "reports/EntryTotals.h"
#include "reports/ReportContent.h"

#include <map>

namespace {

// The midnights of the days from periodStart's date to periodEnd's date, by the calendar.
bool PeriodDays(std::int64_t periodStart, std::int64_t periodEnd, std::vector<CChartData::Day>& days)
{
    std::tm first{};
    if (!ToLocal(periodStart, first)) {
        return true;
    }
    for (int i = 0;; ++i) {
        std::int64_t time = 0;
        if (!FromLocal(first.tm_year + 1900, first.tm_mon + 1, first.tm_mday + i, 0, 0, 0, time) ||
            time > periodEnd) {
            return true;
        }
        if (days.size() == CChartData::maxDays) {
            days.clear();
            return false;
        }
        std::tm parts{};
        ToLocal(time, parts);
        CChartData::Day day;
        day.time = time;
        day.weekend = parts.tm_wday == 0 || parts.tm_wday == 6;
        days.push_back(day);
    }
}

} // namespace

bool CChartData::FromTotals(const CEntryTotals& totals, const CReportChoice& choice, CChartData& data)
{
    data = CChartData();
    data.choice = choice;
    if (!PeriodDays(StartOfPeriod(choice.periodFrom), EndOfPeriod(choice.periodTo), data.days)) {
        return false;
    }
    const ProjectTotals projectMinutes = totals.ProjectMinutes();
    std::map<std::string_view, size_t> index;
    for (const auto& [project, minutes] : projectMinutes) {
        index[project] = data.projects.size();
        data.projects.emplace_back(project);
        data.projectTotals.push_back(minutes);
        data.total += minutes;
    }
    for (Day& day : data.days) {
        const CEntryTotals::Day* found = totals.FindDay(CEntryTotals::DayNumber(day.time));
        if (found == nullptr) {
            continue;
        }
        // Tasks of several users meet here.
        std::map<size_t, std::map<std::string_view, std::int64_t>> stacks;
        for (const CEntryTotals::Entry& entry : found->entries) {
            const CEntryTotals::Key& key = totals.KeyTexts(entry.key);
            stacks[index[totals.Text(key.project)]][totals.Text(key.task)] += entry.minutes;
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
