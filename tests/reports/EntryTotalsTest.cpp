/*
 * Checks the counting behind the reports by reaching the same minutes along different paths.
 * Protocol text is read into a store, and EntryTotals adds up its entries by day, user, project
 * and task. Chart data and report rows are then made from those totals and compared with each
 * other, with sums of single reports, or with a plain recount over the records. Totals may also be
 * added to other totals, and the result must not depend on how the protocols were divided or
 * ordered.
 */
#include "reports/EntryTotals.h"
#include "reports/ChartData.h"
#include "reports/ReportContent.h"
#include "reports/StringSink.h"
#include "reports/TeamCount.h"
#include "reports/TotalsReport.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace zelta {

namespace {

// A protocol line the reader complains about fails the test here, not later as a puzzling
// difference in minutes.
ProtocolReader readStore(const std::string& protocol)
{
    ProtocolReader store;
    std::string errors;
    store.readContent(protocol, errors);
    EXPECT_EQ(errors, "");
    store.compact(ProtocolReader::OpenRun::Keep, std::string());
    return store;
}

// Takes the form the reports write, where minutes have no leading zero and the hours are left out
// below one: "2:1" is 121 and "16" is 16.
std::int64_t parseMinutes(const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return std::stoll(text);
    }
    return std::stoll(text.substr(0, colon)) * 60 + std::stoll(text.substr(colon + 1));
}

