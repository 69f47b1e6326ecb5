#include "editor/EditProtocol.h"
#include "editor/EditorHost.h"
#include "protocol/ProtoReader.h"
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

namespace {

// The editor's host knows two projects and two tasks; it is the session's host as well.
class CFakeEditorHost : public CFakeSessionHost, public CEditorHost
{
public:
    CPrompter& Prompter() override { return prompts; }
    CEditorDialogRunner& EditorDialogs() override { return dialogs; }
    CTextMessageView& TextMessages() override { return textView; }
    const std::vector<std::string>& ProjectDictionary() const override { return projects; }
    const std::vector<std::string>& TaskDictionary() const override { return tasks; }

    CScriptedDialogRunner dialogs;
    CRecordingTextView textView;
    std::vector<std::string> projects = {"Alpha", "Beta"};
    std::vector<std::string> tasks = {"Code", "Design"};
};

const std::string protocol = "1;202403040900;user1;Alpha;Design;\r\n"
                             "3;202403040930;user1;Alpha;Design;\r\n"
                             "1;202403041000;user1;Beta;Code;\r\n"
                             "2;202403041200;user1;;;\r\n";

class EditProtocolTest : public testing::Test
{
protected:
    void SetUp() override
    {
        clock.Set(LocalTime(2024, 3, 5, 14, 7));
        SetAppClock(&clock);
        session.SetProtoPath(path);
        session.SetUserName("user1");
        WriteBytes(path, protocol);
    }
    void TearDown() override { SetAppClock(nullptr); }

    CTempDir dir;
    std::string path = dir.File("proto.zlg");
    CFakeClock clock;
    CFakeEditorHost host;
    CTrackingSession session{host};
    std::string errors = "left from before";
};

TEST_F(EditProtocolTest, OkRewritesTheEditedRecordsWithAFreshStatusMark)
{
    host.dialogs.editorSteps.push_back([](CProtoEditData& data) {
        data.records.erase(data.records.begin());
        return true;
    });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    EXPECT_EQ(errors, "");

    ASSERT_EQ(host.dialogs.editorsShown.size(), 1u);
    const CProtoEditData& shown = host.dialogs.editorsShown[0];
    EXPECT_EQ(shown.user, "user1");
    EXPECT_EQ(shown.projects, host.projects);
    EXPECT_EQ(shown.tasks, host.tasks);
    ASSERT_EQ(shown.records.size(), 3u); // the status mark is not offered
    EXPECT_EQ(shown.records[1].ToLine(false), "1;202403041000;user1;Beta;Code;");
    EXPECT_EQ(ReadBytes(path), "1;202403041000;user1;Beta;Code;\r\n"
                               "2;202403041200;user1;;;\r\n"
                               "3;202403051407;;;;\r\n");
    EXPECT_TRUE(host.prompts.shown.empty());
    EXPECT_EQ(host.busy, 0);
}

TEST_F(EditProtocolTest, EmptyFileConfirmedStaysEmpty)
{
    WriteBytes(path, "");
    host.dialogs.editorSteps.push_back([](CProtoEditData& data) { return data.records.empty(); });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST_F(EditProtocolTest, CancelWritesNothingAndKeepsTheReadingErrors)
{
    const std::string withBadLine = protocol + "4;202403041300;a;b;c;\r\n";
    WriteBytes(path, withBadLine);
    host.dialogs.editorSteps.push_back([](CProtoEditData& data) {
        data.records.clear();
        return false;
    });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));

    EXPECT_EQ(ReadBytes(path), withBadLine);
    const std::string description =
        "неверный формат строки: неверное значение статуса: [4] [4;202403041300;a;b;c;]\r\n";
    EXPECT_EQ(errors, description);
    ASSERT_EQ(host.textView.shown.size(), 1u);
    EXPECT_EQ(host.textView.shown[0].first, "Ошибка при чтении протокола");
    EXPECT_EQ(host.textView.shown[0].second,
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки\r\n" +
                  description);
    ASSERT_EQ(host.dialogs.editorsShown.size(), 1u);
    EXPECT_EQ(host.dialogs.editorsShown[0].records.size(), 3u);
}

TEST_F(EditProtocolTest, ConfirmedEditKeepsRefusedLinesBesideTheProtocol)
{
    WriteBytes(path, protocol + "4;202403041300;a;b;c;\r\n");
    host.dialogs.editorSteps.push_back([](CProtoEditData&) { return true; });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    EXPECT_EQ(errors, "");
    EXPECT_EQ(ReadBytes(CProtoReader::RejectedPath(path)), "4;202403041300;a;b;c;\r\n");
    EXPECT_EQ(ReadBytes(path).find("4;"), std::string::npos);
}

// Lines another writer appended while the editor was open, and that cannot be read, are kept
// beside the protocol, and the caller's list of errors says so.
TEST_F(EditProtocolTest, UnreadableLinesAppendedMeanwhileAreKeptAndReported)
{
    host.dialogs.editorSteps.push_back([this](CProtoEditData&) {
        WriteBytes(path, protocol + "4;202403041300;a;b;c;\r\n1;202403051300;user1;Beta;Code;\r\n");
        return true;
    });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    const std::string rejected = CProtoReader::RejectedPath(path);
    EXPECT_EQ(errors,
              "Строки, дописанные в протокол во время редактирования, не прочитаны и сохранены в файле " +
                  rejected +
                  ":\r\nневерный формат строки: неверное значение статуса: [4] [4;202403041300;a;b;c;]\r\n");
    EXPECT_EQ(ReadBytes(rejected), "4;202403041300;a;b;c;\r\n");
    EXPECT_NE(ReadBytes(path).find("1;202403051300;user1;Beta;Code;"), std::string::npos);
    EXPECT_TRUE(host.prompts.shown.empty());
}

