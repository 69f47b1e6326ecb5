#include "cli/ReportCtl.h"
#include "cli/ZeltaCtl.h"
#include "reports/ReportWriter.h"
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

namespace {

struct Outcome
{
    int code;
    std::string out;
    std::string err;
};

Outcome RunCtl(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    CZeltaCtl ctl(out, err);
    const int code = ctl.Run(args);
    return {code, out.str(), err.str()};
}

class ReportCtlTest : public testing::Test
{
protected:
    void SetUp() override { WriteBytes(protoPath, ExampleProtocol()); }
    void TearDown() override { SetAppClock(nullptr); }

    // The example's choices, after the given command words.
    std::vector<std::string> ExampleArgs(std::vector<std::string> command)
    {
        for (const char* arg :
             {"--from", "03/03/2024", "--to", "2024-03-04", "--now", "202403051407", "--user", "user1"}) {
            command.emplace_back(arg);
        }
        command.push_back(protoPath);
        return command;
    }

    CTempDir dir;
    std::string protoPath = dir.File("proto.zlg");
};

TEST_F(ReportCtlTest, WorkedExamplesOnStandardOutput)
{
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"report", "--statistics"}, ExampleStatistics()},
        {{"report", "--summary"}, ExampleSummary()},
        {{"export"}, ExampleExport()},
        {{"export", "--project", "Alpha"}, ExampleExportAlpha()},
        {{"export", "--project=Alpha"}, ExampleExportAlpha()},
    };
    for (const auto& [command, expected] : cases) {
        SCOPED_TRACE(command.back());
        const Outcome outcome = RunCtl(ExampleArgs(command));
        EXPECT_EQ(outcome.code, 0);
        EXPECT_EQ(outcome.out, expected);
        EXPECT_EQ(outcome.err, "");
    }
}

// zeltactl and the program's report commands must write the same bytes for the same choices.
TEST_F(ReportCtlTest, SameFileAsTheProgramWrites)
{
    WriteBytes(protoPath, ExampleProtocol() + Crlf({"1;202403050900;\"u;1\";\"Alpha\"\"\";\"a;b\";",
                                                    "1;202403051000;\"u;1\";Alpha;Design;",
                                                    "1;202403051500;\"u;1\";Alpha;Design;"}));
    CFakeClock clock(LocalTime(2024, 3, 5, 14, 7));
    SetAppClock(&clock);
    const std::string programFile = dir.File("program.csv");
    const std::string ctlFile = dir.File("ctl.csv");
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
        CReportChoice choice;
        choice.periodFrom = LocalTime(2024, 3, 2, 14, 7);
        choice.periodTo = LocalTime(2024, 3, 5, 14, 7);
        choice.projectFilter = c.project;
        choice.taskFilter = c.task;
        choice.protocolPath = protoPath;
        choice.userName = "Оператор;1";
        CFakeFileDialogs dialogs;
        dialogs.answer = programFile;
        CScriptedPrompter prompter;
        CFakeShell shell;
        CRecordingTextView textView;
        ASSERT_TRUE(CReportWriter(dialogs, prompter, shell, textView).Run(c.kind, choice));

        std::vector<std::string> args = c.command;
        for (const std::string arg :
             {"--from=2024-03-02", "--to=05/03/2024", "--user=Оператор;1", "--output"}) {
            args.push_back(arg);
        }
        args.push_back(ctlFile);
        args.insert(args.end(), {"--project", c.project, "--task", c.task, protoPath});
        const Outcome outcome = RunCtl(args);
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(ReadBytes(ctlFile), ReadBytes(programFile));
        EXPECT_NE(ReadBytes(ctlFile), "");
    }
}

TEST_F(ReportCtlTest, PeriodDefaultsToTheSevenDaysBeforeTheEnd)
{
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, ";с 27/02/2024 по 05/03/2024;"},
        {{"--to", "04/03/2024"}, ";с 26/02/2024 по 04/03/2024;"},
        {{"--from", "2024-03-01"}, ";с 01/03/2024 по 05/03/2024;"},
        {{"--from", "2024-03-04", "--to", "2024-03-04"}, ";за 04/03/2024;"},
    };
    for (const auto& [options, periodLine] : cases) {
        std::vector<std::string> args = {"report", "--summary", "--now",  "202403051407",
                                         "--user", "u",         protoPath};
        args.insert(args.end(), options.begin(), options.end());
        const Outcome outcome = RunCtl(args);
        EXPECT_EQ(outcome.code, 0);
        EXPECT_NE(outcome.out.find(std::string("\r\n\r\n") + periodLine + "\r\n\r\n"), std::string::npos)
            << periodLine << "\n"
            << outcome.out;
    }
}

