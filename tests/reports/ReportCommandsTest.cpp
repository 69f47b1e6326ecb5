/*
 * Runs the report, export and chart commands from the opening of the dialog to the written file or
 * filled chart, with the dialogs, prompts, clock and text view replaced by scripted fakes. A test
 * queues what the dialog and prompts will answer, calls the command, then inspects what the fakes
 * recorded and what is on disk. The host's busy counter is sampled inside the callbacks, because
 * after the command returns it is back at 0 and would prove nothing. The answers have to be queued
 * before the command is called, since it asks for them while it runs.
 */
#include "reports/ReportCommands.h"
#include "reports/ChartData.h"
#include "tests/reports/ReportFixture.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

class ReportCommandsTest : public testing::Test
{
protected:
    // Starts each test at the example's present, 5 March 2024 14:07, with the example protocol on
    // disk and its path in the settings. The prompt hook samples the busy counter at the moment a
    // box is up.
    void SetUp() override
    {
        m_clock.set(examplePresent());
        setAppClock(&m_clock);
        writeBytes(m_protocolPath, exampleProtocol());
        m_settings.protocolPath = m_protocolPath;
        m_settings.userName = "user1";
        m_lists.setProjects({"Beta", "Alpha"});
        m_lists.setTasks({"Code", "Design"});
        m_fileDialogs.answer = m_outPath;
        m_host.prompts.whileShown([this] { m_busyInBoxes.push_back(m_host.busy); });
    }
    // The application clock is a global pointer to a fixture member, so it is reset before that
    // member is destroyed.
    void TearDown() override { setAppClock(nullptr); }

    // The dialog confirmed with the example's period and the given filters.
    void confirmWith(const std::string& project, const std::string& task)
    {
        // The step runs later, inside the command, when the parameters of confirmWith are gone;
        // project and task are therefore captured by copy. It leaves protocolPath alone, so the
        // path the command filled in from the settings is the one used.
        m_host.dialogs.reportSteps.push_back([=, this](ReportDialogData& data) {
            m_busyInDialog.push_back(m_host.busy);
            const ReportChoice example = exampleChoice();
            data.choice.periodFrom = example.periodFrom;
            data.choice.periodTo = example.periodTo;
            data.choice.projectFilter = project;
            data.choice.taskFilter = task;
            return true;
        });
    }

    // Declaration order matters from here on, because members are initialized in that order: the
    // directory before the paths built from it, and the host, settings, lists and fakes before the
    // commands constructed from them.
    TempDir m_dir;
    std::string m_protocolPath = m_dir.file("proto.zlg");
    std::string m_outPath = m_dir.file("out.csv");
    FakeClock m_clock;
    TestSettingsHost m_host;
    TrackingSession m_session{m_host};
    Settings m_settings;
    ListStore m_lists;
    FakeFileDialogs m_fileDialogs;
    FakeShell m_shell;
    RecordingTextView m_textView;
    ReportCommands m_commands{m_settings,     m_lists,       m_host.busy, m_host.prompts,
                              m_host.dialogs, m_fileDialogs, m_shell,     m_textView};
    std::vector<int> m_busyInDialog;
    std::vector<int> m_busyInBoxes;
};