TEST_F(EditProtocolTest, UnreadableFileOpensNoEditor)
{
    const std::string missing = dir.File("missing.zlg");
    EXPECT_FALSE(EditProtocol(host, session.UserName(), missing, errors));
    EXPECT_EQ(errors, "");
    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось открыть файл " + missing);
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Error);
    EXPECT_TRUE(host.dialogs.editorsShown.empty());
}

// The status timer and the tray menu keep writing while the editor is open; the rewrite keeps
// those records.
TEST_F(EditProtocolTest, RecordsAppendedWhileTheEditorIsOpenAreKept)
{
    host.dialogs.editorSteps.push_back([this](CProtoEditData& data) {
        clock.Advance(60);
        EXPECT_TRUE(session.WriteStatus());
        EXPECT_TRUE(session.SetCurrent("Beta", "Code"));
        data.records.erase(data.records.begin());
        return true;
    });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    EXPECT_EQ(ReadBytes(path), "1;202403041000;user1;Beta;Code;\r\n"
                               "2;202403041200;user1;;;\r\n"
                               "3;202403051408;user1;;;\r\n"
                               "1;202403051408;user1;Beta;Code;\r\n");
    EXPECT_TRUE(host.prompts.shown.empty());
}

TEST_F(EditProtocolTest, AppendedRecordsSortIntoPlace)
{
    host.dialogs.editorSteps.push_back([this](CProtoEditData& data) {
        // A later edit than the appended record: the appended one goes before it.
        data.records.emplace_back(LocalTime(2024, 3, 5, 14, 7), "user1", "Alpha", "Code", Change);
        clock.Advance(-3600);
        EXPECT_TRUE(session.SetCurrent("Beta", "Design"));
        clock.Advance(3600);
        return true;
    });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    EXPECT_EQ(ReadBytes(path), "1;202403040900;user1;Alpha;Design;\r\n"
                               "1;202403041000;user1;Beta;Code;\r\n"
                               "2;202403041200;user1;;;\r\n"
                               "1;202403051307;user1;Beta;Design;\r\n"
                               "1;202403051407;user1;Alpha;Code;\r\n");
}

TEST_F(EditProtocolTest, FileChangedOtherwiseIsReplacedOnlyWhenTheUserSaysSo)
{
    const std::string other = "1;202403050800;user1;Other;Work;\r\n";
    struct Case
    {
        PromptAnswer answer;
        bool result;
        std::string file;
    };
    const Case cases[] = {
        {PromptAnswer::No, false, other},
        {PromptAnswer::Yes, true,
         "1;202403041000;user1;Beta;Code;\r\n2;202403041200;user1;;;\r\n3;202403051407;;;;\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        WriteBytes(path, protocol);
        host.prompts = CScriptedPrompter();
        host.prompts.Answer(c.answer);
        host.dialogs.editorSteps.push_back([&](CProtoEditData& data) {
            WriteBytes(path, other);
            data.records.erase(data.records.begin());
            return true;
        });
        EXPECT_EQ(EditProtocol(host, session.UserName(), path, errors), c.result);
        EXPECT_EQ(ReadBytes(path), c.file);
        ASSERT_EQ(host.prompts.shown.size(), 1u);
        EXPECT_EQ(host.prompts.shown[0].text,
                  "Файл протокола " + path +
                      " был изменен другой программой, пока был открыт редактор.\r\n"
                      "Заменить его содержимое отредактированным протоколом?\r\n"
                      "Да: изменения, внесенные другой программой, будут потеряны.\r\n"
                      "Нет: файл останется как есть, изменения, сделанные в редакторе, не будут сохранены.");
        EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Question);
        EXPECT_EQ(host.prompts.shown[0].buttons, PromptButtons::YesNoDefaultNo);
    }
}

TEST_F(EditProtocolTest, RecordsWrittenWhileTheQuestionIsOpenAreKept)
{
    host.dialogs.editorSteps.push_back([this](CProtoEditData&) {
        WriteBytes(path, "1;202403050800;user1;Other;Work;\r\n");
        return true;
    });
    host.prompts.Answer(PromptAnswer::Yes);
    host.prompts.WhileShown([this] {
        clock.Advance(60);
        session.WriteStatus();
    });
    EXPECT_TRUE(EditProtocol(host, session.UserName(), path, errors));
    EXPECT_EQ(ReadBytes(path), "1;202403040900;user1;Alpha;Design;\r\n"
                               "1;202403041000;user1;Beta;Code;\r\n"
                               "2;202403041200;user1;;;\r\n"
                               "3;202403051408;user1;;;\r\n");
}

TEST_F(EditProtocolTest, FailedRewriteSaysTheChangesWereNotSaved)
{
    int holder = -1;
    host.dialogs.editorSteps.push_back([&](CProtoEditData& data) {
        // Another writer holds the file, so it cannot be replaced.
        holder = ::open(path.c_str(), O_RDONLY);
        EXPECT_EQ(::flock(holder, LOCK_EX), 0);
        data.records.clear();
        return true;
    });
    EXPECT_FALSE(EditProtocol(host, session.UserName(), path, errors));
    ::close(holder);
    EXPECT_EQ(ReadBytes(path), protocol);
    EXPECT_EQ(errors, "");
    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text,
              "Не удалось записать протокол в файл " + path + ".\r\nИзменения не сохранены.");
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
}

} // namespace
