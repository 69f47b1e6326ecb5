#include "platform/ProtocolGuard.h"
#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "tests/support/SecondUser.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

namespace {

struct stat statOf(const std::string& path)
{
    struct stat info
    {
    };
    ::lstat(path.c_str(), &info);
    return info;
}

// A lock file is made only beside a protocol: never beside what is missing or is no regular file.
TEST(ProtocolGuard, MakesNothingBesideWhatIsNoProtocol)
{
    TempDir dir;
    std::filesystem::create_symlink(dir.file("none"), dir.file("dangling"));
    std::filesystem::create_directory(dir.file("folder"));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const std::pair<const char*, int> cases[] = {{"missing", ENOENT},
                                                 {"dangling", ENOENT},
                                                 {"folder", errNotRegularFile},
                                                 {"fifo", errNotRegularFile}};
    for (const auto& [name, reason] : cases) {
        ProtocolGuard guard;
        EXPECT_EQ(guard.holdForRewrite(dir.file(name), ProtocolGuard::RunningProgram::Refused),
                  ProtocolGuard::Result::Failed)
            << name;
        EXPECT_EQ(errno, reason) << name;
        EXPECT_FALSE(fileExists(ProtocolGuard::lockPath(dir.file(name)))) << name;
    }
}

// The lock file is its owner's alone (0600), whatever the protocol's mode, and a mode left on it
// by an older run or by hand never keeps the owner out.
TEST(ProtocolGuard, LockFileIsTheOwnersAlone)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    writeBytes(path, "");
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string lock = ProtocolGuard::lockPath(path);
    for (const mode_t left : {0u, 0444u, 0644u}) {
        if (left != 0) {
            ASSERT_EQ(::chmod(lock.c_str(), left), 0);
        }
        ProtocolGuard guard;
        EXPECT_EQ(guard.holdForRewrite(path, ProtocolGuard::RunningProgram::Refused),
                  ProtocolGuard::Result::Held)
            << std::oct << left;
        EXPECT_EQ(statOf(lock).st_mode & 07777, 0600u) << std::oct << left;
    }
}

// One program at a time runs on a protocol, and a compaction refuses while it does.
TEST(ProtocolGuard, OneRunAtATime)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    writeBytes(path, "");
    ProtocolGuard first;
    ProtocolGuard second;
    ProtocolGuard compaction;
    ASSERT_EQ(first.holdRun(path), ProtocolGuard::Result::Held);
    EXPECT_EQ(second.holdRun(path), ProtocolGuard::Result::Running);
    EXPECT_EQ(compaction.holdForRewrite(path, ProtocolGuard::RunningProgram::Refused),
              ProtocolGuard::Result::Running);
    first.release();
    EXPECT_EQ(second.holdRun(path), ProtocolGuard::Result::Held);
}

// Root's rewrite of another user's protocol leaves the protocol and its lock file that user's;
// the other user can then neither open the lock file of someone else's protocol nor rewrite it.
TEST(ProtocolGuard, RootKeepsTheOwnerAndOthersCannotHoldTheLock)
{
    const std::optional<SecondUser> user = secondUser();
    if (!user) {
        GTEST_SKIP() << "needs root, to make and act as a second user";
    }
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 01777), 0);
    const std::string path = dir.file("theirs.zlg");
    writeBytes(path, "old\r\n");
    ASSERT_EQ(::chown(path.c_str(), user->uid, user->gid), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    {
        ProtocolGuard guard;
        ASSERT_EQ(guard.holdForRewrite(path, ProtocolGuard::RunningProgram::Refused),
                  ProtocolGuard::Result::Held);
        ASSERT_TRUE(AtomicFile::replace(path, "new\r\n"));
    }
    for (const auto& [name, mode] :
         {std::pair{path, 0640u}, std::pair{ProtocolGuard::lockPath(path), 0600u}}) {
        const struct stat info = statOf(name);
        EXPECT_EQ(info.st_uid, user->uid) << name;
        EXPECT_EQ(info.st_gid, user->gid) << name;
        EXPECT_EQ(info.st_mode & 07777, mode) << name;
    }

    const std::string mine = dir.file("root.zlg");
    writeBytes(mine, "root's\r\n");
    ASSERT_EQ(::chmod(mine.c_str(), 0666), 0);
    const int outcome = runAs(*user, [&] {
        ProtocolGuard guard;
        const bool lockRefused =
            guard.holdForAppend(mine) == ProtocolGuard::Result::Failed && errno == EACCES;
        AtomicFile file;
        const bool rewriteRefused = !file.open(mine) && file.error() == EPERM;
        return (lockRefused ? 0 : 1) | (rewriteRefused ? 0 : 2);
    });
    EXPECT_EQ(outcome, 0) << "1: the lock file was had, 2: the rewrite was not refused";
    EXPECT_EQ(readBytes(mine), "root's\r\n");
    EXPECT_EQ(statOf(mine).st_uid, 0u);
    EXPECT_FALSE(fileExists(ProtocolGuard::lockPath(mine)));
}

} // namespace

} // namespace zelta
