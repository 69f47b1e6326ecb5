/*
 * Runs ReportWriter from a protocol file on disk to the finished report, with the dialogs, prompts
 * and shell replaced by recorders. The order under test is: read the protocol, show refused lines,
 * ask for a file name, write, then offer to open the result. A failure to read or write ends the
 * run with one error prompt and false, while cancelling the save dialog counts as success. Content
 * is compared byte for byte with the worked example. The clock and the workbook maker are global
 * settings, so whatever a test installs must be removed again.
 */
#include "reports/ReportWriter.h"
#include "reports/TableSink.h"
#include "reports/WorkbookMaker.h"
#include "tests/reports/ReportFixture.h"
#include "tests/support/FakeClock.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

class ReportWriterTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_clock.set(examplePresent());
        // The report's date line comes from this clock. The global setting points into the
        // fixture, which is why TearDown resets it before m_clock is destroyed.
        setAppClock(&m_clock);
        writeBytes(m_protocolPath, exampleProtocol());
        m_choice.protocolPath = m_protocolPath;
    }
    void TearDown() override { setAppClock(nullptr); }

    // Must stay the first member: the two paths below are initialised from it, and members are
    // built in order of declaration.
    TempDir m_dir;
    std::string m_protocolPath = m_dir.file("proto.zlg");
    std::string m_outPath = m_dir.file("out.csv");
    ReportChoice m_choice = exampleChoice();
    FakeClock m_clock;
    FakeFileDialogs m_fileDialogs;
    ScriptedPrompter m_prompter;
    FakeShell m_shell;
    RecordingTextView m_textView;
    // Declared after everything it is given. Tests reset a recorder by assigning a new value to
    // the same object, so the writer goes on working with the one it was built with.
    ReportWriter m_writer{m_fileDialogs, m_prompter, m_shell, m_textView};
};

TEST_F(ReportWriterTest, WritesTheChosenFileAndOffersToOpenIt)
{
    struct Case
    {
        ReportKind kind;
        const char* initialName;
        std::string content;
    };
    const Case cases[] = {{ReportKind::Statistics, "Статистический.csv", exampleStatistics()},
                          {ReportKind::Summary, "Итоговый.csv", exampleSummary()},
                          {ReportKind::Export, "Протокол.csv", exampleExport()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.initialName);
        // A longer file already there is replaced as a whole.
        writeBytes(m_outPath, std::string(5000, 'x'));
        // The recorders are reset for each kind so that the counts of one request and one prompt
        // below hold per case. m_textView is not reset, since no case may put anything in it.
        m_fileDialogs = FakeFileDialogs();
        m_fileDialogs.answer = m_outPath;
        m_prompter = ScriptedPrompter();
        m_prompter.answer(PromptAnswer::Yes);
        m_shell.opened.clear();

        EXPECT_TRUE(m_writer.run(c.kind, m_choice));

        ASSERT_EQ(m_fileDialogs.requests.size(), 1u);
        const FileDialogs::Request& request = m_fileDialogs.requests[0];
        // The suggested name has no folder and depends on the kind of report.
        EXPECT_EQ(request.initialPath, c.initialName);
        EXPECT_EQ(request.filter, "Файлы CSV (*.csv)|*.csv|Все файлы (*.*)|*.*||");
        EXPECT_EQ(request.defaultExtension, "csv");
        EXPECT_TRUE(request.confirmOverwrite);
        EXPECT_EQ(readBytes(m_outPath), c.content);
        ASSERT_EQ(m_prompter.shown.size(), 1u);
        EXPECT_EQ(m_prompter.shown[0].text, "Открыть созданный файл?");
        EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Question);
        EXPECT_EQ(m_prompter.shown[0].buttons, PromptButtons::YesNo);
        EXPECT_EQ(m_shell.opened, std::vector<std::string>{m_outPath});
        EXPECT_TRUE(m_textView.shown.empty());
    }
}

TEST_F(ReportWriterTest, NoMeansTheFileIsNotOpened)
{
    m_fileDialogs.answer = m_outPath;
    m_prompter.answer(PromptAnswer::No);
    // Declining to open the file is not a failure: the report has been written, so run() still
    // returns true.
    EXPECT_TRUE(m_writer.run(ReportKind::Summary, m_choice));
    EXPECT_EQ(readBytes(m_outPath), exampleSummary());
    EXPECT_TRUE(m_shell.opened.empty());
}

