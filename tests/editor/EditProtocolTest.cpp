/*
 * Tests editProtocol, which reads a protocol, hands its records to the editor dialog and, once the
 * user confirms, rewrites the file. The dialog is scripted: a step in editorSteps does the user's
 * work and returns true for OK or false for Cancel. As the step runs while the editor counts as
 * open, tests also use it to change the file behind the editor's back. A TrackingSession on the
 * same path plays the running program that goes on appending, a fake clock fixes the stamps, and
 * the host records what the user was shown.
 */
#include "editor/EditProtocol.h"
#include "editor/EditorHost.h"
#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"
#include "protocol/TrackingSession.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/LocalTime.h"
#include "tests/support/RecordingTextView.h"
#include "tests/support/ScriptedDialogRunner.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace zelta {

namespace {

// The editor's host knows two projects and two tasks; it is the session's host as well.
class FakeEditorHost : public FakeSessionHost, public EditorHost
{
public:
    Prompter& prompter() override { return prompts; }
    EditorDialogRunner& editorDialogs() override { return dialogs; }
    TextMessageView& textMessages() override { return textView; }
    const std::vector<std::string>& projectDictionary() const override { return projects; }
    const std::vector<std::string>& taskDictionary() const override { return tasks; }

    ScriptedDialogRunner dialogs;
    RecordingTextView textView;
    std::vector<std::string> projects = {"Alpha", "Beta"};
    std::vector<std::string> tasks = {"Code", "Design"};
};

// The second record is a status mark. The editor does not offer it and a rewrite does not keep it,
// so three of the four records reach the dialog.
const std::string protocol = "1;202403040900;user1;Alpha;Design;\r\n"
                             "3;202403040930;user1;Alpha;Design;\r\n"
                             "1;202403041000;user1;Beta;Code;\r\n"
                             "2;202403041200;user1;;;\r\n";

class EditProtocolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The day after the records, so a mark written by the rewrite is easily told apart by its
        // stamp, 202403051407.
        m_clock.set(localTime(2024, 3, 5, 14, 7));
        setAppClock(&m_clock);
        m_session.setProtocolPath(m_path);
        m_session.setUserName("user1");
        writeBytes(m_path, protocol);
    }
    // The clock is set for the whole program, so it has to be taken away before m_clock is
    // destroyed.
    void TearDown() override { setAppClock(nullptr); }

    // The order of these members matters: m_path is made from m_dir and m_session from m_host, and
    // members are initialised in the order of their declaration.
    TempDir m_dir;
    std::string m_path = m_dir.file("proto.zlg");
    FakeClock m_clock;
    FakeEditorHost m_host;
    TrackingSession m_session{m_host};
    // Not empty at the start, so a test that expects an empty text also shows that editProtocol
    // cleared the old one.
    std::string m_errors = "left from before";
};

TEST_F(EditProtocolTest, OkRewritesTheEditedRecordsWithAFreshStatusMark)
{
    m_host.dialogs.editorSteps.push_back([](ProtocolEditorData& data) {
        // Removes the change of 09:00, the first record offered.
        data.records.erase(data.records.begin());
        return true;
    });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    EXPECT_EQ(m_errors, "");

    ASSERT_EQ(m_host.dialogs.editorsShown.size(), 1u);
    const ProtocolEditorData& shown = m_host.dialogs.editorsShown[0];
    EXPECT_EQ(shown.user, "user1");
    EXPECT_EQ(shown.projects, m_host.projects);
    EXPECT_EQ(shown.tasks, m_host.tasks);
    // Three, although the step erased one: the runner noted the data as the dialog received it.
    ASSERT_EQ(shown.records.size(), 3u); // the status mark is not offered
    EXPECT_EQ(shown.records[1].toLine(LineEnd::None), "1;202403041000;user1;Beta;Code;");
    // The mark of 09:30 is gone, and a new one with the current time and no user or names closes
    // the file.
    EXPECT_EQ(readBytes(m_path), "1;202403041000;user1;Beta;Code;\r\n"
                                 "2;202403041200;user1;;;\r\n"
                                 "3;202403051407;;;;\r\n");
    EXPECT_TRUE(m_host.prompts.shown.empty());
    // The busy state was ended as often as it was begun.
    EXPECT_EQ(m_host.busy, 0);
}

// No status mark is written when there are no records, so an empty protocol does not gain a line
// by being confirmed.
TEST_F(EditProtocolTest, EmptyFileConfirmedStaysEmpty)
{
    writeBytes(m_path, "");
    m_host.dialogs.editorSteps.push_back([](ProtocolEditorData& data) { return data.records.empty(); });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    EXPECT_EQ(readBytes(m_path), "");
}