TEST_F(ReportCtlTest, RefusedLinesGoToStandardErrorAndTheReportStillComes)
{
    WriteBytes(protoPath, "1;2024030308;user1;X;Y;\r\n" + ExampleProtocol());
    const Outcome outcome = RunCtl(ExampleArgs({"report", "--statistics"}));
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.out, ExampleStatistics());
    EXPECT_EQ(outcome.err, "неверный формат строки: неверный формат даты: [2024030308] (не 12 символов) "
                           "[1;2024030308;user1;X;Y;]\r\n");
}

TEST_F(ReportCtlTest, FailuresToReadOrWrite)
{
    const std::string missing = dir.File("missing.zlg");
    Outcome outcome = RunCtl({"export", "--user", "u", missing});
    EXPECT_EQ(outcome.code, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Не удалось открыть файл " + missing + ": " + std::strerror(ENOENT) + "\n");

    const std::string unwritable = dir.File("no/such/folder.csv");
    outcome = RunCtl({"export", "--user", "u", "--output", unwritable, protoPath});
    EXPECT_EQ(outcome.code, CZeltaCtl::WriteFailed);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "Не удалось записать файл " + unwritable + ": " + std::strerror(ENOENT) + "\n");
    EXPECT_FALSE(std::filesystem::exists(unwritable));

    // The protocol itself, under its own name or another, is never the output.
    const std::string protocol = ReadBytes(protoPath);
    std::filesystem::create_symlink(protoPath, dir.File("link.zlg"));
    for (const std::string& output : {protoPath, dir.File("link.zlg")}) {
        outcome = RunCtl({"export", "--user", "u", "--output", output, protoPath});
        EXPECT_EQ(outcome.code, 64);
        EXPECT_EQ(outcome.err,
                  "zeltactl: файл результата " + output + " - это сам протокол, он не будет заменен\n");
    }
    EXPECT_EQ(ReadBytes(protoPath), protocol);
}

TEST_F(ReportCtlTest, WrongCommandLines)
{
    const std::vector<std::string> cases[] = {
        {"report", "--user", "u", protoPath},
        {"report", "--statistics", "--summary", "--user", "u", protoPath},
        {"export", "--statistics", "--user", "u", protoPath},
        {"export", "--colour", "red", "--user", "u", protoPath},
        {"export", "-x", "--user", "u", protoPath},
        {"export", "--user", "u", protoPath, "--from"},
        {"export", "--user", "u"},
        {"export", protoPath},
        {"export", "--user", "u", "--from", "31/04/2024", protoPath},
        {"export", "--user", "u", "--from", "2024/03/04", protoPath},
        {"export", "--user", "u", "--to", "3/3/2024", protoPath},
        {"export", "--user", "u", "--to", "2024-13-01", protoPath},
        {"export", "--user", "u", "--now", "20240305140", protoPath},
        {"export", "--user", "u", "--now", "202402301200", protoPath},
        {"export", "--user", "u", "--now", "202403052400", protoPath},
        {"export", "--user", "u", "--now", "2024030514+7", protoPath},
        {"chart", protoPath},
        {"chart", "--output", "chart.jpg", protoPath},
        {"chart", "--user", "u", "--output", "chart.svg", protoPath},
        {"chart", "--by-user", "--output", "chart.svg", protoPath},
        {"chart", "--from", "2023-01-01", "--to", "2024-03-01", "--output", "chart.svg", protoPath},
    };
    for (const std::vector<std::string>& args : cases) {
        const Outcome outcome = RunCtl(args);
        std::string line;
        for (const std::string& arg : args) {
            line += arg + " ";
        }
        EXPECT_EQ(outcome.code, 64) << line;
        EXPECT_EQ(outcome.out, "") << line;
        EXPECT_EQ(outcome.err.rfind("zeltactl: ", 0), 0u) << line;
        EXPECT_NE(outcome.err.find(CZeltaCtl::UsageText()), std::string::npos) << line;
    }
}

