#include "platform/FileOps.h"
#include "platform/AtomicFile.h"
#include "platform/InstanceLock.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct AppendCase
{
    const char* before;
    const char* after;
};

class AppendTest : public testing::TestWithParam<AppendCase>
{
};

TEST_P(AppendTest, NeverMergesIntoTheLastLine)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    WriteBytes(path, GetParam().before);
    ASSERT_EQ(AppendToFile(path, "1;x;\r\n"), AppendResult::Written);
    EXPECT_EQ(ReadBytes(path), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(FileOps, AppendTest,
                         testing::Values(AppendCase{"", "1;x;\r\n"}, AppendCase{"a\r\n", "a\r\n1;x;\r\n"},
                                         AppendCase{"a\n", "a\n\r\n1;x;\r\n"},
                                         AppendCase{"\n", "\n\r\n1;x;\r\n"}, AppendCase{"a", "a\r\n1;x;\r\n"},
                                         AppendCase{"a\r", "a\r\r\n1;x;\r\n"}));

TEST(FileOps, AppendNeverCreatesAndRefusesWhileAnotherWriterHoldsTheFile)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    EXPECT_EQ(AppendToFile(path, "x\r\n"), AppendResult::CannotOpen);
    EXPECT_FALSE(FileExists(path));

    WriteBytes(path, "a\r\n");
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_EQ(AppendToFile(path, "x\r\n"), AppendResult::CannotOpen);
    ::close(other);
    EXPECT_EQ(ReadBytes(path), "a\r\n");
}

// A write that fails half-way (the disk is full; here the file size limit) cuts the file back, so
// no partial record is left to count later. A side file made for it is not left empty.
TEST(FileOps, FailedAppendLeavesTheOldSize)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    const std::string before = "1;200501101000;u;;;\r\n";
    WriteBytes(path, before);
    const std::string record = "1;200501101004;u;Проект А;Анализ;\r\n";
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small{before.size() + 10, limit.rlim_max};
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const AppendResult appended = AppendToFile(path, record);
    const std::string side = dir.File("proto.zlg.rejected");
    const AppendResult sideAppended = AppendToSideFile(side, std::string(100, 'x'), path);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(appended, AppendResult::WriteFailed);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(sideAppended, AppendResult::WriteFailed);
    EXPECT_FALSE(FileExists(side));
}

TEST(FileOps, SideFileIsNeverALinkAndTakesTheGivenPermissions)
{
    CTempDir dir;
    const std::string side = dir.File("p.rejected");
    WriteBytes(dir.File("p"), "");
    ASSERT_EQ(::chmod(dir.File("p").c_str(), 0600), 0);
    ASSERT_EQ(AppendToSideFile(side, "a\r\n", dir.File("p")), AppendResult::Written);
    ASSERT_EQ(::chmod(dir.File("p").c_str(), 0644), 0);
    ASSERT_EQ(AppendToSideFile(side, "b\r\n", dir.File("p")), AppendResult::Written);
    EXPECT_EQ(ReadBytes(side), "a\r\nb\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(side.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    WriteBytes(dir.File("victim"), "v");
    std::filesystem::create_symlink(dir.File("victim"), dir.File("q.rejected"));
    EXPECT_EQ(AppendToSideFile(dir.File("q.rejected"), "x\r\n", dir.File("p")), AppendResult::CannotOpen);
    EXPECT_EQ(ReadBytes(dir.File("victim")), "v");
}

TEST(FileOps, CreateNewFileLeavesAnExistingFileAlone)
{
    CTempDir dir;
    const std::string path = dir.File("list.txt");
    EXPECT_EQ(CreateNewFile(path), CreateResult::Created);
    EXPECT_EQ(ReadBytes(path), "");
    WriteBytes(path, "keep\r\n");
    EXPECT_EQ(CreateNewFile(path), CreateResult::Existed);
    EXPECT_EQ(ReadBytes(path), "keep\r\n");
    EXPECT_EQ(CreateNewFile(dir.File("missing/list.txt")), CreateResult::Failed);
}

TEST(FileOps, ReadWholeFileKeepsEveryByte)
{
    CTempDir dir;
    const std::string path = dir.File("f");
    const std::string bytes("a\0b\r\n\xC0\xFF", 7);
    WriteBytes(path, bytes);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, bytes);
    EXPECT_FALSE(ReadWholeFile(dir.File("none"), content));
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(ReadWholeFile(dir.Path(), content));
}