// The cells of the rows after the column header line, up to the total line.
std::vector<std::vector<std::string>> rows(const std::string& report, const std::string& columnHeader)
{
    std::vector<std::vector<std::string>> rows;
    // The header must occur in the report. Callers with bare rows and no header put "\n" in front
    // of the text and pass "\n" as the header.
    std::istringstream lines(report.substr(report.find(columnHeader) + columnHeader.size()));
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Итого", 0) == 0) {
            break;
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::vector<std::string> cells;
        std::istringstream cellText(line);
        // A semicolon at the end of a line adds no empty cell, so "Alpha;2:1;" gives two cells and
        // the minutes are the last. Quotes are not interpreted and stay part of the cell.
        for (std::string cell; std::getline(cellText, cell, ';');) {
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    return rows;
}

std::string report(ReportKind kind, const ProtocolReader& store, const ReportChoice& choice)
{
    StringSink sink;
    EXPECT_TRUE(writeReportContent(kind, store, choice, examplePresent(), sink));
    return sink.text;
}

// Period, filters and user column are read from the choice at this call, so byUser has to be set
// before it. The time of day in the period does not matter: from 14:07 on, the first day's 09:00
// entry still counts.
EntryTotals totalsFor(const ReportChoice& choice)
{
    return EntryTotals(startOfPeriod(choice.periodFrom), endOfPeriod(choice.periodTo), choice.projectFilter,
                       choice.taskFilter, choice.userColumn());
}

// Four days around a weekend: an entry over midnight, several tasks a day, an open last entry.
std::string weekProtocol()
{
    // A line starting with 1 begins an entry and one starting with 2 ends the running one, and a
    // new beginning also ends the entry before it. The last entry has no record after it, so its
    // length depends on the present time passed in.
    return crlf({"1;202403010900;u;Alpha;Design;", "1;202403011030;u;Beta;Code;",
                 "1;202403012330;u;Alpha;Code;", "1;202403020800;u;Alpha;Design;", "2;202403020900;u;;;",
                 "1;202403030900;u;Gamma;Test;", "1;202403031000;u;Beta;Code;",
                 "1;202403031300;u;Beta;Review;", "2;202403031400;u;;;", "1;202403041000;u;Alpha;Design;",
                 "1;202403041100;u;Beta;Code;", "1;202403050900;u;Alpha;Code;"});
}

TEST(ChartDataTest, AgreesWithTheSummaryAndTheStatistics)
{
    const ProtocolReader store = readStore(weekProtocol());
    struct Case
    {
        int fromDay; // of March 2024
        int toDay;
        const char* project;
        const char* task;
    };
    // Besides ordinary periods these take one day, a project and a task filter together, days
    // without entries, a period that ends before it begins, and a project that does not exist.
    const Case cases[] = {{1, 5, "", ""},      {2, 3, "", ""},     {4, 4, "", ""},
                          {1, 5, "Alpha", ""}, {1, 5, "", "Code"}, {1, 5, "Beta", "Code"},
                          {6, 9, "", ""},      {5, 1, "", ""},     {3, 3, "Nope", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromDay) + "-" + std::to_string(c.toDay) + c.project + c.task);
        ReportChoice choice = exampleChoice();
        choice.periodFrom = localTime(2024, 3, c.fromDay, 14, 7);
        choice.periodTo = localTime(2024, 3, c.toDay, 14, 7);
        choice.projectFilter = c.project;
        choice.taskFilter = c.task;
        EntryTotals totals = totalsFor(choice);
        totals.add(store, examplePresent());
        ChartData chart;
        ASSERT_TRUE(ChartData::fromTotals(totals, choice, chart));
        // Both end days count, so 2 to 3 March is 2 days. Days without entries are still in the
        // chart, and a reversed period has none.
        EXPECT_EQ(chart.days.size(),
                  c.toDay >= c.fromDay ? static_cast<size_t>(c.toDay - c.fromDay + 1) : 0u);

        const auto summary = rows(report(ReportKind::Summary, store, choice), "Проекты;Время (ч.:м.);\r\n");
        // ASSERT, because the loop below uses one index for both lists. It also requires the
        // projects to stand in the same order in the report and in the chart.
        ASSERT_EQ(summary.size(), chart.projects.size());
        for (size_t p = 0; p < summary.size(); ++p) {
            EXPECT_EQ(summary[p][0], chart.projects[p]);
            EXPECT_EQ(summary[p][1], minutesText(chart.projectTotals[p]));
        }

        // The statistics' rows, summed per day and project, are the stacks; their tasks the rows.
        std::map<std::pair<std::string, std::string>, std::int64_t> statistics;
        for (const auto& row : rows(report(ReportKind::Statistics, store, choice), "Время (ч.:м.);\r\n")) {
            // The cells are date, project, task and minutes. Leaving the task out of the key adds
            // a project's tasks together for each day.
            statistics[{row[0], row[1]}] += parseMinutes(row[3]);
        }
        std::map<std::pair<std::string, std::string>, std::int64_t> stacks;
        std::int64_t total = 0;
        for (const ChartData::Day& day : chart.days) {
            std::int64_t dayTotal = 0;
            for (const ChartData::Stack& stack : day.stacks) {
                std::int64_t tasks = 0;
                for (const ChartData::Task& task : stack.tasks) {
                    tasks += task.minutes;
                }
                EXPECT_EQ(tasks, stack.minutes);
                // Plain assignment on purpose of the comparison: a project stacked twice on one
                // day would lose minutes here and no longer match the statistics.
                stacks[{displayDate(day.time), chart.projects[stack.project]}] = stack.minutes;
                dayTotal += stack.minutes;
            }
            EXPECT_EQ(dayTotal, day.total);
            total += dayTotal;
        }
        EXPECT_EQ(stacks, statistics);
        EXPECT_EQ(total, chart.total);
    }
}

TEST(ChartDataTest, WeekendsAndThePeriodLimit)
{
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 1, 14, 7); // a Friday
    choice.periodTo = localTime(2024, 3, 4, 14, 7);
    ChartData chart;
    ASSERT_TRUE(ChartData::fromTotals(totalsFor(choice), choice, chart));
    std::vector<bool> weekend;
    for (const ChartData::Day& day : chart.days) {
        weekend.push_back(day.weekend);
    }
    EXPECT_EQ(weekend, (std::vector<bool>{false, true, true, false}));

    choice.periodFrom = localTime(2023, 3, 1, 14, 7);
    // The period runs over 29 February 2024, so a year's worth of dates is 366 days, the longest
    // that is accepted.
    choice.periodTo = localTime(2024, 2, 29, 14, 7); // 366 days
    EXPECT_TRUE(ChartData::fromTotals(totalsFor(choice), choice, chart));
    EXPECT_EQ(chart.days.size(), 366u);
    choice.periodTo = localTime(2024, 3, 1, 14, 7);
    EXPECT_FALSE(ChartData::fromTotals(totalsFor(choice), choice, chart));
    // The chart still held 366 days from the call before, so a refused period must also clear what
    // was there.
    EXPECT_TRUE(chart.days.empty());
}