// Three people's protocols whose entries interleave in time, and the team's summary by user for
// 04/03/2024: each entry ends at the next record of its own protocol.
std::vector<std::string> TeamProtocols()
{
    return {Crlf({"1;202403040900;anna;Alpha;Design;", "1;202403041100;anna;Beta;Code;",
                  "2;202403041230;anna;;;"}),
            Crlf({"1;202403040930;boris;Alpha;Design;", "2;202403040945;boris;;;"}),
            Crlf({"1;202403041000;vera;Alpha;Test;", "2;202403041200;vera;;;"})};
}

class TeamReportTest : public ReportCtlTest
{
protected:
    void SetUp() override
    {
        const std::vector<std::string> protocols = TeamProtocols();
        for (size_t i = 0; i < protocols.size(); ++i) {
            paths.push_back(dir.File("team" + std::to_string(i) + ".zlg"));
            WriteBytes(paths.back(), protocols[i]);
        }
    }

    Outcome Run(std::vector<std::string> args, const std::vector<std::string>& files)
    {
        for (const char* arg : {"--from", "2024-03-04", "--to", "2024-03-04", "--now", "202403051407"}) {
            args.emplace_back(arg);
        }
        if (args[0] != "chart") {
            args.insert(args.end(), {"--user", "lead"});
        }
        args.insert(args.end(), files.begin(), files.end());
        return RunCtl(args);
    }

    static std::string Header(const char* title, const char* columns)
    {
        return Crlf(
            {"05/03/2024 14:07", "", title, "", ";за 04/03/2024;", "", "Пользователь: lead;", "", columns});
    }

    std::vector<std::string> paths;
};

TEST_F(TeamReportTest, ReportsOverSeveralProtocols)
{
    Outcome outcome = Run({"report", "--summary", "--by-user"}, paths);
    EXPECT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, Header(";Итоговый отчет;", "Пользователь;Проекты;Время (ч.:м.);") +
                               Crlf({"anna;Alpha;2:1;", "anna;Beta;1:31;", "boris;Alpha;16;",
                                     "vera;Alpha;2:1;", "Итого (4);;5:49;"}));

    outcome = Run({"report", "--summary"}, paths);
    EXPECT_EQ(outcome.out, Header(";Итоговый отчет;", "Проекты;Время (ч.:м.);") +
                               Crlf({"Alpha;4:18;", "Beta;1:31;", "Итого (2);5:49;"}));

    outcome = Run({"report", "--statistics", "--by-user"}, paths);
    EXPECT_EQ(outcome.out,
              Header(";Статистический отчет;", "Пользователь;Дата;Проекты;Задачи;Время (ч.:м.);") +
                  Crlf({"anna;04/03/2024;Alpha;Design;2:1;", "anna;04/03/2024;Beta;Code;1:31;",
                        "boris;04/03/2024;Alpha;Design;16;", "vera;04/03/2024;Alpha;Test;2:1;"}) +
                  "Итого;;;;5:49;");

    // The export puts the records of all protocols in one time order.
    outcome = Run({"export"}, {paths[2], paths[0], paths[1]});
    EXPECT_EQ(
        outcome.out,
        Header(";Протокол;", "Дата начала;Время начала;Действие;Проект;Задача;Пользователь;") +
            Crlf({"", "04/03/2024;09:00;Изменение;Alpha;Design;anna;",
                  "04/03/2024;09:30;Изменение;Alpha;Design;boris;", "04/03/2024;09:45;Выход;;;boris;",
                  "04/03/2024;10:00;Изменение;Alpha;Test;vera;", "04/03/2024;11:00;Изменение;Beta;Code;anna;",
                  "04/03/2024;12:00;Выход;;;vera;", "04/03/2024;12:30;Выход;;;anna;"}));
    outcome = Run({"export", "--by-user", "--task", "Design"}, paths);
    EXPECT_EQ(outcome.out,
              Crlf({"05/03/2024 14:07", "", ";Протокол;", "", ";за 04/03/2024;", "", "Пользователь: lead;",
                    "Задача;Design;", "", "Пользователь;Дата начала;Время начала;Действие;Проект;Задача;", "",
                    "anna;04/03/2024;09:00;Изменение;Alpha;Design;",
                    "boris;04/03/2024;09:30;Изменение;Alpha;Design;"}));
}

