#include "reports/ReportCommands.h"
#include "reports/ChartData.h"
#include "tests/reports/ReportFixture.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace {

class ReportCommandsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock.Set(ExamplePresent());
        SetAppClock(&clock);
        WriteBytes(protoPath, ExampleProtocol());
        settings.protoPath = protoPath;
        settings.userName = "user1";
        settings.projects = {"Beta", "Alpha"};
        settings.tasks = {"Code", "Design"};
        fileDialogs.answer = outPath;
        host.prompts.WhileShown([this] { busyInBoxes.push_back(host.busy); });
    }
    void TearDown() override { SetAppClock(nullptr); }

    // The dialog confirmed with the example's period and the given filters.
    void ConfirmWith(const std::string& project, const std::string& task)
    {
        host.dialogs.reportSteps.push_back([=, this](CReportDlgData& data) {
            busyInDialog.push_back(host.busy);
            const CReportChoice example = ExampleChoice();
            data.choice.periodFrom = example.periodFrom;
            data.choice.periodTo = example.periodTo;
            data.choice.projectFilter = project;
            data.choice.taskFilter = task;
            return true;
        });
    }

    CTempDir dir;
    std::string protoPath = dir.File("proto.zlg");
    std::string outPath = dir.File("out.csv");
    CFakeClock clock;
    CTestSettingsHost host;
    CTrackingSession session{host};
    CSettings settings{session, host};
    CFakeFileDialogs fileDialogs;
    CFakeShell shell;
    CRecordingTextView textView;
    CReportCommands commands{settings, host.busy, host.prompts, host.dialogs, fileDialogs, shell, textView};
    std::vector<int> busyInDialog;
    std::vector<int> busyInBoxes;
};