// Three people's protocols whose entries interleave in time.
std::vector<std::string> teamProtocols()
{
    // The third user's name is vera followed by a quotation mark. In the protocol such a field is
    // quoted and the mark doubled, which gives three quotes at the end.
    return {crlf({"1;202403040900;anna;Alpha;Design;", "1;202403041100;anna;Beta;Code;",
                  "2;202403041230;anna;;;", "1;202403052330;anna;Alpha;Code;", "2;202403060100;anna;;;"}),
            crlf({"1;202403040930;boris;Alpha;Design;", "2;202403040945;boris;;;",
                  "1;202403050800;boris;Бета;Code;", "2;202403050900;boris;;;"}),
            crlf({"1;202403041000;\"vera\"\"\";Alpha;Test;", "1;202403041015;\"vera\"\"\";Alpha;Design;",
                  "2;202403041200;\"vera\"\"\";;;"})};
}

TEST(TeamTotalsTest, AreTheSumsOfEachProtocolsOwnReport)
{
    std::vector<ProtocolReader> stores;
    for (const std::string& protocol : teamProtocols()) {
        stores.push_back(readStore(protocol));
    }
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 4, 14, 7);
    choice.periodTo = localTime(2024, 3, 6, 14, 7);
    for (const bool byUser : {false, true}) {
        SCOPED_TRACE(byUser);
        choice.byUser = byUser;
        EntryTotals totals = totalsFor(choice);
        for (const ProtocolReader& store : stores) {
            totals.add(store, examplePresent());
        }
        StringSink summarySink;
        ASSERT_TRUE(writeSummaryRows(totals, summarySink, FormulaGuard::Off));
        StringSink statisticsSink;
        ASSERT_TRUE(writeStatisticsRows(totals, statisticsSink, FormulaGuard::Off));

        // Each protocol alone, as the single-file reports give it.
        std::map<std::vector<std::string>, std::int64_t> summary;
        std::map<std::vector<std::string>, std::int64_t> statistics;
        // The single reports are made without the user column, and the user is put into the key by
        // hand below.
        ReportChoice single = choice;
        single.byUser = false;
        for (const ProtocolReader& store : stores) {
            // Each of these protocols has a single user, so the first record's name stands for all
            // of its rows.
            const std::string user = byUser ? store.record(0).user : std::string();
            for (auto row : rows(report(ReportKind::Summary, store, single), "Проекты;Время (ч.:м.);\r\n")) {
                summary[byUser ? std::vector<std::string>{user, row[0]} : std::vector<std::string>{row[0]}] +=
                    parseMinutes(row[1]);
            }
            for (auto row : rows(report(ReportKind::Statistics, store, single), "Время (ч.:м.);\r\n")) {
                std::vector<std::string> key = {row[0], row[1], row[2]};
                if (byUser) {
                    key.insert(key.begin(), user);
                }
                statistics[key] += parseMinutes(row[3]);
            }
        }
        // The team's rows carry the user quoted; the single reports' rows are compared unquoted.
        std::map<std::vector<std::string>, std::int64_t> teamSummary;
        // Rows are copied because the loop takes the minutes off the end. What is left is the key,
        // with or without a user in front, so it fits the keys built above.
        for (auto row : rows("\n" + summarySink.text, "\n")) {
            const std::string minutes = row.back();
            row.pop_back();
            // Only with byUser is the first cell a user; otherwise it is a project.
            if (byUser && row[0] == "\"vera\"\"\"") {
                row[0] = "vera\"";
            }
            teamSummary[row] += parseMinutes(minutes);
        }
        std::map<std::vector<std::string>, std::int64_t> teamStatistics;
        for (auto row : rows("\n" + statisticsSink.text, "\n")) {
            const std::string minutes = row.back();
            row.pop_back();
            if (byUser && row[0] == "\"vera\"\"\"") {
                row[0] = "vera\"";
            }
            teamStatistics[row] += parseMinutes(minutes);
        }
        // Maps ignore the order of rows. The order is checked by the tests that compare whole
        // texts.
        EXPECT_EQ(teamSummary, summary);
        EXPECT_EQ(teamStatistics, statistics);
    }
}

