/*
 * Checks the exact text of the three report kinds, along with the minute formatting, period bounds
 * and local time cache they rest on. The fixture writes a protocol to a temporary file, reads and
 * orders it into a ProtocolReader, and lets writeReportContent fill a string that is compared byte
 * for byte. The present moment is passed in as a number, which keeps the length of a still running
 * entry repeatable. The last tests compare faster paths with slower references: export lines with
 * each record's own, and cached local times with the time library.
 */
#include "reports/ReportContent.h"
#include "reports/EntryTotals.h"
#include "reports/LocalTimeCache.h"
#include "reports/StringSink.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>

namespace zelta {

namespace {

class ReportContentTest : public testing::Test
{
protected:
    // Reads the protocol text the way the report command does: read, then order without closing.
    void load(const std::string& protocol)
    {
        // Tests with several cases load over the same file and store, so their exact bodies hold
        // only if read replaces the earlier records.
        writeBytes(m_path, protocol);
        std::string errors;
        ASSERT_TRUE(m_store.read(m_path, errors));
        ASSERT_EQ(errors, "");
        // Keep leaves a last entry without an end, which lets the report count it up to the
        // present moment.
        m_store.compact(ProtocolReader::OpenRun::Keep, std::string());
    }

    std::string content(ReportKind kind, const ReportChoice& choice, std::int64_t present)
    {
        StringSink sink;
        EXPECT_TRUE(writeReportContent(kind, m_store, choice, present, sink));
        return sink.text;
    }

    // What follows the header.
    std::string body(ReportKind kind, const ReportChoice& choice, std::int64_t present)
    {
        // The header is checked here once, so the expected bodies need not repeat it. If the text
        // were shorter than the header, the second substr would throw std::out_of_range and end
        // the test.
        const std::string text = content(kind, choice, present);
        const std::string header = reportHeader(kind, choice, present);
        EXPECT_EQ(text.substr(0, header.size()), header);
        return text.substr(header.size());
    }

