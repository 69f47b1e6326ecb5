/*
 * Runs a tracking session on a real protocol file in a temporary directory, with a clock moved by
 * hand and a fake host that records prompts, restarts and the busy count. Most checks compare the
 * bytes appended since the last look, so the order, stamps and line ends of the records are all
 * pinned. The later tests add other holders of the file, namely a foreign lock, a second user and
 * a rewriting process, and check that records are still written, or kept until they can be.
 */
#include "protocol/TrackingSession.h"
#include "protocol/ProtocolReader.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/LocalTime.h"
#include "tests/support/SecondUser.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelta {

namespace {

class TrackingSessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setAppClock(&m_clock);
        m_session.setProtocolPath(m_path);
        m_session.setUserName("Оператор");
    }
    // The application clock points at a member of the fixture, so it has to be taken back before
    // the fixture is destroyed.
    void TearDown() override { setAppClock(nullptr); }

    // The lines appended since the last call.
    std::string newLines()
    {
        // substr throws if the file has become shorter than m_seen, and skips fresh text if it was
        // replaced, so a test that deletes the protocol must set m_seen to 0 itself.
        const std::string all = readBytes(m_path);
        const std::string fresh = all.substr(m_seen);
        m_seen = all.size();
        return fresh;
    }

    // The order of the members matters: the path is built from the directory, and the session
    // holds on to the host, so the host is created before it and destroyed after it.
    TempDir m_dir;
    std::string m_path = m_dir.file("proto.zlg");
    FakeClock m_clock{localTime(2005, 1, 10, 10, 0)};
    FakeSessionHost m_host;
    TrackingSession m_session{m_host};
    size_t m_seen = 0;
};

TEST_F(TrackingSessionTest, TypicalRun)
{
    ASSERT_TRUE(m_session.start());
    EXPECT_EQ(newLines(), "1;200501101000;Оператор;;;\r\n");
    m_clock.advance(60);
    // A project without a task is not a full pair. A change is written only if the pair left or
    // the pair entered is full, which is why the move to Q below is written and the one from Q to
    // R is not.
    EXPECT_FALSE(m_session.setCurrent("P", ""));
    EXPECT_EQ(newLines(), "");
    m_clock.advance(180);
    // The stamp is the moment of this call: 60 + 180 seconds after 10:00 gives 10:04.
    EXPECT_TRUE(m_session.setCurrent("P", "T"));
    EXPECT_EQ(newLines(), "1;200501101004;Оператор;P;T;\r\n");
    m_clock.advance(15 * 60);
    EXPECT_TRUE(m_session.writeStatus());
    EXPECT_EQ(newLines(), "3;200501101019;Оператор;P;T;\r\n");
    m_clock.advance(60);
    EXPECT_TRUE(m_session.setCurrent("Q", ""));
    EXPECT_EQ(newLines(), "1;200501101020;Оператор;Q;;\r\n");
    EXPECT_FALSE(m_session.setCurrent("R", ""));
    EXPECT_FALSE(m_session.setCurrent("", ""));
    EXPECT_EQ(newLines(), "");
    // The unwritten changes took effect all the same: the status record carries the empty pair,
    // not Q.
    EXPECT_TRUE(m_session.writeStatus());
    EXPECT_EQ(newLines(), "3;200501101020;Оператор;;;\r\n");
    EXPECT_TRUE(m_session.setCurrent("P", "T"));
    EXPECT_TRUE(m_session.setCurrent("", ""));
    EXPECT_EQ(newLines(), "1;200501101020;Оператор;P;T;\r\n1;200501101020;Оператор;;;\r\n");
    ASSERT_TRUE(m_session.finish());
    EXPECT_EQ(newLines(), "2;200501101020;Оператор;;;\r\n");
    EXPECT_TRUE(m_host.prompts.shown.empty());
    EXPECT_EQ(m_host.busy, 0);
    // The restart came while the host was marked busy, and the mark is gone once the calls are
    // over.
    EXPECT_EQ(m_host.busyAtRestart, 1);
}