TEST_F(TeamReportTest, AnUnreadableProtocolIsNamedAndSkipped)
{
    const std::string missing = dir.File("missing.zlg");
    WriteBytes(paths[1], "1;2024030408;boris;X;Y;\r\n" + ReadBytes(paths[1]));
    const Outcome outcome = Run({"report", "--summary"}, {paths[0], missing, paths[1]});
    EXPECT_EQ(outcome.code, 1);
    EXPECT_EQ(outcome.err, "Не удалось открыть файл " + missing + ": " + std::strerror(ENOENT) + "\n" +
                               "Протокол " + paths[1] +
                               ":\n"
                               "неверный формат строки: неверный формат даты: [2024030408] (не 12 символов) "
                               "[1;2024030408;boris;X;Y;]\r\n");
    EXPECT_EQ(outcome.out, Run({"report", "--summary"}, {paths[0], paths[1]}).out);
    EXPECT_NE(outcome.out.find("Alpha;2:17;"), std::string::npos) << outcome.out;

    for (const char* command : {"report", "export", "chart"}) {
        std::vector<std::string> args = {command, "--output", dir.File("out.svg")};
        if (std::string(command) == "report") {
            args.emplace_back("--summary");
        }
        const Outcome none = Run(args, {missing, missing});
        EXPECT_EQ(none.code, 2) << command;
        EXPECT_FALSE(std::filesystem::exists(dir.File("out.svg"))) << command;
    }
}

TEST_F(TeamReportTest, ChartAsSvgAndPng)
{
    const std::string svg = dir.File("chart.svg");
    std::vector<std::string> files = paths;
    Outcome outcome = Run({"chart", "--output", svg}, files);
    ASSERT_EQ(outcome.code, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    const std::string first = ReadBytes(svg);
    EXPECT_EQ(first.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u);
    EXPECT_NE(first.find(">5:49</text>"), std::string::npos);
    Run({"chart", "--output", svg}, files);
    EXPECT_EQ(ReadBytes(svg), first);

    // The binary draws the PNG without a display.
    const std::string png = dir.File("chart.png");
    std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= ") + ZELTACTL_PATH +
                          " chart --from 2024-03-04 --to 2024-03-10 --now 202403051407 --output " + png;
    for (const std::string& path : paths) {
        command += " " + path;
    }
    EXPECT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0);
    EXPECT_EQ(ReadBytes(png).substr(0, 8), "\x89PNG\r\n\x1a\n");
}

std::string configuredPath;

CConfiguredDefaults TestDefaults()
{
    return {configuredPath, "user1", ""};
}

TEST_F(ReportCtlTest, ConfiguredPathAndUserFillWhatTheCommandLineLeavesOut)
{
    configuredPath = protoPath;
    std::ostringstream out;
    std::ostringstream err;
    CReportCtl ctl(out, err, TestDefaults);
    EXPECT_EQ(ctl.Run("report", {"--statistics", "--from", "03/03/2024", "--to", "04/03/2024", "--now",
                                 "202403051407"}),
              0);
    EXPECT_EQ(out.str(), ExampleStatistics());
}

// The installed binary, once, through a real process: standard output carries the exact bytes.
TEST_F(ReportCtlTest, BinaryWritesTheSameBytesAndExitCodes)
{
    const std::string command = std::string(ZELTACTL_PATH) +
                                " report --statistics --from 03/03/2024 --to 2024-03-04 --now 202403051407"
                                " --user user1 " +
                                protoPath + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(output, ExampleStatistics());

    const std::pair<std::string, int> failures[] = {{" export --user u " + dir.File("missing.zlg"), 2},
                                                    {" report --user u " + protoPath, 64}};
    for (const auto& [args, code] : failures) {
        const int result = std::system((ZELTACTL_PATH + args + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_EQ(WEXITSTATUS(result), code) << args;
    }
}

} // namespace