TEST(AtomicFile, ReplacesWholeAndKeepsPermissions)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    WriteBytes(path, "old\r\n");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(CAtomicFile::Replace(path, "new\r\n"));
    EXPECT_EQ(ReadBytes(path), "new\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFile, DiscardedOrFailedReplaceLeavesTheOriginal)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    WriteBytes(path, "old\r\n");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.Write("half"));
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    // A writer holding the file: the replace is refused instead of racing it.
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_FALSE(CAtomicFile::Replace(path, "new\r\n"));
    ::close(other);
    EXPECT_EQ(ReadBytes(path), "old\r\n");

    EXPECT_FALSE(CAtomicFile::Replace(dir.File("missing/proto.zlg"), "x"));
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// A temporary that no rewrite holds was left by one that was killed; the next rewrite removes it.
TEST(AtomicFile, RemovesTheTemporariesOfKilledRewrites)
{
    CTempDir dir;
    WriteBytes(dir.File(".zelta-dead01"), "left by a killed run");
    WriteBytes(dir.File(".zelta-live01"), "being written");
    WriteBytes(dir.File(".zelta-other"), "not ours");
    const int live = ::open(dir.File(".zelta-live01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_TRUE(CAtomicFile::Replace(dir.File("proto.zlg"), "new\r\n"));
    ::close(live);
    EXPECT_FALSE(FileExists(dir.File(".zelta-dead01")));
    EXPECT_TRUE(FileExists(dir.File(".zelta-live01")));
    EXPECT_TRUE(FileExists(dir.File(".zelta-other")));
}

// A link is kept and its target rewritten; what is not a regular, writable file is refused.
TEST(AtomicFile, RewritesTheTargetOfALinkAndRefusesOtherFiles)
{
    CTempDir dir;
    WriteBytes(dir.File("target"), "old\r\n");
    std::filesystem::create_symlink("target", dir.File("link"));
    ASSERT_TRUE(CAtomicFile::Replace(dir.File("link"), "new\r\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.File("link")));
    EXPECT_EQ(ReadBytes(dir.File("target")), "new\r\n");

    WriteBytes(dir.File("readonly"), "old\r\n");
    ASSERT_EQ(::chmod(dir.File("readonly").c_str(), 0444), 0);
    ASSERT_EQ(::mkfifo(dir.File("fifo").c_str(), 0600), 0);
    const std::pair<std::string, int> refused[] = {{"readonly", errReadOnlyFile},
                                                   {"fifo", errNotRegularFile}};
    for (const auto& [name, reason] : refused) {
        CAtomicFile file;
        EXPECT_FALSE(file.Open(dir.File(name))) << name;
        EXPECT_EQ(file.Error(), reason) << name;
    }
    EXPECT_EQ(ReadBytes(dir.File("readonly")), "old\r\n");
    std::string content;
    EXPECT_FALSE(ReadWholeFile(dir.File("fifo"), content));
    EXPECT_EQ(errno, errNotRegularFile);
}

TEST(AtomicFile, AppendAfterReplaceLandsInTheNewFile)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    WriteBytes(path, "old\r\n");
    ASSERT_TRUE(CAtomicFile::Replace(path, "new\r\n"));
    ASSERT_EQ(AppendToFile(path, "more\r\n"), AppendResult::Written);
    EXPECT_EQ(ReadBytes(path), "new\r\nmore\r\n");
}

TEST(InstanceLock, OneHolderAtATime)
{
    CInstanceLock first;
    CInstanceLock second;
    ASSERT_TRUE(first.Acquire("Zelta_TEST_MUTEX"));
    EXPECT_FALSE(second.Acquire("Zelta_TEST_MUTEX"));
    first.Release();
    EXPECT_TRUE(second.Acquire("Zelta_TEST_MUTEX"));
    EXPECT_EQ(CInstanceLock::LockPath("Zelta_TEST_MUTEX"),
              std::string(std::getenv("XDG_RUNTIME_DIR")) + "/Zelta_TEST_MUTEX.lock");
}

// Anybody could have made a folder open to all, or a link: the lock goes to a private one.
TEST(InstanceLock, LockFolderIsTheUsersOwn)
{
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    CTempDir dir;
    const std::string open = dir.File("open");
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    std::filesystem::create_directory_symlink(runtime, dir.File("link"));
    for (const std::string& folder : {open, dir.File("link")}) {
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        const std::string path = CInstanceLock::LockPath("Zelta_TEST_MUTEX");
        EXPECT_EQ(path.find(dir.Path()), std::string::npos) << path;
        struct stat info
        {
        };
        const std::string lockFolder = path.substr(0, path.rfind('/'));
        ASSERT_EQ(::lstat(lockFolder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0) << path;
    }
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

} // namespace