// However many ways the end is reached (the moment itself, then the end of the process), one end
// record closes the run, and nothing is credited after it; a run taken back goes on with its task.
TEST_F(TrackingSessionTest, OneEndRecordPerRunAndNothingAfterIt)
{
    ASSERT_TRUE(m_session.start());
    m_session.setCurrent("P", "T");
    newLines();
    m_clock.advance(60);
    ASSERT_TRUE(m_session.finish());
    m_clock.advance(60);
    // Ending an ended run counts as success but writes nothing, so the only end record keeps the
    // stamp 10:01 although the clock stands at 10:02.
    EXPECT_TRUE(m_session.finish());
    EXPECT_TRUE(m_session.finishQuietly());
    EXPECT_FALSE(m_session.writeStatus());
    EXPECT_EQ(newLines(), "2;200501101001;Оператор;;;\r\n");
    EXPECT_TRUE(m_host.prompts.shown.empty());

    // Taking the run back writes an opening record with no names, then the pair held before the
    // end. The run is open again, so the next finish writes an end record of its own.
    ASSERT_TRUE(m_session.resume());
    EXPECT_EQ(newLines(), "1;200501101002;Оператор;;;\r\n1;200501101002;Оператор;P;T;\r\n");
    EXPECT_TRUE(m_session.finishQuietly());
    EXPECT_EQ(newLines(), "2;200501101002;Оператор;;;\r\n");
    EXPECT_EQ(m_host.busy, 0);
}

TEST_F(TrackingSessionTest, UnchangedPairWritesNothingAndKeepsTheClock)
{
    m_session.start();
    m_session.setCurrent("P", "T");
    // 25 hours and 3 minutes read as 01:03, because the hours shown start again after 24.
    m_clock.advance(25 * 3600 + 3 * 60);
    EXPECT_FALSE(m_session.setCurrent("P", "T"));
    EXPECT_EQ(m_session.elapsedText(), "01:03");
    // Names are compared with regard to case, so "p" is a new project and restarts the elapsed
    // time.
    EXPECT_TRUE(m_session.setCurrent("p", "T"));
    EXPECT_EQ(m_session.elapsedText(), "00:00");
}

TEST_F(TrackingSessionTest, Texts)
{
    m_session.start();
    m_session.setCurrent("P", "");
    // 61 minutes and 59 seconds show as 01:01: the seconds are cut off, not rounded. Without a
    // task the summary leaves out the project too.
    m_clock.advance(61 * 60 + 59);
    EXPECT_EQ(m_session.summaryText(), "<нет> 01:01");
    EXPECT_EQ(m_session.projectText(EmptyName::Placeholder), "P");
    EXPECT_EQ(m_session.taskText(EmptyName::Placeholder), "<нет>");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "");
    m_session.setCurrent("P", "T");
    m_clock.advance(5 * 60);
    EXPECT_EQ(m_session.summaryText(), "P / T 00:05");
}