TEST_F(EditProtocolTest, CancelWritesNothingAndKeepsTheReadingErrors)
{
    const std::string withBadLine = protocol + "4;202403041300;a;b;c;\r\n";
    writeBytes(m_path, withBadLine);
    m_host.dialogs.editorSteps.push_back([](ProtocolEditorData& data) {
        data.records.clear();
        return false;
    });
    // Cancel is not a failure: the call returns true, and the records cleared in the dialog do not
    // reach the file.
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));

    EXPECT_EQ(readBytes(m_path), withBadLine);
    const std::string description =
        "неверный формат строки: неверное значение статуса: [4] [4;202403041300;a;b;c;]\r\n";
    // The bad line is still in the file after Cancel, so the caller gets its description. The user
    // sees the same text in a window, below a sentence of introduction.
    EXPECT_EQ(m_errors, description);
    ASSERT_EQ(m_host.textView.shown.size(), 1u);
    EXPECT_EQ(m_host.textView.shown[0].first, "Ошибка при чтении протокола");
    EXPECT_EQ(m_host.textView.shown[0].second,
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                  description);
    ASSERT_EQ(m_host.dialogs.editorsShown.size(), 1u);
    EXPECT_EQ(m_host.dialogs.editorsShown[0].records.size(), 3u);
}

TEST_F(EditProtocolTest, ConfirmedEditKeepsRefusedLinesBesideTheProtocol)
{
    writeBytes(m_path, protocol + "4;202403041300;a;b;c;\r\n");
    m_host.dialogs.editorSteps.push_back([](ProtocolEditorData&) { return true; });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    // With OK the refused line leaves the protocol for the side file, so there is no reading error
    // left to report, unlike after Cancel.
    EXPECT_EQ(m_errors, "");
    EXPECT_EQ(readBytes(ProtocolReader::rejectedPath(m_path)), "4;202403041300;a;b;c;\r\n");
    EXPECT_EQ(readBytes(m_path).find("4;"), std::string::npos);
}

