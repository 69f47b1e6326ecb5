/*
 * Drives the report, export and chart commands through ZeltaCtl with captured streams, and
 * compares exit codes, messages and exact output bytes. A fixture writes an example protocol into
 * a temporary folder for each test, and a derived fixture writes three people's protocols instead.
 * Helpers append the shared period, time and user to the command words, so that the expected texts
 * stay fixed whatever the day of the run. A few tests start the real binary, to check what passes
 * through a process: bytes on a pipe, exit statuses and drawing without a display.
 */
#include "cli/ReportCtl.h"
#include "cli/ZeltaCtl.h"
#include "reports/ReportWriter.h"
#include "sheets/BuildWorkbookMaker.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LocalTime.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <sys/wait.h>

namespace zelta {

namespace {

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

// Makes a new ZeltaCtl and new streams for each call, so that nothing said in one run can show up
// in the next one's output.
Outcome runCtl(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    ZeltaCtl ctl(out, err);
    const int code = ctl.run(args);
    return {code, out.str(), err.str()};
}

// Gives each test its own folder with the example protocol in it. Tests that need other contents
// write over the file or add to it before they run a command.
class ReportCtlTest : public testing::Test
{
protected:
    void SetUp() override { writeBytes(m_protocolPath, exampleProtocol()); }
    // A test's fake clock is a local of its body and is gone by now, so the pointer to it must be
    // dropped before anything asks for the time again.
    void TearDown() override { setAppClock(nullptr); }

    // The example's choices, after the given command words.
    std::vector<std::string> exampleArgs(std::vector<std::string> command)
    {
        // The two dates are written in different forms on purpose, so both accepted spellings are
        // used in each run. The fixed --now keeps the time in the report's heading constant.
        for (const char* arg :
             {"--from", "03/03/2024", "--to", "2024-03-04", "--now", "202403051407", "--user", "user1"}) {
            command.emplace_back(arg);
        }
        command.push_back(m_protocolPath);
        return command;
    }