TEST(TeamTotalsTest, NoProtocolsCountNothing)
{
    EntryTotals totals = totalsFor(exampleChoice());
    // An empty list is no failure: nothing is reported back and the totals stay without days.
    EXPECT_TRUE(countProtocols({}, examplePresent(), totals).empty());
    EXPECT_TRUE(totals.days().empty());
}

TEST(TeamTotalsTest, AnEntryEndsAtTheNextRecordOfItsOwnProtocol)
{
    ReportChoice choice = exampleChoice();
    choice.periodFrom = choice.periodTo = localTime(2024, 3, 4, 14, 7);
    choice.byUser = true;
    EntryTotals totals = totalsFor(choice);
    for (const std::string& protocol : teamProtocols()) {
        // The store is a temporary that is gone after this statement, so the totals need their own
        // copies of the names for the rows written below.
        totals.add(readStore(protocol), examplePresent());
    }
    StringSink sink;
    ASSERT_TRUE(writeSummaryRows(totals, sink, FormulaGuard::Off));
    // anna's 09:00 entry runs to her own 11:00 record, not to boris' 09:30 or vera's 10:00.
    EXPECT_EQ(sink.text, crlf({"anna;Alpha;2:1;", "anna;Beta;1:31;", "boris;Alpha;16;",
                               "\"vera\"\"\";Alpha;2:2;", "Итого (4);;5:50;"}));

    StringSink statistics;
    ASSERT_TRUE(writeStatisticsRows(totals, statistics, FormulaGuard::Off));
    // Here vera's two tasks have a row each, sorted by task name and not by time. The total line
    // ends without a line break, unlike the summary's.
    EXPECT_EQ(statistics.text,
              crlf({"anna;04/03/2024;Alpha;Design;2:1;", "anna;04/03/2024;Beta;Code;1:31;",
                    "boris;04/03/2024;Alpha;Design;16;", "\"vera\"\"\";04/03/2024;Alpha;Design;1:46;",
                    "\"vera\"\"\";04/03/2024;Alpha;Test;16;"}) +
                  "Итого;;;;5:50;");
}

