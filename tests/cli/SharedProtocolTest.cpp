/*
 * Checks that compacting a protocol keeps it usable and loses nothing, both when root does it for
 * another user and when the process is killed midway. The first test needs root and compares
 * owner, group and mode of the files involved, then lets the owner open the protocol again. The
 * second starts the real binary many times, watches its folder to catch it at a chosen step, kills
 * it, and lets an in-process run finish the work.
 */
#include "cli/ZeltaCtl.h"
#include "platform/FileOps.h"
#include "protocol/TrackingSession.h"
#include "tests/cli/CtlFixture.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/SecondUser.h"
#include "tests/support/TempDir.h"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelta {

namespace {

using SharedProtocolTest = CtlFixture;

// One line that is not a record, and one good record, so a compaction has exactly "bad" to set
// aside.
const std::string oneBadLine = "bad\r\n2;200501101830;u;;;\r\n";

// Root's compaction of another user's protocol leaves it, its side file and its lock file that
// user's, with the protocol's mode (the lock file: the owner's alone).
TEST_F(SharedProtocolTest, CompactionByRootKeepsTheOwner)
{
    const std::optional<SecondUser> user = secondUser();
    if (!user) {
        GTEST_SKIP() << "needs root, to make and act as a second user";
    }
    // The second user must be able to create files in this folder, which root made.
    ASSERT_EQ(::chmod(m_dir.path().c_str(), 01777), 0);
    writeBytes(m_path, oneBadLine);
    ASSERT_EQ(::chown(m_path.c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod(m_path.c_str(), 0640), 0);
    // The code is Problems, not Ok, because a line was refused.
    EXPECT_EQ(run({"compact", "--user", "cron", m_path}), ZeltaCtl::Problems);
    for (const auto& [name, mode] : {std::pair{m_path, 0640u}, std::pair{m_path + ".rejected", 0640u},
                                     std::pair{m_path + ".lock", 0600u}}) {
        struct stat info
        {
        };
        ASSERT_EQ(::stat(name.c_str(), &info), 0) << name;
        EXPECT_EQ(info.st_uid, user->uid) << name;
        EXPECT_EQ(info.st_gid, user->gid) << name;
        // The mask drops the file type bits and keeps the permissions.
        EXPECT_EQ(info.st_mode & 07777, mode) << name;
    }
    EXPECT_EQ(readBytes(m_path + ".rejected"), "bad\r\n");
    // The owner goes on writing to it.
    EXPECT_EQ(runAs(*user,
                    [&] {
                        FakeSessionHost host;
                        TrackingSession program(host);
                        program.setProtocolPath(m_path);
                        return program.start() && host.prompts.shown.empty() ? 0 : 1;
                    }),
              0);
}

// A compaction killed at each step of keeping its refused lines aside: when its temporary appears,
// when the side file's new contents are ready, when the protocol has been replaced. After the next
// compaction every refused line stands in the side file once, whole.
TEST_F(SharedProtocolTest, KilledCompactionsKeepEachRefusedLineOnce)
{
    // Rounds take the three kill points in turn, so each gets 13 or 14 tries.
    constexpr int rounds = 40;
    std::string good;
    for (int i = 0; i < 30000; ++i) {
        // The offsets of 10 keep each part at two digits without padding: days 10 to 19, hours 10
        // to 17, minutes 10 to 58. For i = 1500 this gives 200501111010. The great number of
        // records makes the compaction last long enough to be caught.
        good += "1;200501" + std::to_string(10 + i / 1440 % 10) + std::to_string(10 + i / 60 % 24 / 3) +
                std::to_string(10 + i % 60 * 49 / 60) + ";u;P;T;\r\n";
    }
    good += "2;200501221800;u;;;\r\n";
    int killedMidway = 0;
    for (int round = 0; round < rounds; ++round) {
        TempDir dir;
        const std::string path = dir.file("proto.zlg");
        // The same short line stands twice, so dropping a repeat would show, and the 60000
        // characters between them would reveal a partly written file.
        const std::string bad = "bad " + std::to_string(round) + "\r\n" + std::string(60000, 'x') +
                                "\r\nbad " + std::to_string(round) + "\r\n";
        writeBytes(path, bad + good);
        struct stat original
        {
        };
        // The inode is remembered because a protocol replaced by a new file gets another one.
        ASSERT_EQ(::stat(path.c_str(), &original), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execl(ZELTACTL_PATH, ZELTACTL_PATH, "compact", "--user", "u", path.c_str(), nullptr);
            ::_exit(127);
        }
        const int target = round % 3;
        int status = 0;
        for (;;) {
            // The child may finish before it is caught; the round then goes on with its checks but
            // does not count as killed.
            if (::waitpid(child, &status, WNOHANG) == child) {
                break;
            }
            bool hit = false;
            for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
                const std::string name = entry.path().filename().string();
                hit = hit || (target == 0 && name.rfind(".zelta-", 0) == 0) ||
                      (target == 1 && name.find(".rejected.new-") != std::string::npos);
            }
            struct stat now
            {
            };
            hit = hit || (target == 2 && ::stat(path.c_str(), &now) == 0 && now.st_ino != original.st_ino);
            if (hit) {
                ::kill(child, SIGKILL);
                // Waits until the child is really gone, so that it cannot still be writing during
                // the next compaction.
                ASSERT_EQ(::waitpid(child, &status, 0), child);
                break;
            }
            ::sched_yield();
        }
        killedMidway += WIFSIGNALED(status) ? 1 : 0;
        // Ok is accepted too, since the killed run may already have replaced the protocol with one
        // free of bad lines.
        EXPECT_LE(run({"compact", "--user", "u", path}), ZeltaCtl::Problems) << round << m_err.str();
        EXPECT_EQ(readBytes(path + ".rejected"), bad) << round;
        EXPECT_TRUE(filesNamedFrom(path + ".rejected.new-").empty()) << round;
    }
    RecordProperty("killedMidway", killedMidway);
    // At least 21 of the 40 runs must die by the signal; otherwise the checks above would mostly
    // have seen undisturbed compactions.
    EXPECT_GT(killedMidway, rounds / 2);
}

} // namespace

} // namespace zelta