    // Must stay declared before m_protocolPath, whose initializer calls it: members are
    // initialized in order of declaration.
    TempDir m_dir;
    std::string m_protocolPath = m_dir.file("proto.zlg");
};

TEST_F(ReportCtlTest, WorkedExamplesOnStandardOutput)
{
    // The last two cases differ only in how the value is attached, "--project Alpha" or
    // "--project=Alpha", and must give the same export.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"report", "--statistics"}, exampleStatistics()},
        {{"report", "--summary"}, exampleSummary()},
        {{"export"}, exampleExport()},
        {{"export", "--project", "Alpha"}, exampleExportAlpha()},
        {{"export", "--project=Alpha"}, exampleExportAlpha()},
    };
    for (const auto& [command, expected] : cases) {
        SCOPED_TRACE(command.back());
        const Outcome outcome = runCtl(exampleArgs(command));
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
    }
}

// zeltactl and the program's report commands must write the same bytes for the same choices.
TEST_F(ReportCtlTest, SameFileAsTheProgramWrites)
{
    // Adds fields that need quoting: a user with a semicolon, a project that ends in a quote mark
    // (written doubled) and a task with a semicolon. The last record, at 15:00, lies after the
    // clock's 14:07, so both writers must also agree on an entry from the future.
    writeBytes(m_protocolPath, exampleProtocol() + crlf({"1;202403050900;\"u;1\";\"Alpha\"\"\";\"a;b\";",
                                                         "1;202403051000;\"u;1\";Alpha;Design;",
                                                         "1;202403051500;\"u;1\";Alpha;Design;"}));
    // The command line below has no --now, so the two files can agree on the current time only if
    // both sides take it from this clock.
    FakeClock clock(localTime(2024, 3, 5, 14, 7));
    setAppClock(&clock);
    const std::string programFile = m_dir.file("program.csv");
    const std::string ctlFile = m_dir.file("ctl.csv");
    struct Case
    {
        ReportKind kind;
        std::vector<std::string> command;
        const char* project;
        const char* task;
    };
    const Case cases[] = {
        {ReportKind::Statistics, {"report", "--statistics"}, "", ""},
        {ReportKind::Summary, {"report", "--summary"}, "", "Design"},
        {ReportKind::Export, {"export"}, "Alpha", "Design"},
        {ReportKind::Export, {"export"}, "Alpha\"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command.back() + c.project + c.task);
        ReportChoice choice;
        // The program's choice carries a time of day, 14:07, while the command line gives bare
        // dates. Equal files show that both stand for the same days, 2 to 5 March.
        choice.periodFrom = localTime(2024, 3, 2, 14, 7);
        choice.periodTo = localTime(2024, 3, 5, 14, 7);
        choice.projectFilter = c.project;
        choice.taskFilter = c.task;
        choice.protocolPath = m_protocolPath;
        choice.userName = "Оператор;1";
        FakeFileDialogs dialogs;
        dialogs.answer = programFile;
        ScriptedPrompter prompter;
        FakeShell shell;
        RecordingTextView textView;
        ASSERT_TRUE(ReportWriter(dialogs, prompter, shell, textView).run(c.kind, choice));

        std::vector<std::string> args = c.command;
        // Here the options use the "=" form, with one date in each spelling. --output comes last
        // because its value is the next argument, pushed after the loop.
        for (const std::string arg :
             {"--from=2024-03-02", "--to=05/03/2024", "--user=Оператор;1", "--output"}) {
            args.push_back(arg);
        }
        args.push_back(ctlFile);
        // Filters are passed even when they are empty, as the choice above also sets them. An
        // empty filter given explicitly must therefore act the same on both sides.
        args.insert(args.end(), {"--project", c.project, "--task", c.task, m_protocolPath});
        const Outcome outcome = runCtl(args);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(readBytes(ctlFile), readBytes(programFile));
        // Two empty results would also be equal, so the comparison counts only if something was
        // written.
        EXPECT_NE(readBytes(ctlFile), "");
    }
}

TEST_F(ReportCtlTest, PeriodDefaultsToTheSevenDaysBeforeTheEnd)
{
    // With no --to the period ends on the day of --now, and with no --from it starts seven days
    // before its end: 5 March back to 27 February, as 2024 is a leap year, and 4 March back to 26
    // February. A given start is kept as it is, and a period of one day is worded differently.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, ";с 27/02/2024 по 05/03/2024;"},
        {{"--to", "04/03/2024"}, ";с 26/02/2024 по 04/03/2024;"},
        {{"--from", "2024-03-01"}, ";с 01/03/2024 по 05/03/2024;"},
        {{"--from", "2024-03-04", "--to", "2024-03-04"}, ";за 04/03/2024;"},
    };
    for (const auto& [options, periodLine] : cases) {
        std::vector<std::string> args = {"report", "--summary", "--now",       "202403051407",
                                         "--user", "u",         m_protocolPath};
        args.insert(args.end(), options.begin(), options.end());
        const Outcome outcome = runCtl(args);
        EXPECT_EQ(outcome.code, 0);
        // The blank lines on both sides make this match the whole period line, not a part of a
        // longer one.
        EXPECT_NE(outcome.out.find(std::string("\r\n\r\n") + periodLine + "\r\n\r\n"), std::string::npos)
            << periodLine << "\n"
            << outcome.out;
    }
}

TEST_F(ReportCtlTest, RefusedLinesGoToStandardErrorAndTheReportStillComes)
{
    // The date has 10 digits where 12 are needed, so this line alone is refused. The report must
    // equal the one made without it, and the exit code stays 0.
    writeBytes(m_protocolPath, "1;2024030308;user1;X;Y;\r\n" + exampleProtocol());
    const Outcome outcome = runCtl(exampleArgs({"report", "--statistics"}));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, exampleStatistics());
    EXPECT_EQ(outcome.err, "неверный формат строки: неверный формат даты: [2024030308] (не 12 символов) "
                           "[1;2024030308;user1;X;Y;]\r\n");
}