TEST(EntryTotalsTest, DaysAreTheLocalDatesOfTheRecords)
{
    for (const char* zone : testZones()) {
        SCOPED_TRACE(zone == nullptr ? "test zone" : zone);
#ifndef _WIN32
        // A null zone stands for the test's own zone. On Windows the zone is not switched, so each
        // round runs in the same one.
        const ZoneScope scope(zone);
#endif
        // A record every 97 minutes through a year, with now and then a day or three without any.
        std::string protocol;
        // 97 shares no factor with the 1440 minutes of a day, so the records drift through the
        // times of day and come close to midnight from both sides.
        for (std::int64_t k = 0, time = 1704067200; k < 6000; ++k, time += 97 * 60) {
            if (k % 40 > 30 || (k % 97 > 80 && k % 97 < 83)) {
                continue;
            }
            std::tm parts{};
            ASSERT_TRUE(toLocal(time, parts));
            char line[64];
            // std::tm counts years from 1900 and months from 0. The line is written in local time,
            // as the zone of this round has it.
            std::snprintf(line, sizeof line, "1;%04d%02d%02d%02d%02d;u;P%d;T%d;\r\n", parts.tm_year + 1900,
                          parts.tm_mon + 1, parts.tm_mday, parts.tm_hour, parts.tm_min,
                          static_cast<int>(k % 3), static_cast<int>(k % 2));
            protocol += line;
        }
        const ProtocolReader store = readStore(protocol);
        // Later than the last record. There are no ending records here, so the last entry runs
        // until this moment.
        const std::int64_t present = 1704067200 + 6000 * 97 * 60;
        std::map<std::int64_t, std::map<std::pair<std::string, std::string>, std::int64_t>> expected;
        std::map<std::int64_t, std::int64_t> firstTimes;
        for (size_t i = 0; i < store.count(); ++i) {
            const ProtocolRecord record = store.record(i);
            // Starts from the time the store gives back and not from the loop's own: when clocks
            // go back, one local time in the text stands for two moments.
            const std::int64_t day = EntryTotals::dayNumber(record.time);
            // An entry belongs whole to the day of its own record, even when it runs past
            // midnight.
            expected[day][{record.project, record.task}] += store.entryMinutes(i, present);
            // try_emplace keeps the value already there, so the first record of each day wins.
            firstTimes.try_emplace(day, record.time);
        }
        // The widest possible bounds, so the period cuts nothing off and only the division into
        // days is tested.
        EntryTotals totals(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
                           "", "", UserColumn::Usual);
        totals.add(store, present);
        std::map<std::int64_t, std::map<std::pair<std::string, std::string>, std::int64_t>> counted;
        for (const EntryTotals::Day& day : totals.days()) {
            // A day carries the time of its first record, not midnight.
            EXPECT_EQ(day.time, firstTimes[day.number]);
            for (const EntryTotals::Entry& entry : day.entries) {
                // An entry's key leads to a set of text references, and text() turns each of them
                // into the name.
                const EntryTotals::Key& key = totals.keyTexts(entry.key);
                counted[day.number][{std::string(totals.text(key.project)),
                                     std::string(totals.text(key.task))}] += entry.minutes;
            }
        }
        EXPECT_EQ(counted, expected);
    }
}

TEST(TeamTotalsTest, PartsAddedTogetherGiveTheSameReports)
{
    std::vector<ProtocolReader> stores;
    for (const std::string& protocol : teamProtocols()) {
        stores.push_back(readStore(protocol));
    }
    stores.push_back(readStore(weekProtocol()));
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 1, 14, 7);
    choice.periodTo = localTime(2024, 3, 6, 14, 7);
    for (const bool byUser : {false, true}) {
        SCOPED_TRACE(byUser);
        choice.byUser = byUser;
        EntryTotals whole = totalsFor(choice);
        for (const ProtocolReader& store : stores) {
            whole.add(store, examplePresent());
        }
        // As the workers of a team's report count them: each its own protocols, later ones first.
        EntryTotals first = totalsFor(choice);
        // The first part covers 1 to 5 March, the second only the 4th and 5th. Adding the second
        // one first means that earlier days arrive after later ones and must still end up in
        // order.
        first.add(stores[3], examplePresent());
        first.add(stores[0], examplePresent());
        EntryTotals second = totalsFor(choice);
        second.add(stores[2], examplePresent());
        second.add(stores[1], examplePresent());
        EntryTotals joined = totalsFor(choice);
        joined.add(second);
        joined.add(first);

        for (const EntryTotals* totals : {&whole, &joined}) {
            // Five days although the period has six: the entry begun at 23:30 on 5 March counts
            // for the 5th, and the record that ends it on the 6th makes no day.
            EXPECT_EQ(totals->days().size(), 5u);
        }
        StringSink wholeSummary;
        StringSink joinedSummary;
        ASSERT_TRUE(writeSummaryRows(whole, wholeSummary, FormulaGuard::Off));
        ASSERT_TRUE(writeSummaryRows(joined, joinedSummary, FormulaGuard::Off));
        // Whole texts are compared, so the order of the rows must not depend on the order of
        // adding either.
        EXPECT_EQ(joinedSummary.text, wholeSummary.text);
        StringSink wholeStatistics;
        StringSink joinedStatistics;
        ASSERT_TRUE(writeStatisticsRows(whole, wholeStatistics, FormulaGuard::Off));
        ASSERT_TRUE(writeStatisticsRows(joined, joinedStatistics, FormulaGuard::Off));
        EXPECT_EQ(joinedStatistics.text, wholeStatistics.text);
    }
}

} // namespace

