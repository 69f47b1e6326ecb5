#include "protocol/TrackingSession.h"
#include "protocol/ProtoReader.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class TrackingSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetAppClock(&clock);
        session.SetProtoPath(path);
        session.SetUserName("Оператор");
    }
    void TearDown() override { SetAppClock(nullptr); }

    // The lines appended since the last call.
    std::string NewLines()
    {
        const std::string all = ReadBytes(path);
        const std::string fresh = all.substr(seen);
        seen = all.size();
        return fresh;
    }

    CTempDir dir;
    std::string path = dir.File("proto.zlg");
    CFakeClock clock{LocalTime(2005, 1, 10, 10, 0)};
    CFakeSessionHost host;
    CTrackingSession session{host};
    size_t seen = 0;
};

TEST_F(TrackingSessionTest, TypicalRun)
{
    ASSERT_TRUE(session.Start());
    EXPECT_EQ(NewLines(), "1;200501101000;Оператор;;;\r\n");
    clock.Advance(60);
    EXPECT_FALSE(session.SetCurrent("P", ""));
    EXPECT_EQ(NewLines(), "");
    clock.Advance(180);
    EXPECT_TRUE(session.SetCurrent("P", "T"));
    EXPECT_EQ(NewLines(), "1;200501101004;Оператор;P;T;\r\n");
    clock.Advance(15 * 60);
    EXPECT_TRUE(session.WriteStatus());
    EXPECT_EQ(NewLines(), "3;200501101019;Оператор;P;T;\r\n");
    clock.Advance(60);
    EXPECT_TRUE(session.SetCurrent("Q", ""));
    EXPECT_EQ(NewLines(), "1;200501101020;Оператор;Q;;\r\n");
    EXPECT_FALSE(session.SetCurrent("R", ""));
    EXPECT_FALSE(session.SetCurrent("", ""));
    EXPECT_EQ(NewLines(), "");
    EXPECT_TRUE(session.WriteStatus());
    EXPECT_EQ(NewLines(), "3;200501101020;Оператор;;;\r\n");
    EXPECT_TRUE(session.SetCurrent("P", "T"));
    EXPECT_TRUE(session.SetCurrent("", ""));
    EXPECT_EQ(NewLines(), "1;200501101020;Оператор;P;T;\r\n1;200501101020;Оператор;;;\r\n");
    ASSERT_TRUE(session.Finish());
    EXPECT_EQ(NewLines(), "2;200501101020;Оператор;;;\r\n");
    EXPECT_TRUE(host.prompts.shown.empty());
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(host.busyAtRestart, 1);
}

TEST_F(TrackingSessionTest, UnchangedPairWritesNothingAndKeepsTheClock)
{
    session.Start();
    session.SetCurrent("P", "T");
    clock.Advance(25 * 3600 + 3 * 60);
    EXPECT_FALSE(session.SetCurrent("P", "T"));
    EXPECT_EQ(session.ElapsedText(), "01:03");
    EXPECT_TRUE(session.SetCurrent("p", "T"));
    EXPECT_EQ(session.ElapsedText(), "00:00");
}

TEST_F(TrackingSessionTest, Texts)
{
    session.Start();
    session.SetCurrent("P", "");
    clock.Advance(61 * 60 + 59);
    EXPECT_EQ(session.SummaryText(), "<нет> 01:01");
    EXPECT_EQ(session.ProjectText(true), "P");
    EXPECT_EQ(session.TaskText(true), "<нет>");
    EXPECT_EQ(session.TaskText(false), "");
    session.SetCurrent("P", "T");
    clock.Advance(5 * 60);
    EXPECT_EQ(session.SummaryText(), "P / T 00:05");
}

TEST_F(TrackingSessionTest, DeletedProtocolIsRecreatedWithTheRecordOnly)
{
    session.Start();
    ASSERT_EQ(::unlink(path.c_str()), 0);
    seen = 0;
    EXPECT_TRUE(session.SetCurrent("P", "T"));
    EXPECT_EQ(NewLines(), "1;200501101000;Оператор;P;T;\r\n");
    EXPECT_TRUE(host.prompts.shown.empty());
}

TEST_F(TrackingSessionTest, RecordAfterAHandEditedLastLineStartsOnItsOwnLine)
{
    WriteBytes(path, "2;200501091800;Оператор;;;");
    session.Start();
    EXPECT_EQ(ReadBytes(path), "2;200501091800;Оператор;;;\r\n1;200501101000;Оператор;;;\r\n");
}

TEST_F(TrackingSessionTest, FileHeldByAnotherWriter)
{
    session.Start();
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const int restarts = host.restarts;
    // The record is lost, but the new pair is current and counted as attempted.
    EXPECT_TRUE(session.SetCurrent("P", "T"));
    ::close(other);
    ASSERT_EQ(host.prompts.shown.size(), 1u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось записать изменения в " + path);
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(host.restarts, restarts);
    EXPECT_EQ(session.ProjectText(false), "P");
    EXPECT_EQ(host.busy, 0);
}

// Another process rewrites the protocol after every append, while the session goes on with the
// next one: each append waits for the rewrite in progress and lands in the file that replaced it.
TEST_F(TrackingSessionTest, AppendsDuringRewritesOfAnotherProcessAreKept)
{
    constexpr int appends = 100;
    session.Start();
    int appended[2];
    ASSERT_EQ(::pipe(appended), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(appended[0]);
        for (int i = 0; i < appends; ++i) {
            session.SetCurrent(i % 2 ? "P" : "Q", "T");
            (void)!::write(appended[1], "+", 1);
        }
        ::_exit(host.prompts.shown.empty() ? 0 : 1);
    }
    ::close(appended[1]);
    char mark = 0;
    while (::read(appended[0], &mark, 1) == 1) {
        CProtocolGuard guard;
        ASSERT_EQ(guard.HoldForRewrite(path, false), CProtocolGuard::Result::Held);
        CProtoReader reader;
        std::string errors;
        ASSERT_TRUE(reader.Read(path, errors));
        reader.Compact(false, "");
        ASSERT_TRUE(reader.Write(path, errors));
    }
    ::close(appended[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an append failed";
    CProtoReader reader;
    std::string errors;
    ASSERT_TRUE(reader.Read(path, errors));
    EXPECT_EQ(reader.Count(), size_t{appends + 1});
    EXPECT_EQ(errors, "");
}

TEST_F(TrackingSessionTest, ProtocolThatCannotBeCreated)
{
    session.SetProtoPath(dir.File("missing/proto.zlg"));
    EXPECT_FALSE(session.Start());
    ASSERT_EQ(host.prompts.shown.size(), 2u);
    EXPECT_EQ(host.prompts.shown[0].text, "Не удалось создать файл " + dir.File("missing/proto.zlg"));
    EXPECT_EQ(host.prompts.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(host.prompts.shown[1].text,
              "Не удалось создать файл \"" + dir.File("missing/proto.zlg") + "\"");
    EXPECT_EQ(host.prompts.shown[1].icon, PromptIcon::Error);
    EXPECT_EQ(host.restarts, 0);
    EXPECT_EQ(host.busy, 0);
}

TEST_F(TrackingSessionTest, BusyWhileTheMessageIsShown)
{
    session.SetProtoPath(dir.File("missing/proto.zlg"));
    int busySeen = -1;
    host.prompts.WhileShown([&] { busySeen = host.busy; });
    session.WriteStatus();
    EXPECT_EQ(busySeen, 1);
}

} // namespace