TEST_F(ReportCtlTest, FailuresToReadOrWrite)
{
    const std::string missing = m_dir.file("missing.zlg");
    Outcome outcome = runCtl({"export", "--user", "u", missing});
    // Plain numbers here and below fix the values that calling scripts see, which a comparison
    // with the named constants would not do.
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Не удалось открыть файл " + missing + ": " + std::strerror(ENOENT) + "\n");

    const std::string unwritable = m_dir.file("no/such/folder.csv");
    outcome = runCtl({"export", "--user", "u", "--output", unwritable, m_protocolPath});
    EXPECT_EQ(outcome.code, ZeltaCtl::WriteFailed);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Не удалось записать файл " + unwritable + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_FALSE(std::filesystem::exists(unwritable));

    // The protocol itself, under its own name or another, is never the output.
    const std::string protocol = readBytes(m_protocolPath);
    // The link has another name but leads to the same file, so comparing the path texts would not
    // be enough to protect the protocol.
    std::filesystem::create_symlink(m_protocolPath, m_dir.file("link.zlg"));
    for (const std::string& output : {m_protocolPath, m_dir.file("link.zlg")}) {
        outcome = runCtl({"export", "--user", "u", "--output", output, m_protocolPath});
        EXPECT_EQ(outcome.code, 64);
        EXPECT_EQ(outcome.err,
                  "zeltactl: файл результата " + output + " - это сам протокол, он не будет заменен\n");
    }
    // Read again after both refusals, to show that the protocol was not touched, not even through
    // the link.
    EXPECT_EQ(readBytes(m_protocolPath), protocol);

    // Nor is a file that belongs to it, there or not yet.
    writeBytes(m_protocolPath + ".rejected", "kept\r\n");
    // Of these three only the .rejected file exists, so the other two can be recognized by name
    // alone. The last one has the form of a temporary name for the side file's new contents.
    for (const std::string& output :
         {m_protocolPath + ".rejected", m_protocolPath + ".lock", m_protocolPath + ".rejected.new-1-2"}) {
        outcome = runCtl({"export", "--user", "u", "--output", output, m_protocolPath});
        EXPECT_EQ(outcome.code, 64) << output;
        EXPECT_EQ(outcome.err, "zeltactl: файл результата " + output + " - это служебный файл протокола " +
                                   m_protocolPath + ", он не будет заменен\n");
    }
    EXPECT_EQ(readBytes(m_protocolPath + ".rejected"), "kept\r\n");
    EXPECT_FALSE(std::filesystem::exists(m_protocolPath + ".lock"));
}

TEST_F(ReportCtlTest, WrongCommandLines)
{
    // Covers a report kind missing, doubled or given to export, unknown options, an option without
    // its value, and a missing protocol or user. The dates include days that do not exist (31
    // April, 30 February), month 13, hour 24 and unpadded or mixed forms. "2024030514+7" has the
    // right 12 characters, so a check of length alone would let it through. The last chart has two
    // real dates in order, but its period spans 426 days.
    const std::vector<std::string> cases[] = {
        {"report", "--user", "u", m_protocolPath},
        {"report", "--statistics", "--summary", "--user", "u", m_protocolPath},
        {"export", "--statistics", "--user", "u", m_protocolPath},
        {"export", "--colour", "red", "--user", "u", m_protocolPath},
        {"export", "-x", "--user", "u", m_protocolPath},
        {"export", "--user", "u", m_protocolPath, "--from"},
        {"export", "--user", "u"},
        {"export", m_protocolPath},
        {"export", "--user", "u", "--from", "31/04/2024", m_protocolPath},
        {"export", "--user", "u", "--from", "2024/03/04", m_protocolPath},
        {"export", "--user", "u", "--to", "3/3/2024", m_protocolPath},
        {"export", "--user", "u", "--to", "2024-13-01", m_protocolPath},
        {"export", "--user", "u", "--now", "20240305140", m_protocolPath},
        {"export", "--user", "u", "--now", "202402301200", m_protocolPath},
        {"export", "--user", "u", "--now", "202403052400", m_protocolPath},
        {"export", "--user", "u", "--now", "2024030514+7", m_protocolPath},
        {"chart", m_protocolPath},
        {"chart", "--output", "chart.jpg", m_protocolPath},
        {"chart", "--user", "u", "--output", "chart.svg", m_protocolPath},
        {"chart", "--by-user", "--output", "chart.svg", m_protocolPath},
        {"chart", "--from", "2023-01-01", "--to", "2024-03-01", "--output", "chart.svg", m_protocolPath},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome outcome = runCtl(args);
        std::string line;
        for (const std::string& arg : args) {
            line += arg + " ";
        }
        EXPECT_EQ(outcome.code, 64) << line;
        // Usage text goes to standard error only; otherwise a redirected report would hold it in
        // place of data.
        EXPECT_EQ(outcome.out, "") << line;
        EXPECT_EQ(outcome.err.rfind("zeltactl: ", 0), 0u) << line;
        EXPECT_NE(outcome.err.find(ZeltaCtl::usageText()), std::string::npos) << line;
    }
}