// The minutes of each day, user, project and task; a key twice in a day fails the test.
std::map<std::vector<std::string>, std::int64_t> entryMinutes(const EntryTotals& totals)
{
    // The day's number is part of the key, so the same work on two days gives two items. emplace
    // does not overwrite, which is how a repeated key is noticed.
    std::map<std::vector<std::string>, std::int64_t> minutes;
    for (const EntryTotals::Day& day : totals.days()) {
        for (const EntryTotals::Entry& entry : day.entries) {
            const EntryTotals::Key& key = totals.keyTexts(entry.key);
            const auto [at, added] = minutes.emplace(
                std::vector<std::string>{std::to_string(day.number), std::string(totals.text(key.user)),
                                         std::string(totals.text(key.project)),
                                         std::string(totals.text(key.task))},
                entry.minutes);
            EXPECT_TRUE(added) << "a key twice in a day";
        }
    }
    return minutes;
}

// Sixty protocols over the same two days, each user in two of them with the same project and
// task: the days' entries grow past their first room, and every key comes back in a later protocol.
TEST(TeamTotalsTest, ManyProtocolsOnTheSameDaysAreTheSumsOfEachAlone)
{
    constexpr int protocols = 60;
    std::vector<ProtocolReader> stores;
    for (int i = 0; i < protocols; ++i) {
        // 30 is a multiple of 3 and of 5, so protocols i and i + 30 share user, project and task.
        const std::string user = "u" + std::to_string(i % 30);
        const std::string names =
            user + ";P" + std::to_string(i % 3) + ";T" + std::to_string(i % 5) + ";\r\n";
        std::string protocol;
        for (const std::string day : {"04", "05"}) {
            protocol.append("1;202403").append(day).append("0900;").append(names);
            // The end lies between 09:10 and 09:49, which keeps the minutes at two digits without
            // padding. The first 40 protocols all differ in length.
            protocol.append("2;202403").append(day).append("09").append(std::to_string(10 + i % 40));
            protocol.append(";").append(user).append(";;;\r\n");
        }
        stores.push_back(readStore(protocol));
    }
    ReportChoice choice = exampleChoice();
    choice.periodFrom = localTime(2024, 3, 4, 0, 0);
    choice.periodTo = localTime(2024, 3, 5, 23, 59);
    for (const bool byUser : {false, true}) {
        choice.byUser = byUser;
        std::map<std::vector<std::string>, std::int64_t> expected;
        for (const ProtocolReader& store : stores) {
            // Each protocol is counted in totals of its own and summed in a plain map, so the
            // expectation does not rest on merging inside EntryTotals.
            EntryTotals alone = totalsFor(choice);
            alone.add(store, examplePresent());
            for (const auto& [key, minutes] : entryMinutes(alone)) {
                expected[key] += minutes;
            }
        }
        // With users there are 30 keys a day. Without them only project and task count, and
        // remainders by 3 and by 5 make 15 pairs.
        ASSERT_EQ(expected.size(), byUser ? 2 * 30u : 2 * 15u);
        for (const bool joined : {false, true}) {
            SCOPED_TRACE(std::to_string(byUser) + std::to_string(joined));
            EntryTotals totals = totalsFor(choice);
            EntryTotals part = totalsFor(choice);
            // Protocols with i % 3 == 0 are those of project P0. When joined, the part therefore
            // brings keys that the totals lack, but on days they already have.
            for (size_t i = 0; i < stores.size(); ++i) {
                (joined && i % 3 == 0 ? part : totals).add(stores[i], examplePresent());
            }
            // In the round without joining the part is empty, and adding it must change nothing.
            totals.add(part);
            EXPECT_EQ(entryMinutes(totals), expected);
        }
    }
}

} // namespace zelta