TEST_F(ReportWriterTest, CancelledSaveDialogWritesNothingAndSucceeds)
{
    // m_fileDialogs.answer is left unset, which means the user cancels. The single request below
    // proves that the run got as far as the dialog.
    EXPECT_TRUE(m_writer.run(ReportKind::Export, m_choice));
    EXPECT_EQ(m_fileDialogs.requests.size(), 1u);
    EXPECT_TRUE(m_prompter.shown.empty());
    EXPECT_FALSE(std::filesystem::exists(m_outPath));
}

TEST_F(ReportWriterTest, FileThatCannotBeWrittenIsReportedAndLeavesWhatWasThere)
{
    // The folder "missing" is never created, so opening the file for writing fails after the
    // dialog has already returned a name.
    m_fileDialogs.answer = m_dir.file("missing/out.csv");
    EXPECT_FALSE(m_writer.run(ReportKind::Statistics, m_choice));
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Не удалось записать файл");
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(m_shell.opened.empty());

    // A folder in the way of the file.
    std::filesystem::create_directory(m_outPath);
    m_fileDialogs.answer = m_outPath;
    // A new prompter drops the first failure, so the size check below counts this run alone.
    m_prompter = ScriptedPrompter();
    EXPECT_FALSE(m_writer.run(ReportKind::Statistics, m_choice));
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Не удалось записать файл");
    EXPECT_TRUE(std::filesystem::is_directory(m_outPath));
}

TEST_F(ReportWriterTest, UnreadableProtocolStopsBeforeTheSaveDialog)
{
    const std::string paths[] = {m_dir.file("missing.zlg"), ""};
    for (const std::string& path : paths) {
        m_prompter = ScriptedPrompter();
        m_choice.protocolPath = path;
        EXPECT_FALSE(m_writer.run(ReportKind::Statistics, m_choice));
        ASSERT_EQ(m_prompter.shown.size(), 1u);
        EXPECT_EQ(m_prompter.shown[0].text, "Не удалось открыть файл " + path);
        EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Error);
        // The requests are not cleared between rounds, so this shows that no round reached the
        // save dialog: the user is not asked for a name when there is nothing to report.
        EXPECT_TRUE(m_fileDialogs.requests.empty());
    }
}

TEST_F(ReportWriterTest, RefusedLinesAreShownAndTheRestIsReported)
{
    // The refused line comes first and is dated within the period, so reading has to go on after
    // an error, and X and Y would appear in the report if the line were taken.
    writeBytes(m_protocolPath, "4;202403030800;user1;X;Y;\r\n" + exampleProtocol());
    m_fileDialogs.answer = m_outPath;
    EXPECT_TRUE(m_writer.run(ReportKind::Statistics, m_choice));
    ASSERT_EQ(m_textView.shown.size(), 1u);
    EXPECT_EQ(m_textView.shown[0].first, "Ошибка при чтении протокола");
    // One sentence of introduction, then a line for the refused record with the reason, the
    // offending value and the whole line in brackets.
    EXPECT_EQ(m_textView.shown[0].second,
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n"
              "неверный формат строки: неверное значение статуса: [4] [4;202403030800;user1;X;Y;]\r\n");
    EXPECT_EQ(readBytes(m_outPath), exampleStatistics());
}

// Reading in file order would give wrong intervals, as the first line is from 4 March. A kept
// status mark would split one: 09:00 to 09:15 and 09:15 to 10:30 count 16 + 76 = 92 minutes
// instead of 91, because each part includes its last minute, and Alpha would no longer be "3:18".
TEST_F(ReportWriterTest, RecordsArePutInOrderAndStatusMarksDropped)
{
    // The same day as the example, written out of order and with status marks in between.
    writeBytes(m_protocolPath,
               crlf({"1;202403041019;user1;Alpha;Design;", "1;202403030900;user1;Alpha;Design;",
                     "3;202403030915;user1;Alpha;Design;", "1;202403031030;user1;Alpha;Code;",
                     "2;202403031200;user1;;;", "3;202403041030;user1;Alpha;Design;",
                     "1;202403040915;user1;Beta;Code;", "2;202403041034;user1;;;"}));
    m_fileDialogs.answer = m_outPath;
    EXPECT_TRUE(m_writer.run(ReportKind::Summary, m_choice));
    EXPECT_EQ(readBytes(m_outPath), exampleSummary());
}