// Three people's protocols whose entries interleave in time, and the team's summary by user for
// 04/03/2024: each entry ends at the next record of its own protocol.
std::vector<std::string> teamProtocols()
{
    // A record of kind 1 starts an entry and one of kind 2 ends the work. Anna has Alpha from
    // 09:00 to 11:00 and Beta until 12:30, Boris has Alpha from 09:30 to 09:45, and Vera has Alpha
    // from 10:00 to 12:00.
    return {crlf({"1;202403040900;anna;Alpha;Design;", "1;202403041100;anna;Beta;Code;",
                  "2;202403041230;anna;;;"}),
            crlf({"1;202403040930;boris;Alpha;Design;", "2;202403040945;boris;;;"}),
            crlf({"1;202403041000;vera;Alpha;Test;", "2;202403041200;vera;;;"})};
}

// Adds one file for each team member to the report fixture and supplies the options and the
// heading that the team tests share.
class TeamReportTest : public ReportCtlTest
{
protected:
    // Replaces the base SetUp without calling it, so m_protocolPath names no file in these tests.
    // The protocols are in m_paths, in the order of teamProtocols().
    void SetUp() override
    {
        const std::vector<std::string> protocols = teamProtocols();
        for (size_t i = 0; i < protocols.size(); ++i) {
            m_paths.push_back(m_dir.file("team" + std::to_string(i) + ".zlg"));
            writeBytes(m_paths.back(), protocols[i]);
        }
    }

    // Needs the command word as args[0]. The chart gets no --user, because it refuses that option,
    // and the files go last, in the order given, so a test can vary that order.
    Outcome run(std::vector<std::string> args, const std::vector<std::string>& files)
    {
        for (const char* arg : {"--from", "2024-03-04", "--to", "2024-03-04", "--now", "202403051407"}) {
            args.emplace_back(arg);
        }
        if (args[0] != "chart") {
            args.insert(args.end(), {"--user", "lead"});
        }
        args.insert(args.end(), files.begin(), files.end());
        return runCtl(args);
    }

    // Builds the heading expected for the period and user that run() passes. A report with a
    // filter has an extra line in its heading and cannot use this.
    static std::string header(const char* title, const char* columns)
    {
        return crlf(
            {"05/03/2024 14:07", "", title, "", ";за 04/03/2024;", "", "Пользователь: lead;", "", columns});
    }

    std::vector<std::string> m_paths;
};