// Lines another writer appended while the editor was open, and that cannot be read, are kept
// beside the protocol, and the caller's list of errors says so.
TEST_F(EditProtocolTest, UnreadableLinesAppendedMeanwhileAreKeptAndReported)
{
    m_host.dialogs.editorSteps.push_back([this](ProtocolEditorData&) {
        // The new content begins with the bytes that the editor read, so it counts as appended to
        // and not as replaced, and no question is asked. One of the two added lines is good and
        // has to end up in the protocol.
        writeBytes(m_path, protocol + "4;202403041300;a;b;c;\r\n1;202403051300;user1;Beta;Code;\r\n");
        return true;
    });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    const std::string rejected = ProtocolReader::rejectedPath(m_path);
    EXPECT_EQ(m_errors,
              "Строки, дописанные в протокол во время редактирования, не прочитаны и сохранены в файле " +
                  rejected +
                  ":\r\nневерный формат строки: неверное значение статуса: [4] [4;202403041300;a;b;c;]\r\n");
    EXPECT_EQ(readBytes(rejected), "4;202403041300;a;b;c;\r\n");
    EXPECT_NE(readBytes(m_path).find("1;202403051300;user1;Beta;Code;"), std::string::npos);
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(EditProtocolTest, UnreadableFileOpensNoEditor)
{
    const std::string missing = m_dir.file("missing.zlg");
    // False, because no editor could be opened. The user hears of it through a prompt, and the
    // caller's errors are cleared all the same.
    EXPECT_FALSE(editProtocol(m_host, m_session.userName(), missing, m_errors));
    EXPECT_EQ(m_errors, "");
    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось открыть файл " + missing);
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(m_host.dialogs.editorsShown.empty());
}

// The status timer and the tray menu keep writing while the editor is open; the rewrite keeps
// those records.
TEST_F(EditProtocolTest, RecordsAppendedWhileTheEditorIsOpenAreKept)
{
    m_host.dialogs.editorSteps.push_back([this](ProtocolEditorData& data) {
        // One minute on, so the session's records carry 14:08 and not the 14:07 at which the
        // editor was opened.
        m_clock.advance(60);
        EXPECT_TRUE(m_session.writeStatus());
        EXPECT_TRUE(m_session.setCurrent("Beta", "Code"));
        data.records.erase(data.records.begin());
        return true;
    });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    // The edited records come first and the two appended ones after them. The session's own mark
    // is kept, and the rewrite adds no further one at the end.
    EXPECT_EQ(readBytes(m_path), "1;202403041000;user1;Beta;Code;\r\n"
                                 "2;202403041200;user1;;;\r\n"
                                 "3;202403051408;user1;;;\r\n"
                                 "1;202403051408;user1;Beta;Code;\r\n");
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(EditProtocolTest, AppendedRecordsSortIntoPlace)
{
    m_host.dialogs.editorSteps.push_back([this](ProtocolEditorData& data) {
        // A later edit than the appended record: the appended one goes before it.
        data.records.emplace_back(localTime(2024, 3, 5, 14, 7), "user1", "Alpha", "Code", RecordKind::Change);
        // The session stamps its record 13:07. The clock is then put back to 14:07, so that the
        // rewrite runs at the usual time.
        m_clock.advance(-3600);
        EXPECT_TRUE(m_session.setCurrent("Beta", "Design"));
        m_clock.advance(3600);
        return true;
    });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    // Records are merged by time: the one of 13:07, written by the session, stands before the one
    // of 14:07, which was added in the editor.
    EXPECT_EQ(readBytes(m_path), "1;202403040900;user1;Alpha;Design;\r\n"
                                 "1;202403041000;user1;Beta;Code;\r\n"
                                 "2;202403041200;user1;;;\r\n"
                                 "1;202403051307;user1;Beta;Design;\r\n"
                                 "1;202403051407;user1;Alpha;Code;\r\n");
}

TEST_F(EditProtocolTest, FileChangedOtherwiseIsReplacedOnlyWhenTheUserSaysSo)
{
    // Does not begin with the protocol that was read, so it cannot be taken for an append.
    const std::string other = "1;202403050800;user1;Other;Work;\r\n";
    struct Case
    {
        PromptAnswer answer;
        bool result;
        std::string file;
    };
    // No leaves the other program's file and returns false. Yes writes the edited records and a
    // fresh mark, and the record of 08:00 is lost.
    const Case cases[] = {
        {PromptAnswer::No, false, other},
        {PromptAnswer::Yes, true,
         "1;202403041000;user1;Beta;Code;\r\n2;202403041200;user1;;;\r\n3;202403051407;;;;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        writeBytes(m_path, protocol);
        // A new prompter for each answer, so that the count of prompts below starts from zero.
        m_host.prompts = ScriptedPrompter();
        m_host.prompts.answer(c.answer);
        m_host.dialogs.editorSteps.push_back([&](ProtocolEditorData& data) {
            // The file is replaced while the editor is open, which is what leads to the question.
            writeBytes(m_path, other);
            data.records.erase(data.records.begin());
            return true;
        });
        EXPECT_EQ(editProtocol(m_host, m_session.userName(), m_path, m_errors), c.result);
        EXPECT_EQ(readBytes(m_path), c.file);
        ASSERT_EQ(m_host.prompts.shown.size(), 1u);
        EXPECT_EQ(m_host.prompts.shown[0].text,
                  "Файл протокола " + m_path +
                      " был изменен другой программой, пока был открыт редактор.\r\n"
                      "Заменить его содержимое отредактированным протоколом?\r\n"
                      "Да: изменения, внесенные другой программой, будут потеряны.\r\n"
                      "Нет: файл останется как есть, изменения, сделанные в редакторе, не будут сохранены.");
        EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Question);
        EXPECT_EQ(m_host.prompts.shown[0].buttons, PromptButtons::YesNoDefaultNo);
    }
}

TEST_F(EditProtocolTest, RecordsWrittenWhileTheQuestionIsOpenAreKept)
{
    m_host.dialogs.editorSteps.push_back([this](ProtocolEditorData&) {
        // Replaces the protocol, so that the rewrite has to ask first.
        writeBytes(m_path, "1;202403050800;user1;Other;Work;\r\n");
        return true;
    });
    m_host.prompts.answer(PromptAnswer::Yes);
    // The session appends its mark of 14:08 to the replaced file while the question waits for its
    // answer.
    m_host.prompts.whileShown([this] {
        m_clock.advance(60);
        m_session.writeStatus();
    });
    EXPECT_TRUE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    // Yes gives up what stood in the file when the question was asked, the record of 08:00, but
    // not what came after. The file therefore has to be looked at again once the answer is there.
    EXPECT_EQ(readBytes(m_path), "1;202403040900;user1;Alpha;Design;\r\n"
                                 "1;202403041000;user1;Beta;Code;\r\n"
                                 "2;202403041200;user1;;;\r\n"
                                 "3;202403051408;user1;;;\r\n");
}

TEST_F(EditProtocolTest, FailedRewriteSaysTheChangesWereNotSaved)
{
    // Declared outside the step, because the lock must last until editProtocol has returned.
    int holder = -1;
    m_host.dialogs.editorSteps.push_back([&](ProtocolEditorData& data) {
        // Another writer holds the file, so it cannot be replaced.
        holder = ::open(m_path.c_str(), O_RDONLY);
        // A flock lock belongs to the open file, not to the process, so this descriptor also shuts
        // out one that the same process opens later.
        EXPECT_EQ(::flock(holder, LOCK_EX), 0);
        data.records.clear();
        return true;
    });
    EXPECT_FALSE(editProtocol(m_host, m_session.userName(), m_path, m_errors));
    ::close(holder);
    // The dialog's records were all cleared, so a rewrite that had begun would show here as a
    // shorter file.
    EXPECT_EQ(readBytes(m_path), protocol);
    EXPECT_EQ(m_errors, "");
    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    EXPECT_EQ(m_host.prompts.shown[0].text,
              "Не удалось записать протокол в файл " + m_path + ".\r\nИзменения не сохранены.");
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
}

} // namespace

} // namespace zelta
