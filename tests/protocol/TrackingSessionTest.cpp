#include "protocol/TrackingSession.h"
#include "platform/FakeClock.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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
    EXPECT_TRUE(host.prompter.shown.empty());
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
    EXPECT_TRUE(host.prompter.shown.empty());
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
    ASSERT_EQ(host.prompter.shown.size(), 1u);
    EXPECT_EQ(host.prompter.shown[0].text, "Не удалось записать изменения в " + path);
    EXPECT_EQ(host.prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(host.restarts, restarts);
    EXPECT_EQ(session.ProjectText(false), "P");
    EXPECT_EQ(host.busy, 0);
}

TEST_F(TrackingSessionTest, ProtocolThatCannotBeCreated)
{
    session.SetProtoPath(dir.File("missing/proto.zlg"));
    EXPECT_FALSE(session.Start());
    ASSERT_EQ(host.prompter.shown.size(), 2u);
    EXPECT_EQ(host.prompter.shown[0].text, "Не удалось создать файл " + dir.File("missing/proto.zlg"));
    EXPECT_EQ(host.prompter.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(host.prompter.shown[1].text,
              "Не удалось создать файл \"" + dir.File("missing/proto.zlg") + "\"");
    EXPECT_EQ(host.prompter.shown[1].icon, PromptIcon::Error);
    EXPECT_EQ(host.restarts, 0);
    EXPECT_EQ(host.busy, 0);
}

TEST_F(TrackingSessionTest, BusyWhileTheMessageIsShown)
{
    session.SetProtoPath(dir.File("missing/proto.zlg"));
    int busySeen = -1;
    host.prompter.WhileShown([&] { busySeen = host.busy; });
    session.WriteStatus();
    EXPECT_EQ(busySeen, 1);
}

} // namespace