TEST_F(TeamReportTest, ReportsOverSeveralProtocols)
{
    Outcome outcome = run({"report", "--summary", "--by-user"}, m_paths);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    // An entry counts both its first and its last minute: 09:00 to 11:00 is 121 minutes, printed
    // 2:1 without padding, and 09:30 to 09:45 is 16, printed without hours. The total is 121 + 91
    // + 16 + 121 = 349 minutes, or 5:49, and the 4 counts the rows.
    EXPECT_EQ(outcome.out, header(";Итоговый отчет;", "Пользователь;Проекты;Время (ч.:м.);") +
                               crlf({"anna;Alpha;2:1;", "anna;Beta;1:31;", "boris;Alpha;16;",
                                     "vera;Alpha;2:1;", "Итого (4);;5:49;"}));

    outcome = run({"report", "--summary"}, m_paths);
    // Without --by-user the three people's Alpha times merge into one row: 121 + 16 + 121 = 258
    // minutes, or 4:18.
    EXPECT_EQ(outcome.out, header(";Итоговый отчет;", "Проекты;Время (ч.:м.);") +
                               crlf({"Alpha;4:18;", "Beta;1:31;", "Итого (2);5:49;"}));

    outcome = run({"report", "--statistics", "--by-user"}, m_paths);
    // The total stands outside crlf() because the statistics end without a line break, while the
    // summary's total has one.
    EXPECT_EQ(outcome.out,
              header(";Статистический отчет;", "Пользователь;Дата;Проекты;Задачи;Время (ч.:м.);") +
                  crlf({"anna;04/03/2024;Alpha;Design;2:1;", "anna;04/03/2024;Beta;Code;1:31;",
                        "boris;04/03/2024;Alpha;Design;16;", "vera;04/03/2024;Alpha;Test;2:1;"}) +
                  "Итого;;;;5:49;");

    // The export puts the records of all protocols in one time order.
    outcome = run({"export"}, {m_paths[2], m_paths[0], m_paths[1]});
    // The files were given as Vera, Anna, Boris, an order that fits neither the names nor the
    // times, so the expected order can come only from the records' own times.
    EXPECT_EQ(
        outcome.out,
        header(";Протокол;", "Дата начала;Время начала;Действие;Проект;Задача;Пользователь;") +
            crlf({"", "04/03/2024;09:00;Изменение;Alpha;Design;anna;",
                  "04/03/2024;09:30;Изменение;Alpha;Design;boris;", "04/03/2024;09:45;Выход;;;boris;",
                  "04/03/2024;10:00;Изменение;Alpha;Test;vera;", "04/03/2024;11:00;Изменение;Beta;Code;anna;",
                  "04/03/2024;12:00;Выход;;;vera;", "04/03/2024;12:30;Выход;;;anna;"}));
    outcome = run({"export", "--by-user", "--task", "Design"}, m_paths);
    // The filter adds its own line to the heading and leaves only the records with that task. Exit
    // records have no task, so they drop out too. With --by-user the user moves from the last
    // column to the first.
    EXPECT_EQ(outcome.out,
              crlf({"05/03/2024 14:07", "", ";Протокол;", "", ";за 04/03/2024;", "", "Пользователь: lead;",
                    "Задача;Design;", "", "Пользователь;Дата начала;Время начала;Действие;Проект;Задача;", "",
                    "anna;04/03/2024;09:00;Изменение;Alpha;Design;",
                    "boris;04/03/2024;09:30;Изменение;Alpha;Design;"}));
}