TEST_F(TrackingSessionTest, DeletedProtocolIsRecreatedWithTheRecordOnly)
{
    m_session.start();
    ASSERT_EQ(::unlink(m_path.c_str()), 0);
    // The new file holds one record, two bytes longer than the start record already seen; with the
    // old m_seen only its line end would be returned.
    m_seen = 0;
    EXPECT_TRUE(m_session.setCurrent("P", "T"));
    EXPECT_EQ(newLines(), "1;200501101000;Оператор;P;T;\r\n");
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(TrackingSessionTest, RecordAfterAHandEditedLastLineStartsOnItsOwnLine)
{
    // The last line has no line end, so the session must add one before its own record or the two
    // would run together.
    writeBytes(m_path, "2;200501091800;Оператор;;;");
    m_session.start();
    EXPECT_EQ(readBytes(m_path), "2;200501091800;Оператор;;;\r\n1;200501101000;Оператор;;;\r\n");
}

// Without the guard (its lock file cannot be had) the file's own lock is needed: while another
// writer holds it, records are kept, the user hears of it only once it lasts a minute, and they
// are all written, in order, with the first record that can be.
TEST_F(TrackingSessionTest, RecordsThatCannotBeWrittenNowAreKeptInOrder)
{
    m_session.start();
    newLines();
    const std::string lock = ProtocolGuard::lockPath(m_path);
    // A directory takes the name of the lock file, so no lock file can be opened there; any
    // existing file has to go first, as a directory cannot be created over it.
    std::filesystem::remove(lock);
    std::filesystem::create_directory(lock);
    // flock belongs to the open file, not to the process, so this second descriptor shuts out the
    // session's own one as another program would.
    const int other = ::open(m_path.c_str(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    const int restarts = m_host.restarts;
    // The change is accepted even though its record can only be kept for now, while writeStatus
    // reports false for as long as nothing reaches the file.
    EXPECT_TRUE(m_session.setCurrent("P", "T"));
    m_clock.advance(30);
    EXPECT_FALSE(m_session.writeStatus());
    EXPECT_EQ(m_host.prompts.shown.size(), 0u);
    m_clock.advance(30);
    EXPECT_FALSE(m_session.writeStatus());
    m_clock.advance(60);
    EXPECT_FALSE(m_session.writeStatus());
    // Two minutes after the first failure, and after four failed attempts, there is still just one
    // message.
    ASSERT_EQ(m_host.prompts.shown.size(), 1u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось записать изменения в " + m_path);
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(readBytes(m_path).size(), m_seen);
    EXPECT_EQ(m_host.restarts, restarts);
    ::close(other);
    m_clock.advance(60);
    EXPECT_TRUE(m_session.setCurrent("Q", "T"));
    // Kept records have the stamps of their own moments, not of the write: the status made 30
    // seconds after 10:00 still reads 10:00. All five go out with a single restart.
    EXPECT_EQ(newLines(), "1;200501101000;Оператор;P;T;\r\n3;200501101000;Оператор;P;T;\r\n"
                          "3;200501101001;Оператор;P;T;\r\n3;200501101002;Оператор;P;T;\r\n"
                          "1;200501101003;Оператор;Q;T;\r\n");
    EXPECT_EQ(m_host.restarts, restarts + 1);
    EXPECT_EQ(m_host.busy, 0);
}

// Another user who may only read the protocol holds the file's lock: the owner's click is written
// at once all the same, and that user cannot open the guard's lock file to hold it instead.
TEST_F(TrackingSessionTest, AReaderNeverHoldsUpTheOwner)
{
    const std::optional<SecondUser> user = secondUser();
    if (!user) {
        GTEST_SKIP() << "needs root, to make and act as a second user";
    }
    // The second user must be able to enter the directory and read the protocol, but not write to
    // either.
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 0755), 0);
    m_session.start();
    ASSERT_EQ(::chmod(m_path.c_str(), 0644), 0);
    newLines();
    // One pipe tells the parent that the child has tried for the lock, the other keeps the child
    // holding it until the owner's record has been checked.
    int held[2];
    int done[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it does not run the fixture's cleanup and remove the
    // directory the parent is still using.
    if (child == 0) {
        ::_exit(runAs(*user, [&] {
            const int fd = ::open(m_path.c_str(), O_RDONLY);
            // A shared lock needs only read access, yet it is enough to block an exclusive one.
            const bool locked = fd >= 0 && ::flock(fd, LOCK_SH) == 0;
            const bool lockFileRefused = ::open(ProtocolGuard::lockPath(m_path).c_str(), O_RDONLY) < 0;
            (void)!::write(held[1], "+", 1);
            char mark = 0;
            (void)!::read(done[0], &mark, 1);
            return locked && lockFileRefused ? 0 : 1;
        }));
    }
    char mark = 0;
    ASSERT_EQ(::read(held[0], &mark, 1), 1);
    EXPECT_TRUE(m_session.setCurrent("P", "T"));
    EXPECT_EQ(newLines(), "1;200501101000;Оператор;P;T;\r\n");
    EXPECT_EQ(m_host.prompts.shown.size(), 0u);
    (void)!::write(done[1], "+", 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "the reader could not lock the protocol, or could open the lock file";
}

// A second program on the same protocol is refused, however it was started.
TEST_F(TrackingSessionTest, OneProgramRunsOnAProtocol)
{
    ASSERT_TRUE(m_session.start());
    FakeSessionHost otherHost;
    TrackingSession other(otherHost);
    other.setProtocolPath(m_path);
    // The claim made by start stands even against another session in the same process.
    EXPECT_EQ(other.claimRun(), ProtocolGuard::Result::Running);
}

// Another process rewrites the protocol after every append, while the session goes on with the
// next one: each append waits for the rewrite in progress and lands in the file that replaced it.
TEST_F(TrackingSessionTest, AppendsDuringRewritesOfAnotherProcessAreKept)
{
    constexpr int appends = 100;
    m_session.start();
    int appended[2];
    ASSERT_EQ(::pipe(appended), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(appended[0]);
        for (int i = 0; i < appends; ++i) {
            // Projects alternate so that each call is a real change and appends one record; an
            // unchanged pair would write nothing.
            m_session.setCurrent(i % 2 ? "P" : "Q", "T");
            (void)!::write(appended[1], "+", 1);
        }
        ::_exit(m_host.prompts.shown.empty() ? 0 : 1);
    }
    ::close(appended[1]);
    char mark = 0;
    // The loop ends when the child exits and the last write end closes, which is why the parent
    // has closed its own copy; otherwise this read would wait forever.
    while (::read(appended[0], &mark, 1) == 1) {
        // The guard lives for one pass only, so the child gets its turn between rewrites. The
        // session has claimed the protocol, hence a running program must be allowed here.
        ProtocolGuard guard;
        ASSERT_EQ(guard.holdForRewrite(m_path, ProtocolGuard::RunningProgram::Allowed),
                  ProtocolGuard::Result::Held);
        ProtocolReader reader;
        std::string errors;
        ASSERT_TRUE(reader.read(m_path, errors));
        reader.compact(ProtocolReader::OpenRun::Keep, "");
        ASSERT_TRUE(reader.write(m_path, errors));
    }
    ::close(appended[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "an append failed";
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(m_path, errors));
    // The start record plus 100 appends make 101; a record appended to a file already replaced
    // would be missing from the count.
    EXPECT_EQ(reader.count(), size_t{appends + 1});
    EXPECT_EQ(errors, "");
}

TEST_F(TrackingSessionTest, ProtocolThatCannotBeCreated)
{
    m_session.setProtocolPath(m_dir.file("missing/proto.zlg"));
    EXPECT_FALSE(m_session.start());
    // Two messages appear: a warning for the record that could not be written, then an error for
    // the failed start.
    ASSERT_EQ(m_host.prompts.shown.size(), 2u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Не удалось создать файл " + m_dir.file("missing/proto.zlg"));
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Warning);
    EXPECT_EQ(m_host.prompts.shown[1].text,
              "Не удалось создать файл \"" + m_dir.file("missing/proto.zlg") + "\"");
    EXPECT_EQ(m_host.prompts.shown[1].icon, PromptIcon::Error);
    EXPECT_EQ(m_host.restarts, 0);
    EXPECT_EQ(m_host.busy, 0);
}

TEST_F(TrackingSessionTest, BusyWhileTheMessageIsShown)
{
    m_session.setProtocolPath(m_dir.file("missing/proto.zlg"));
    // Starts at -1, which the busy count does not reach, so the test also fails if no message is
    // shown.
    int busySeen = -1;
    m_host.prompts.whileShown([&] { busySeen = m_host.busy; });
    m_session.writeStatus();
    EXPECT_EQ(busySeen, 1);
}

} // namespace

} // namespace zelta