// Seven days before 5 March 2024 is 27 February, as that February has 29 days.
TEST_F(ReportCommandsTest, DialogOpensOnTheLastSevenDaysTheDictionariesAndTheProtocolPath)
{
    struct Case
    {
        const char* title;
        std::function<bool()> command;
    };
    const Case cases[] = {
        {"Статистический отчет", [this] { return m_commands.runReport(ReportKind::Statistics); }},
        {"Итоговый отчет", [this] { return m_commands.runReport(ReportKind::Summary); }},
        {"Протокол работы", [this] { return m_commands.runProtocolExport(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Emptied for each case, so that the size check and element 0 below concern this command's
        // dialog alone.
        m_host.dialogs.reportsShown.clear();
        m_host.dialogs.reportSteps.push_back([this](ReportDialogData&) {
            m_busyInDialog.push_back(m_host.busy);
            return false;
        });
        // Cancelled: success, and nothing read or asked.
        EXPECT_TRUE(c.command());
        ASSERT_EQ(m_host.dialogs.reportsShown.size(), 1u);
        const ReportDialogData& shown = m_host.dialogs.reportsShown[0];
        EXPECT_EQ(shown.title, c.title);
        EXPECT_EQ(shown.choice.periodFrom, localTime(2024, 2, 27, 14, 7));
        EXPECT_EQ(shown.choice.periodTo, examplePresent());
        EXPECT_EQ(shown.choice.projectFilter, "");
        EXPECT_EQ(shown.choice.taskFilter, "");
        EXPECT_EQ(shown.choice.protocolPath, m_protocolPath);
        EXPECT_EQ(shown.projects, m_lists.projects());
        EXPECT_EQ(shown.tasks, m_lists.tasks());
    }
    // Three samples of 1, one for each command; with braces this would be the two values 3 and 1.
    EXPECT_EQ(m_busyInDialog, std::vector<int>(3, 1));
    EXPECT_EQ(m_host.busy, 0);
    EXPECT_TRUE(m_fileDialogs.requests.empty());
    EXPECT_TRUE(m_host.prompts.shown.empty());
    EXPECT_TRUE(m_textView.shown.empty());
}

// Across a change to summer time the start keeps its time of day.
TEST_F(ReportCommandsTest, WeekBeforeKeepsTheTimeOfDay)
{
    // With the clock put forward an hour in between, subtracting 7 * 86400 seconds would give
    // 23:30 on 25 March. Half past midnight makes such a slip change the date as well as the hour.
    m_clock.set(localTime(2024, 4, 2, 0, 30));
    m_host.dialogs.reportSteps.push_back([](ReportDialogData&) { return false; });
    m_commands.runReport(ReportKind::Statistics);
    ASSERT_EQ(m_host.dialogs.reportsShown.size(), 1u);
    EXPECT_EQ(m_host.dialogs.reportsShown[0].choice.periodFrom, localTime(2024, 3, 26, 0, 30));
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
        {"statistics, every project", [this] { return m_commands.runReport(ReportKind::Statistics); }, "",
         exampleStatistics()},
        {"summary, every project", [this] { return m_commands.runReport(ReportKind::Summary); }, "",
         exampleSummary()},
        {"export of one project", [this] { return m_commands.runProtocolExport(); }, "Alpha",
         exampleExportAlpha()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_busyInBoxes.clear();
        m_host.prompts.answer(PromptAnswer::No);
        confirmWith(c.project, "");
        EXPECT_TRUE(c.command());
        // The cases share one output path, so a match also shows that the previous case's file was
        // replaced.
        EXPECT_EQ(readBytes(m_outPath), c.content);
        // Only the dialog counted as busy: the question after it did not.
        EXPECT_EQ(m_busyInBoxes, std::vector<int>{0});
    }
    // Not cleared in the loop: one request for an output file from each of the three commands.
    EXPECT_EQ(m_fileDialogs.requests.size(), 3u);
    EXPECT_EQ(m_host.busy, 0);
}

TEST_F(ReportCommandsTest, EmptyPathCannotBeOpened)
{
    // Confirms the dialog with its path emptied. The message then ends right after its space, and
    // the command fails before asking where to save.
    m_host.dialogs.reportSteps.push_back([](ReportDialogData& data) {
        data.choice.protocolPath.clear();
        return true;
    });
    EXPECT_FALSE(m_commands.runReport(ReportKind::Summary));
    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось открыть файл ");
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(m_fileDialogs.requests.empty());
}

TEST_F(ReportCommandsTest, RefusedLinesAreShownAndTheReportIsStillMade)
{
    // Status 4 is not accepted, so this appended line is refused while the lines before it still
    // count. That is why the report below equals the example without it.
    writeBytes(m_protocolPath, exampleProtocol() + "4;202403041300;a;b;c;\r\n");
    m_host.prompts.answer(PromptAnswer::No);
    confirmWith("", "");
    EXPECT_TRUE(m_commands.runReport(ReportKind::Summary));
    ASSERT_EQ(m_textView.shown.size(), 1u);
    EXPECT_EQ(m_textView.shown[0].first, "Ошибка при чтении протокола");
    EXPECT_EQ(m_textView.shown[0].second,
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n"
              "неверный формат строки: неверное значение статуса: [4] [4;202403041300;a;b;c;]\r\n");
    EXPECT_EQ(readBytes(m_outPath), exampleSummary());
    // The protocol is only read.
    EXPECT_EQ(readBytes(m_protocolPath), exampleProtocol() + "4;202403041300;a;b;c;\r\n");
}

} // namespace

namespace {

TEST_F(ReportCommandsTest, ChartCountsTheChosenPeriodAsTheSummaryDoes)
{
    confirmWith("Alpha", "");
    ChartData chart;
    ASSERT_TRUE(m_commands.runChart(chart));
    EXPECT_EQ(m_host.dialogs.reportsShown.back().title, "Диаграмма");
    EXPECT_EQ(m_busyInDialog, std::vector<int>{1});
    EXPECT_EQ(chart.projects, std::vector<std::string>{"Alpha"});
    // The two days add up to the project total: 182 + 16 = 198 minutes.
    EXPECT_EQ(chart.projectTotals, std::vector<std::int64_t>{198}); // the summary's 3:18
    ASSERT_EQ(chart.days.size(), 2u);
    EXPECT_EQ(chart.days[0].total, 182);
    EXPECT_EQ(chart.days[1].total, 16);
    EXPECT_TRUE(m_fileDialogs.requests.empty());

    // Cancelled, unreadable, too long: nothing to show, and the reason said where there is one.
    m_host.dialogs.reportSteps.push_back([](ReportDialogData&) { return false; });
    EXPECT_FALSE(m_commands.runChart(chart));
    // Nothing was written under this name, so opening it fails. The path is put back afterwards,
    // leaving the length of the period as the only reason for the third failure.
    m_settings.protocolPath = m_dir.file("missing.zlg");
    confirmWith("", "");
    EXPECT_FALSE(m_commands.runChart(chart));
    m_settings.protocolPath = m_protocolPath;
    m_host.dialogs.reportSteps.push_back([](ReportDialogData& data) {
        // The end stays at 5 March 2024, so the period spans 430 days: 365 of 2023 and 65 of 2024.
        data.choice.periodFrom = localTime(2023, 1, 1, 12, 0);
        return true;
    });
    EXPECT_FALSE(m_commands.runChart(chart));
    // Two messages for three failures, because cancelling the dialog is not reported.
    ASSERT_EQ(m_host.prompts.shown.size(), 2u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось открыть файл " + m_dir.file("missing.zlg"));
    EXPECT_EQ(m_host.prompts.shown[1].text, "Диаграмма охватывает не больше 366 дней");
}

} // namespace

} // namespace zelta