TEST_F(TeamReportTest, AnUnreadableProtocolIsNamedAndSkipped)
{
    const std::string missing = m_dir.file("missing.zlg");
    writeBytes(m_paths[1], "1;2024030408;boris;X;Y;\r\n" + readBytes(m_paths[1]));
    const Outcome outcome = run({"report", "--summary"}, {m_paths[0], missing, m_paths[1]});
    // One file that cannot be read changes the exit code but does not stop the report. Messages
    // follow the order of the files, and refused lines come under the name of their protocol,
    // since several files could hold the same line.
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "Не удалось открыть файл " + missing + ": " + std::strerror(ENOENT) + "\n" +
                               "Протокол " + m_paths[1] +
                               ":\n"
                               "неверный формат строки: неверный формат даты: [2024030408] (не 12 символов) "
                               "[1;2024030408;boris;X;Y;]\r\n");
    // Compared with a run that never mentions the missing file, so skipping it must leave no trace
    // in the report itself.
    EXPECT_EQ(outcome.out, run({"report", "--summary"}, {m_paths[0], m_paths[1]}).out);
    // Anna's 121 minutes and Boris's 16 make 137, or 2:17, so the refused line in his protocol did
    // not cost him his good records.
    EXPECT_NE(outcome.out.find("Alpha;2:17;"), std::string::npos) << outcome.out;

    for (const char* command : {"report", "export", "chart"}) {
        std::vector<std::string> args = {command, "--output", m_dir.file("out.svg")};
        if (std::string(command) == "report") {
            args.emplace_back("--summary");
        }
        // With no protocol readable there is nothing to report, so the code changes from 1 to 2
        // and no output file may appear that could pass for an empty result.
        const Outcome none = run(args, {missing, missing});
        EXPECT_EQ(none.code, 2) << command;
        EXPECT_FALSE(std::filesystem::exists(m_dir.file("out.svg"))) << command;
    }
}

// Other people's names must not become formulas in the lead's spreadsheet; one's own protocol
// keeps its bytes.
TEST_F(TeamReportTest, NamesThatReadAsFormulasAreGuardedOverSeveralProtocols)
{
    // The fields begin with each of = + - @, one of them inside quotes because it holds a
    // semicolon. In a=b the sign is not at the start, so that name must stay unchanged.
    writeBytes(m_paths[0], crlf({"1;202403040900;=cmd;+1;-2;", "1;202403041000;@x;\"=a;b\";-t;",
                                 "1;202403041100;a=b;Beta;Code;", "2;202403041200;a=b;;;"}));
    const Outcome team = run({"export", "--by-user"}, {m_paths[0], m_paths[1]});
    EXPECT_EQ(team.code, 0) << team.err;
    // The guarding apostrophe belongs to the value, so for the quoted field it stands inside the
    // quotes, before the equals sign.
    for (const char* line : {"'=cmd;04/03/2024;09:00;Изменение;'+1;'-2;\r\n",
                             "'@x;04/03/2024;10:00;Изменение;\"'=a;b\";'-t;\r\n",
                             "a=b;04/03/2024;11:00;Изменение;Beta;Code;\r\n"}) {
        EXPECT_NE(team.out.find(line), std::string::npos) << line << team.out;
    }
    const Outcome summary = run({"report", "--summary"}, {m_paths[0], m_paths[1]});
    // The entry runs from 09:00 to 10:00, which is 61 minutes with both ends counted, hence 1:1.
    EXPECT_NE(summary.out.find("\r\n'+1;1:1;\r\n"), std::string::npos) << summary.out;
    const Outcome statistics = run({"report", "--statistics", "--by-user"}, {m_paths[0], m_paths[1]});
    EXPECT_NE(statistics.out.find("'@x;04/03/2024;\"'=a;b\";'-t;1:1;"), std::string::npos) << statistics.out;

    const Outcome own = run({"export", "--by-user"}, {m_paths[0]});
    EXPECT_NE(own.out.find("=cmd;04/03/2024;09:00;Изменение;+1;-2;\r\n"), std::string::npos) << own.out;
    // No other field here holds an apostrophe, so finding none at all proves that nothing was
    // guarded for a single protocol.
    EXPECT_EQ(own.out.find('\''), std::string::npos) << own.out;
}

