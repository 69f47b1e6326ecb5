#include "reports/ReportWriter.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

class ReportWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock.Set(ExamplePresent());
        SetAppClock(&clock);
        WriteBytes(protoPath, ExampleProtocol());
        choice.protocolPath = protoPath;
    }
    void TearDown() override { SetAppClock(nullptr); }

    CTempDir dir;
    std::string protoPath = dir.File("proto.zlg");
    std::string outPath = dir.File("out.csv");
    CReportChoice choice = ExampleChoice();
    CFakeClock clock;
    CFakeFileDialogs fileDialogs;
    CScriptedPrompter prompter;
    CFakeShell shell;
    CRecordingTextView textView;
    CReportWriter writer{fileDialogs, prompter, shell, textView};
};

TEST_F(ReportWriterTest, WritesTheChosenFileAndOffersToOpenIt)
{
    struct Case
    {
        ReportKind kind;
        const char* initialName;
        std::string content;
    };
    const Case cases[] = {{ReportKind::Statistics, "Статистический.csv", ExampleStatistics()},
                          {ReportKind::Summary, "Итоговый.csv", ExampleSummary()},
                          {ReportKind::Export, "Протокол.csv", ExampleExport()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialName);
        // A longer file already there is replaced as a whole.
        WriteBytes(outPath, std::string(5000, 'x'));
        fileDialogs = CFakeFileDialogs();
        fileDialogs.answer = outPath;
        prompter = CScriptedPrompter();
        prompter.Answer(PromptAnswer::Yes);
        shell.opened.clear();

        EXPECT_TRUE(writer.Run(c.kind, choice));

        ASSERT_EQ(fileDialogs.requests.size(), 1u);
        const CFileDialogs::Request& request = fileDialogs.requests[0];
        EXPECT_EQ(request.initialPath, c.initialName);
        EXPECT_EQ(request.filter, "Файлы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*||");
        EXPECT_EQ(request.defaultExtension, "csv");
        EXPECT_TRUE(request.confirmOverwrite);
        EXPECT_EQ(ReadBytes(outPath), c.content);
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "Открыть созданный файл?");
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
        EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(shell.opened, std::vector<std::string>{outPath});
        EXPECT_TRUE(textView.shown.empty());
    }
}

TEST_F(ReportWriterTest, NoMeansTheFileIsNotOpened)
{
    fileDialogs.answer = outPath;
    prompter.Answer(PromptAnswer::No);
    EXPECT_TRUE(writer.Run(ReportKind::Summary, choice));
    EXPECT_EQ(ReadBytes(outPath), ExampleSummary());
    EXPECT_TRUE(shell.opened.empty());
}

TEST_F(ReportWriterTest, CancelledSaveDialogWritesNothingAndSucceeds)
{
    EXPECT_TRUE(writer.Run(ReportKind::Export, choice));
    EXPECT_EQ(fileDialogs.requests.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(outPath));
}

TEST_F(ReportWriterTest, FileThatCannotBeWrittenIsReportedAndLeavesWhatWasThere)
{
    fileDialogs.answer = dir.File("missing/out.csv");
    EXPECT_FALSE(writer.Run(ReportKind::Statistics, choice));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Не удалось записать файл");
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(shell.opened.empty());

    // A folder in the way of the file.
    std::filesystem::create_directory(outPath);
    fileDialogs.answer = outPath;
    prompter = CScriptedPrompter();
    EXPECT_FALSE(writer.Run(ReportKind::Statistics, choice));
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Не удалось записать файл");
    EXPECT_TRUE(std::filesystem::is_directory(outPath));
}

TEST_F(ReportWriterTest, UnreadableProtocolStopsBeforeTheSaveDialog)
{
    const std::string paths[] = {dir.File("missing.zlg"), ""};
    for (const std::string& path : paths) {
        prompter = CScriptedPrompter();
        choice.protocolPath = path;
        EXPECT_FALSE(writer.Run(ReportKind::Statistics, choice));
        ASSERT_EQ(prompter.shown.size(), 1u);
        EXPECT_EQ(prompter.shown[0].text, "Не удалось открыть файл " + path);
        EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
        EXPECT_TRUE(fileDialogs.requests.empty());
    }
}

TEST_F(ReportWriterTest, RefusedLinesAreShownAndTheRestIsReported)
{
    WriteBytes(protoPath, "4;202403030800;user1;X;Y;\r\n" + ExampleProtocol());
    fileDialogs.answer = outPath;
    EXPECT_TRUE(writer.Run(ReportKind::Statistics, choice));
    ASSERT_EQ(textView.shown.size(), 1u);
    EXPECT_EQ(textView.shown[0].first, "Ошибка при чтении протокола");
    EXPECT_EQ(textView.shown[0].second,
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n"
              "неверный формат строки: неверное значение статуса: [4] [4;202403030800;user1;X;Y;]\r\n");
    EXPECT_EQ(ReadBytes(outPath), ExampleStatistics());
}

TEST_F(ReportWriterTest, RecordsArePutInOrderAndStatusMarksDropped)
{
    // The same day as the example, written out of order and with status marks in between.
    WriteBytes(protoPath, Crlf({"1;202403041019;user1;Alpha;Design;", "1;202403030900;user1;Alpha;Design;",
                                "3;202403030915;user1;Alpha;Design;", "1;202403031030;user1;Alpha;Code;",
                                "2;202403031200;user1;;;", "3;202403041030;user1;Alpha;Design;",
                                "1;202403040915;user1;Beta;Code;", "2;202403041034;user1;;;"}));
    fileDialogs.answer = outPath;
    EXPECT_TRUE(writer.Run(ReportKind::Summary, choice));
    EXPECT_EQ(ReadBytes(outPath), ExampleSummary());
}

TEST(ReportChoiceTest, DialogTitles)
{
    EXPECT_EQ(DialogTitle(ReportKind::Statistics), "Статистический отчет");
    EXPECT_EQ(DialogTitle(ReportKind::Summary), "Итоговый отчет");
    EXPECT_EQ(DialogTitle(ReportKind::Export), "Протокол работы");
}

} // namespace