    TempDir m_dir;
    std::string m_path = m_dir.file("proto.zlg");
    ProtocolReader m_store;
};

TEST_F(ReportContentTest, WorkedExamplesComeOutByteForByte)
{
    load(exampleProtocol());
    EXPECT_EQ(content(ReportKind::Statistics, exampleChoice(), examplePresent()), exampleStatistics());
    EXPECT_EQ(content(ReportKind::Summary, exampleChoice(), examplePresent()), exampleSummary());
    EXPECT_EQ(content(ReportKind::Export, exampleChoice(), examplePresent()), exampleExport());
    ReportChoice alpha = exampleChoice();
    alpha.projectFilter = "Alpha";
    EXPECT_EQ(content(ReportKind::Export, alpha, examplePresent()), exampleExportAlpha());
}

// One protocol with one expected body. Both days are in March 2024, and fromDay may lie after
// toDay to describe an empty period.
struct BodyCase
{
    const char* name;
    std::string protocol;
    int fromDay; // of March 2024
    int toDay;
    const char* projectFilter;
    ReportKind kind;
    std::string body;
};

// An entry lasts until the next record, and both its first and last minute count. So 09:00 to
// 09:58 gives 59, 09:58 to 10:57 gives 60, written 1:0, and two records in one minute give 1. An
// entry with nothing after it runs to the present: from 3 March 09:00 to 5 March 14:07 is 53:07,
// plus one minute, 53:8.
TEST_F(ReportContentTest, BodiesOfTheCasesThatMatter)
{
    // Records one minute outside and exactly on the edges of 3 to 4 March. Early is left out.
    // First runs from 00:00 to 23:59 the next day, 47:59 plus one minute, hence 48:0. Late starts
    // inside the period and keeps its full length up to 10:00 on 5 March, 10:2, although the
    // period ends at midnight.
    const std::string boundaries = crlf({"1;202403022359;u;Early;T;", "1;202403030000;u;First;T;",
                                         "1;202403042359;u;Late;T;", "2;202403051000;u;;;"});
    // The present is 14:07. Past runs from 13:00 to 15:37, 157 + 1 = 158 minutes or 2:38. Future
    // would end 90 minutes before it starts, -90 + 1 = -89, which is written as -29 because hours
    // are dropped from negative values. The total still uses the full number: 158 - 89 = 69, or
    // 1:9.
    const std::string future = crlf({"1;202403051300;u;Past;T;", "1;202403051537;u;Future;T;"});
    // All in one minute, so each entry counts 1.
    const std::string order =
        crlf({"1;202403030900;u;alpha;t;", "1;202403030900;u;Zeta;t;", "1;202403030900;u;Бета;t;",
              "1;202403030900;u;Al!;t;", "1;202403030900;u;Al;t;", "1;202403030900;u;Al;b;",
              "1;202403030900;u;Al;B;", "1;202403030900;u;Al\tz;t;", "2;202403030900;u;;;"});
    // Lines are written in chunks of 64 KiB.
    const std::string longName(70000, 'n');
    // The name alone has 70000 bytes against a chunk of 65536, so a row holding it cannot fit in
    // one chunk.
    const std::string longLine = "1;202403030900;u;" + longName + ";T;";
    // The two byte order cases differ on purpose. The summary compares bare project names, so "Al"
    // comes before "Al\tz", being its prefix. The statistics compare project, line feed and task:
    // a tab (9) is below a line feed (10), so "Al\tz" comes first there, while "Al!" (33) still
    // follows "Al". Upper case precedes lower case, and Cyrillic comes last.
    const BodyCase cases[] = {
        {"no record in the period", exampleProtocol(), 10, 11, "", ReportKind::Statistics, "Итого;;;0;"},
        {"no record in the period", exampleProtocol(), 10, 11, "", ReportKind::Summary, "Итого (0);0;\r\n"},
        {"no record in the period", exampleProtocol(), 10, 11, "", ReportKind::Export, ""},
        {"start after end", exampleProtocol(), 4, 3, "", ReportKind::Statistics, "Итого;;;0;"},
        {"start after end", exampleProtocol(), 4, 3, "", ReportKind::Export, ""},
        {"last entry runs until now", crlf({"1;202403030900;u;P;T;"}), 3, 3, "", ReportKind::Statistics,
         "03/03/2024;P;T;53:8;\r\nИтого;;;53:8;"},
        {"night entry counts on its first day", crlf({"1;202403032330;u;P;T;", "2;202403040800;u;;;"}), 3, 4,
         "", ReportKind::Statistics, "03/03/2024;P;T;8:31;\r\nИтого;;;8:31;"},
        {"bounds are whole days, intervals are not cut", boundaries, 3, 4, "", ReportKind::Summary,
         "First;48:0;\r\nLate;10:2;\r\nИтого (2);58:2;\r\n"},
        {"bounds are whole days", boundaries, 3, 4, "", ReportKind::Export,
         "03/03/2024;00:00;Изменение;First;T;u;\r\n04/03/2024;23:59;Изменение;Late;T;u;\r\n"},
        {"a filtered-out record still ends the interval",
         crlf({"1;202403030900;u;Alpha;A;", "1;202403031000;u;Beta;B;", "2;202403031200;u;;;"}), 3, 3,
         "Alpha", ReportKind::Summary, "Alpha;1:1;\r\nИтого (1);1:1;\r\n"},
        {"end-of-work records pass only an empty filter",
         crlf({"1;202403030900;u;Alpha;A;", "2;202403031000;u;;;"}), 3, 3, "Alpha", ReportKind::Export,
         "03/03/2024;09:00;Изменение;Alpha;A;u;\r\n"},
        {"59, 60 and same-minute entries",
         crlf({"1;202403030900;u;P;a;", "1;202403030958;u;P;b;", "1;202403031057;u;P;c;",
               "2;202403031057;u;;;"}),
         3, 3, "", ReportKind::Statistics,
         "03/03/2024;P;a;59;\r\n03/03/2024;P;b;1:0;\r\n03/03/2024;P;c;1;\r\nИтого;;;2:0;"},
        {"same-minute records keep their file order", crlf({"1;202403031057;u;P;c;", "2;202403031057;u;;;"}),
         3, 3, "", ReportKind::Export,
         "03/03/2024;10:57;Изменение;P;c;u;\r\n03/03/2024;10:57;Выход;;;u;\r\n"},
        {"rows in byte order", order, 3, 3, "", ReportKind::Summary,
         "Al;3;\r\nAl\tz;1;\r\nAl!;1;\r\nZeta;1;\r\nalpha;1;\r\nБета;1;\r\nИтого (6);8;\r\n"},
        {"rows in byte order of project, LF, task", order, 3, 3, "", ReportKind::Statistics,
         "03/03/2024;Al\tz;t;1;\r\n03/03/2024;Al;B;1;\r\n03/03/2024;Al;b;1;\r\n03/03/2024;Al;t;1;\r\n"
         "03/03/2024;Al!;t;1;\r\n03/03/2024;Zeta;t;1;\r\n03/03/2024;alpha;t;1;\r\n03/03/2024;Бета;t;1;\r\n"
         "Итого;;;8;"},
        {"entries after the present moment", future, 5, 5, "", ReportKind::Summary,
         "Future;-29;\r\nPast;2:38;\r\nИтого (2);1:9;\r\n"},
        {"entry starting a minute after the present moment", crlf({"1;202403051408;u;Soon;T;"}), 5, 5, "",
         ReportKind::Statistics, "05/03/2024;Soon;T;0;\r\nИтого;;;0;"},
        {"names with separators and quotes",
         crlf({"1;202403030900;\"x;\"\"y\"\"\";\"a;b\";\"say \"\"hi\"\"\";", "2;202403031000;u;;;"}), 3, 3,
         "", ReportKind::Statistics, "03/03/2024;\"a;b\";\"say \"\"hi\"\"\";1:1;\r\nИтого;;;1:1;"},
        {"names with separators and quotes",
         crlf({"1;202403030900;\"x;\"\"y\"\"\";\"a;b\";\"say \"\"hi\"\"\";", "2;202403031000;u;;;"}), 3, 3,
         "", ReportKind::Export,
         "03/03/2024;09:00;Изменение;\"a;b\";\"say "
         "\"\"hi\"\"\";\"x;\"\"y\"\"\";\r\n03/03/2024;10:00;Выход;;;u;\r\n"},
        {"a line feed inside a project stays in the project",
         crlf({"1;202403030900;u;a\nb;c;", "2;202403031000;u;;;"}), 3, 3, "", ReportKind::Statistics,
         "03/03/2024;a\nb;c;1:1;\r\nИтого;;;1:1;"},
        {"days without records give no rows",
         crlf({"1;202403020900;u;P;T;", "2;202403021000;u;;;", "1;202403040900;u;P;T;",
               "2;202403041000;u;;;"}),
         1, 5, "", ReportKind::Statistics, "02/03/2024;P;T;1:1;\r\n04/03/2024;P;T;1:1;\r\nИтого;;;2:2;"},
        {"a line longer than a chunk", crlf({longLine.c_str(), "2;202403031000;u;;;"}), 3, 3, "",
         ReportKind::Statistics, "03/03/2024;" + longName + ";T;1:1;\r\nИтого;;;1:1;"},
        {"a line longer than a chunk", crlf({longLine.c_str(), "2;202403031000;u;;;"}), 3, 3, "",
         ReportKind::Export,
         "03/03/2024;09:00;Изменение;" + longName + ";T;u;\r\n03/03/2024;10:00;Выход;;;u;\r\n"},
    };
    for (const BodyCase& c : cases) {
        SCOPED_TRACE(c.name);
        load(c.protocol);
        ReportChoice choice;
        // Noon on both ends shows that the bounds are widened to whole days: taken literally, the
        // start would drop the record at 00:00 on 3 March.
        choice.periodFrom = localTime(2024, 3, c.fromDay, 12, 0);
        choice.periodTo = localTime(2024, 3, c.toDay, 12, 0);
        // The filter must be applied after the intervals are formed. Alpha from 09:00 is ended by
        // Beta at 10:00 and gives 1:1; dropping Beta first would let Alpha run to 12:00 and give
        // 3:1.
        choice.projectFilter = c.projectFilter;
        EXPECT_EQ(body(c.kind, choice, examplePresent()), c.body);
    }
}

// Two bounds on one day give the single date form with "за", different days the form with "с" and
// "по".
TEST_F(ReportContentTest, HeaderShowsThePeriodAsChosenAndQuotesUserData)
{
    ReportChoice choice;
    choice.userName = "a;b";
    choice.periodFrom = localTime(2024, 3, 3, 10, 0);
    choice.periodTo = localTime(2024, 3, 3, 18, 0);
    choice.taskFilter = "t;2";
    // With no project filter set, the header has no project line, only the one for the task.
    EXPECT_EQ(reportHeader(ReportKind::Summary, choice, examplePresent()),
              crlf({"05/03/2024 14:07", "", ";Итоговый отчет;", "", ";за 03/03/2024;", "",
                    "Пользователь: \"a;b\";", "Задача;\"t;2\";", "", "Проекты;Время (ч.:м.);"}));

    // The start now lies after the end, and the header prints the two dates as given, without
    // swapping them.
    choice.periodFrom = localTime(2024, 3, 4, 10, 0);
    // A quote inside a value is doubled and the whole value quoted, so P"1 becomes "P""1".
    choice.projectFilter = "P\"1";
    EXPECT_EQ(reportHeader(ReportKind::Statistics, choice, examplePresent()),
              crlf({"05/03/2024 14:07", "", ";Статистический отчет;", "", ";с 04/03/2024 по 03/03/2024;", "",
                    "Пользователь: \"a;b\";", "Проект;\"P\"\"1\";", "Задача;\"t;2\";", "",
                    "Дата;Проекты;Задачи;Время (ч.:м.);"}));
}

TEST(ReportTextTest, MinutesText)
{
    // Minutes are not padded, so 65 is 1:5 and 609 is 10:9. Negative values show only the
    // remainder after whole hours, with its sign: -65 gives -5 and -60 gives 0.
    const std::pair<std::int64_t, const char*> cases[] = {
        {0, "0"},    {45, "45"}, {59, "59"},      {60, "1:0"},     {65, "1:5"},     {600, "10:0"}, {-5, "-5"},
        {-65, "-5"}, {-60, "0"}, {6001, "100:1"}, {5999, "99:59"}, {6000, "100:0"}, {609, "10:9"}};
    for (const auto& [minutes, text] : cases) {
        EXPECT_EQ(minutesText(minutes), text) << minutes;
        // Starts non-empty to show that appendMinutes adds to the text instead of replacing it.
        std::string appended = "x";
        appendMinutes(appended, minutes);
        EXPECT_EQ(appended, std::string("x") + text) << minutes;
    }
}

// The end is the last second of its day, not the next midnight, and a time of exactly 00:00:00
// still belongs to the day it opens.
TEST(ReportTextTest, PeriodBoundsAreTheWholeDays)
{
    EXPECT_EQ(startOfPeriod(localTime(2024, 3, 3, 12, 34, 56)), localTime(2024, 3, 3, 0, 0, 0));
    EXPECT_EQ(endOfPeriod(localTime(2024, 3, 4, 12, 34, 56)), localTime(2024, 3, 4, 23, 59, 59));
    EXPECT_EQ(endOfPeriod(localTime(2024, 3, 4, 0, 0, 0)), localTime(2024, 3, 4, 23, 59, 59));
}

// The export writes each record's export line without asking the time library for every record;
// the text must still be exactly the record's own, across offset changes too.
TEST_F(ReportContentTest, ExportLinesAreTheRecordsOwn)
{
    std::string protocol;
    const int days[][3] = {{2024, 3, 30}, {2024, 3, 31}, {2024, 10, 26}, {2024, 10, 27}, {2039, 12, 31}};
    for (const auto& day : days) {
        // Walks 48 hours from each midnight in steps of 37 minutes, 78 records a day entry. The
        // minutes are added to the timestamp as elapsed seconds, so the walk passes straight
        // through an offset change. Neighbouring days overlap, which puts the lines in the file
        // out of time order.
        for (int minute = 0; minute < 48 * 60; minute += 37) {
            ProtocolRecord record(localTime(day[0], day[1], day[2], 0, 0) + minute * 60, "u;1", "P\"", "T",
                                  minute % 3 == 0 ? RecordKind::Exit : RecordKind::Change);
            protocol += record.toLine(LineEnd::CrLf);
        }
    }
    load(protocol);
    std::string expected;
    // Built from the loaded store, not from the loop above, because loading has put the records in
    // order and the export follows that order.
    for (const ProtocolRecord& record : m_store.records()) {
        expected += record.toExportLine() + "\r\n";
    }
    ReportChoice all;
    // Wide enough to take in the last records, which run past 31 December 2039 into 2040.
    all.periodFrom = localTime(2024, 1, 1, 0, 0);
    all.periodTo = localTime(2040, 12, 31, 0, 0);
    EXPECT_EQ(body(ReportKind::Export, all, examplePresent()), expected);
}

TEST(LocalTimeCacheTest, GivesWhatTheTimeLibraryGives)
{
    for (const char* zone : testZones()) {
        SCOPED_TRACE(zone == nullptr ? "test zone" : zone);
#ifndef _WIN32
        const ZoneScope scope(zone);
#endif
        // Created after the zone is set and not shared between zones, since times remembered under
        // one zone would be wrong in another. It does serve the whole list of starts, so it also
        // has to cope with jumps of months and years.
        LocalTimeCache cache;
        // The evening before an offset change of one of the zones, and beyond 2038.
        const std::int64_t starts[] = {localTime(2024, 3, 30, 22, 0),  localTime(2024, 4, 5, 22, 0),
                                       localTime(2024, 9, 6, 22, 0),   localTime(2024, 10, 5, 22, 0),
                                       localTime(2024, 10, 26, 22, 0), localTime(2038, 1, 18, 22, 0)};
        // A step is 397 seconds, which moves through the minutes and seconds unevenly. Step 440
        // lies just past two days in; after it, each 40th step adds 0, 1 or 2 further days,
        // depending on step % 3.
        for (const std::int64_t start : starts) {
            // Forward in odd steps, with a jump back now and then; after the first two days, a
            // day or two left out now and then.
            for (std::int64_t t = start, step = 0;
                 t<start + 8 * 86400; t += step> 440 && step % 40 == 39 ? 86400 * (step % 3) + 397 : 397,
                              ++step) {
                // Each 50th lookup goes back 5000 seconds, nearly 13 steps, while t itself moves
                // on. The cache thus has to answer for a time before the one it was last asked
                // about.
                const std::int64_t time = step % 50 == 49 ? t - 5000 : t;
                std::tm expected{};
                std::tm got{};
                ASSERT_TRUE(toLocal(time, expected));
                ASSERT_TRUE(cache.get(time, got));
                ASSERT_EQ(std::tie(got.tm_year, got.tm_mon, got.tm_mday, got.tm_hour, got.tm_min, got.tm_sec),
                          std::tie(expected.tm_year, expected.tm_mon, expected.tm_mday, expected.tm_hour,
                                   expected.tm_min, expected.tm_sec))
                    << time;
                // The cache and EntryTotals have to number days alike, or an entry could be
                // counted under a different day depending on which one was asked.
                ASSERT_EQ(cache.dayNumber(time), EntryTotals::dayNumber(time)) << time;
                std::string text;
                cache.appendDate(time, text);
                text += ' ';
                cache.appendTime(time, text);
                ASSERT_EQ(text, displayStamp(time));
                // The append functions add to what is there, so the date and time from the
                // previous check have to go first.
                text.clear();
                cache.appendDateAndTime(time, text);
                ASSERT_EQ(text, displayDate(time) + ";" + displayTime(time)) << time;
            }
        }
    }
}

} // namespace

} // namespace zelta