// A workbook is written whole where the build can make one, and refused before anything is read
// where it cannot; a folder that is not there leaves nothing behind.
TEST_F(TeamReportTest, WorkbookOutput)
{
    // The capital letters check that the extension is recognized whatever its case.
    const std::string workbook = m_dir.file("team.XLSX");
    const Outcome outcome = run({"report", "--summary", "--by-user", "--output", workbook}, m_paths);
    // Whether workbooks can be made depends on the build, so the test accepts either outcome but
    // checks each one fully.
    if (buildWorkbookMaker() == nullptr) {
        EXPECT_EQ(outcome.code, ZeltaCtl::Usage);
        EXPECT_NE(outcome.err.find("не пишет книг .xlsx"), std::string::npos) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(workbook));
        return;
    }
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    // An .xlsx file is a zip archive, and "PK" is how a zip file begins.
    EXPECT_EQ(readBytes(workbook).substr(0, 2), "PK");

    const std::string nowhere = m_dir.file("missing/out.xlsx");
    const Outcome failed = run({"export", "--output", nowhere}, m_paths);
    EXPECT_EQ(failed.code, ZeltaCtl::WriteFailed);
    EXPECT_EQ(failed.err.rfind("Не удалось записать файл " + nowhere + ": ", 0), 0u) << failed.err;
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("missing")));
}

TEST_F(TeamReportTest, ChartAsSvgAndPng)
{
    const std::string svg = m_dir.file("chart.svg");
    std::vector<std::string> files = m_paths;
    Outcome outcome = run({"chart", "--output", svg}, files);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const std::string first = readBytes(svg);
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(first.find(">5:49</text>"), std::string::npos);
    run({"chart", "--output", svg}, files);
    // The second run writes over the first file, and equal bytes show that the same input gives
    // the same drawing.
    EXPECT_EQ(readBytes(svg), first);

    // The binary draws the PNG without a display.
    const std::string png = m_dir.file("chart.png");
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ") + ZELTACTL_PATH +
                          " chart --from 2024-03-04 --to 2024-03-10 --now 202403051407 --output " + png;
    for (const std::string& path : m_paths) {
        command += " " + path;
    }
    // system() gives 0 only if the shell ran and the command exited with 0, so no decoding of the
    // status is needed.
    EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0);
    // These are the eight bytes that open each PNG file.
    EXPECT_EQ(readBytes(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// testDefaults() takes no arguments, so a test hands it the path through this variable, which must
// be set before the command runs.
std::string configuredPath;

ConfiguredDefaults testDefaults()
{
    return {configuredPath, "user1", ""};
}

TEST_F(ReportCtlTest, ConfiguredPathAndUserFillWhatTheCommandLineLeavesOut)
{
    configuredPath = m_protocolPath;
    std::ostringstream out;
    std::ostringstream err;
    ReportCtl ctl(out, err, testDefaults);
    // Neither a user nor a protocol is given here, so the example's exact statistics can come only
    // from the configured values.
    EXPECT_EQ(ctl.run("report", {"--statistics", "--from", "03/03/2024", "--to", "04/03/2024", "--now",
                                 "202403051407"}),
              0);
    EXPECT_EQ(out.str(), exampleStatistics());
}

// The installed binary, once, through a real process: standard output carries the exact bytes.
TEST_F(ReportCtlTest, BinaryWritesTheSameBytesAndExitCodes)
{
    const std::string command = std::string(ZELTACTL_PATH) +
                                " report --statistics --from 03/03/2024 --to 2024-03-04 --now 202403051407"
                                " --user user1 " +
                                m_protocolPath + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        // Appends by length, not as a C string, so a zero byte in the output would be kept and
        // make the comparison fail.
        output.append(buffer, n);
    }
    // pclose() returns a wait status, not an exit code. WEXITSTATUS has a meaning only after
    // WIFEXITED has confirmed a normal exit.
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, exampleStatistics());

    // One failure of reading and one of usage (no report kind) are enough here, as the in-process
    // tests cover the details.
    const std::pair<std::string, int> failures[] = {{" export --user u " + m_dir.file("missing.zlg"), 2},
                                                    {" report --user u " + m_protocolPath, 64}};
    for (const auto& [args, code] : failures) {
        const int result = std::system((ZELTACTL_PATH + args + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_EQ(WEXITSTATUS(result), code) << args;
    }
}

} // namespace

} // namespace zelta