TEST_F(ReportCommandsTest, DialogOpensOnTheLastSevenDaysTheDictionariesAndTheProtocolPath)
{
    struct Case
    {
        const char* title;
        std::function<bool()> command;
    };
    const Case cases[] = {{"Статистический отчет", [this] { return commands.RunReport(false); }},
                          {"Итоговый отчет", [this] { return commands.RunReport(true); }},
                          {"Протокол работы", [this] { return commands.RunProtocolExport(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        host.dialogs.reportsShown.clear();
        host.dialogs.reportSteps.push_back([this](CReportDlgData&) {
            busyInDialog.push_back(host.busy);
            return false;
        });
        // Cancelled: success, and nothing read or asked.
        EXPECT_TRUE(c.command());
        ASSERT_EQ(host.dialogs.reportsShown.size(), 1u);
        const CReportDlgData& shown = host.dialogs.reportsShown[0];
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.choice.periodFrom, LocalTime(2024, 2, 27, 14, 7));
        EXPECT_EQ(shown.choice.periodTo, ExamplePresent());
        EXPECT_EQ(shown.choice.projectFilter, "");
        EXPECT_EQ(shown.choice.taskFilter, "");
        EXPECT_EQ(shown.choice.protocolPath, protoPath);
        EXPECT_EQ(shown.projects, settings.projects);
        EXPECT_EQ(shown.tasks, settings.tasks);
    }
    EXPECT_EQ(busyInDialog, std::vector<int>(3, 1));
    EXPECT_EQ(host.busy, 0);
    EXPECT_TRUE(fileDialogs.requests.empty());
    EXPECT_TRUE(host.prompts.shown.empty());
    EXPECT_TRUE(textView.shown.empty());
}

// Across a change to summer time the start keeps its time of day.
TEST_F(ReportCommandsTest, WeekBeforeKeepsTheTimeOfDay)
{
    clock.Set(LocalTime(2024, 4, 2, 0, 30));
    host.dialogs.reportSteps.push_back([](CReportDlgData&) { return false; });
    commands.RunReport(false);
    ASSERT_EQ(host.dialogs.reportsShown.size(), 1u);
    EXPECT_EQ(host.dialogs.reportsShown[0].choice.periodFrom, LocalTime(2024, 3, 26, 0, 30));
}

TEST_F(ReportCommandsTest, ConfirmedChoiceGoesToTheProducer)
{
    struct Case
    {
        const char* name;
        std::function<bool()> command;
        std::string project;
        std::string content;
    };
    const Case cases[] = {
        {"statistics, every project", [this] { return commands.RunReport(false); }, "", ExampleStatistics()},
        {"summary, every project", [this] { return commands.RunReport(true); }, "", ExampleSummary()},
        {"export of one project", [this] { return commands.RunProtocolExport(); }, "Alpha",
         ExampleExportAlpha()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        busyInBoxes.clear();
        host.prompts.Answer(PromptAnswer::No);
        ConfirmWith(c.project, "");
        EXPECT_TRUE(c.command());
        EXPECT_EQ(ReadBytes(outPath), c.content);
        // Only the dialog counted as busy: the question after it did not.
        EXPECT_EQ(busyInBoxes, std::vector<int>{0});
    }
    EXPECT_EQ(fileDialogs.requests.size(), 3u);
    EXPECT_EQ(host.busy, 0);
}

TEST_F(ReportCommandsTest, EmptyPathCannotBeOpened)
{
    host.dialogs.reportSteps.push_back([](CReportDlgData& data) {
        data.choice.protocolPath.clear();
        return true;
    });
    EXPECT_FALSE(commands.RunReport(true));
    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось открыть файл ");
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(fileDialogs.requests.empty());
}

TEST_F(ReportCommandsTest, RefusedLinesAreShownAndTheReportIsStillMade)
{
    WriteBytes(protoPath, ExampleProtocol() + "4;202403041300;a;b;c;\r\n");
    host.prompts.Answer(PromptAnswer::No);
    ConfirmWith("", "");
    EXPECT_TRUE(commands.RunReport(true));
    ASSERT_EQ(textView.shown.size(), 1u);
    EXPECT_EQ(textView.shown[0].first, "Ошибка при чтении протокола");
    EXPECT_EQ(textView.shown[0].second,
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n"
              "неверный формат строки: неверное значение статуса: [4] [4;202403041300;a;b;c;]\r\n");
    EXPECT_EQ(ReadBytes(outPath), ExampleSummary());
    // The protocol is only read.
    EXPECT_EQ(ReadBytes(protoPath), ExampleProtocol() + "4;202403041300;a;b;c;\r\n");
}

} // namespace

namespace {

TEST_F(ReportCommandsTest, ChartCountsTheChosenPeriodAsTheSummaryDoes)
{
    ConfirmWith("Alpha", "");
    CChartData chart;
    ASSERT_TRUE(commands.RunChart(chart));
    EXPECT_EQ(host.dialogs.reportsShown.back().title, "Диаграмма");
    EXPECT_EQ(busyInDialog, std::vector<int>{1});
    EXPECT_EQ(chart.projects, std::vector<std::string>{"Alpha"});
    EXPECT_EQ(chart.projectTotals, std::vector<std::int64_t>{198}); // the summary's 3:18
    ASSERT_EQ(chart.days.size(), 2u);
    EXPECT_EQ(chart.days[0].total, 182);
    EXPECT_EQ(chart.days[1].total, 16);
    EXPECT_TRUE(fileDialogs.requests.empty());

    // Cancelled, unreadable, too long: nothing to show, and the reason said where there is one.
    host.dialogs.reportSteps.push_back([](CReportDlgData&) { return false; });
    EXPECT_FALSE(commands.RunChart(chart));
    settings.protoPath = dir.File("missing.zlg");
    ConfirmWith("", "");
    EXPECT_FALSE(commands.RunChart(chart));
    settings.protoPath = protoPath;
    host.dialogs.reportSteps.push_back([](CReportDlgData& data) {
        data.choice.periodFrom = LocalTime(2023, 1, 1, 12, 0);
        return true;
    });
    EXPECT_FALSE(commands.RunChart(chart));
    ASSERT_EQ(host.prompts.shown.size(), 2u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось открыть файл " + dir.File("missing.zlg"));
    EXPECT_EQ(host.prompts.shown[1].text, "Диаграмма охватывает не больше 366 дней");
}

} // namespace