// Each row of the table as its cells' texts: minutes as a number, dates as D.M.Y.
class RecordingMaker : public WorkbookMaker, public TableSink
{
public:
    // The maker is its own sink: it hands itself to produce, which calls the cell methods below,
    // and no file is created. failure is filled in on success too, so the caller has to go by the
    // returned bool.
    bool write(const std::string& path, const std::function<bool(TableSink&)>& produce,
               std::string& failure) override
    {
        paths.push_back(path);
        failure = "Не удалось записать файл " + path + ": нет места";
        // produce stands on the left of && so that the rows are recorded even when fails is set.
        return produce(*this) && !fails;
    }
    void text(std::string_view text) override { m_row.emplace_back(text); }
    void date(const std::tm& parts) override
    {
        // std::tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 124 give "3" and
        // "2024".
        m_row.push_back(std::to_string(parts.tm_mday) + "." + std::to_string(parts.tm_mon + 1) + "." +
                        std::to_string(parts.tm_year + 1900));
    }
    void timeOfDay(const std::tm& parts) override { m_row.push_back(std::to_string(parts.tm_hour)); }
    // The time is dropped, so a moment and a plain date look the same in the recorded rows.
    void moment(const std::tm& parts) override { date(parts); }
    // The "m" tells a duration passed as a number from one already formatted as text.
    void minutes(std::int64_t minutes) override { m_row.push_back(std::to_string(minutes) + "m"); }
    void empty() override { m_row.emplace_back(); }
    bool endRow(Row) override
    {
        rows.push_back(m_row);
        // Without this the next row would begin with the cells of this one. Returning true
        // afterwards reports the row as accepted.
        m_row.clear();
        return true;
    }

    std::vector<std::string> paths;
    std::vector<std::vector<std::string>> rows;
    bool fails = false;

private:
    std::vector<std::string> m_row;
};

TEST_F(ReportWriterTest, WorkbookChosenByTheNameWhenTheBuildHasAMaker)
{
    RecordingMaker maker;
    // Registering a maker is what adds the Excel entry to the filter checked below; without one
    // the filter offers CSV and all files.
    setWorkbookMaker(&maker);
    // Upper case on purpose: the extension has to be recognised whatever its case.
    const std::string workbook = m_dir.file("out.XLSX");
    m_fileDialogs.answer = workbook;
    m_prompter.answer(PromptAnswer::No);
    EXPECT_TRUE(m_writer.run(ReportKind::Summary, m_choice));
    ASSERT_EQ(m_fileDialogs.requests.size(), 1u);
    EXPECT_EQ(m_fileDialogs.requests[0].filter,
              "Файлы CSV (*.csv)|*.csv|Книга Excel (*.xlsx)|*.xlsx|Все файлы (*.*)|*.*||");
    EXPECT_EQ(maker.paths, std::vector<std::string>{workbook});
    ASSERT_FALSE(maker.rows.empty());
    EXPECT_EQ(maker.rows.front(), std::vector<std::string>{"5.3.2024"});
    // The same total as "4:23" in the CSV, here passed as the number 263.
    EXPECT_EQ(maker.rows.back(), (std::vector<std::string>{"Итого (2)", "263m"}));
    EXPECT_EQ(m_prompter.shown.back().text, "Открыть созданный файл?");

    // A failure is the maker's sentence, and no question follows.
    maker.fails = true;
    // A new prompter without a queued answer; the single prompt expected below is the error, so
    // the question about opening the file must not appear.
    m_prompter = ScriptedPrompter();
    EXPECT_FALSE(m_writer.run(ReportKind::Export, m_choice));
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Не удалось записать файл " + workbook + ": нет места");
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Error);
    // The maker is a local object, so the global pointer to it must be cleared before the test
    // returns.
    setWorkbookMaker(nullptr);
}

TEST(ReportChoiceTest, DialogTitles)
{
    EXPECT_EQ(dialogTitle(ReportKind::Statistics), "Статистический отчет");
    EXPECT_EQ(dialogTitle(ReportKind::Summary), "Итоговый отчет");
    // The dialog's title for an export is longer than the heading in the exported file, which is
    // just "Протокол"; the other two kinds use the same words in both places.
    EXPECT_EQ(dialogTitle(ReportKind::Export), "Протокол работы");
}

} // namespace

} // namespace zelta
