/*
 * Exercises the file layer on real files in temporary folders: appending, creating, reading,
 * whole-file replacement and the instance lock. Other writers are played within the same process
 * by a second descriptor holding `flock`, and a full disk by a lowered file size limit. Most tests
 * check both the result code and the bytes left on disk, since a refused or failed operation must
 * leave the old content intact.
 */
#include "platform/FileOps.h"
#include "platform/AtomicFile.h"
#include "platform/InstanceLock.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelta {

namespace {

struct AppendCase
{
    const char* before;
    const char* after;
};

class AppendTest : public testing::TestWithParam<AppendCase>
{
};

// The record starts on a fresh line unless the file is empty or already ends with "\r\n". A lone
// "\n" or "\r" does not count as an ending: "a\n" becomes "a\n\r\n1;x;\r\n". The bytes already
// there are never altered.
TEST_P(AppendTest, NeverMergesIntoTheLastLine)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    writeBytes(path, GetParam().before);
    ASSERT_EQ(appendToFile(path, "1;x;\r\n"), AppendResult::Written);
    EXPECT_EQ(readBytes(path), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(FileOps, AppendTest,
                         testing::Values(AppendCase{"", "1;x;\r\n"}, AppendCase{"a\r\n", "a\r\n1;x;\r\n"},
                                         AppendCase{"a\n", "a\n\r\n1;x;\r\n"},
                                         AppendCase{"\n", "\n\r\n1;x;\r\n"}, AppendCase{"a", "a\r\n1;x;\r\n"},
                                         AppendCase{"a\r", "a\r\r\n1;x;\r\n"}));

TEST(FileOps, AppendNeverCreatesAndRefusesWhileAnotherWriterHoldsTheFile)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    EXPECT_EQ(appendToFile(path, "x\r\n"), AppendResult::CannotOpen);
    EXPECT_FALSE(fileExists(path));

    writeBytes(path, "a\r\n");
    // `flock` belongs to the open file, not to the process, so this second descriptor conflicts
    // with the append as another program's would. Even a shared lock is enough to refuse the
    // default append.
    const int other = ::open(path.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(other, LOCK_SH), 0);
    EXPECT_EQ(appendToFile(path, "x\r\n"), AppendResult::CannotOpen);
    EXPECT_EQ(readBytes(path), "a\r\n");
    // A reader's lock never holds up an append of the guard's holder.
    EXPECT_EQ(appendToFile(path, "y\r\n", AppendLock::Guarded), AppendResult::Written);
    ::close(other);
    EXPECT_EQ(readBytes(path), "a\r\ny\r\n");
}

// A write that fails half-way (the disk is full; here the file size limit) cuts the file back, so
// no partial record is left to count later.
TEST(FileOps, FailedAppendLeavesTheOldSize)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    const std::string before = "1;200501101000;u;;;\r\n";
    writeBytes(path, before);
    const std::string record = "1;200501101004;u;Проект А;Анализ;\r\n";
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Leaves room for 10 bytes of the longer record, so the write starts and then fails. Only the
    // soft limit is lowered; with the hard one unchanged it can be raised again.
    const rlimit small{before.size() + 10, limit.rlim_max};
    // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is only stored here and checked once limit and handler are back, so a failing
    // check cannot leave them changed for later tests.
    const AppendResult appended = appendToFile(path, record);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(appended, AppendResult::WriteFailed);
    EXPECT_EQ(readBytes(path), before);
}

TEST(FileOps, CreateNewFileLeavesAnExistingFileAlone)
{
    TempDir dir;
    const std::string path = dir.file("list.txt");
    EXPECT_EQ(createNewFile(path), CreateResult::Created);
    EXPECT_EQ(readBytes(path), "");
    writeBytes(path, "keep\r\n");
    EXPECT_EQ(createNewFile(path), CreateResult::Existed);
    EXPECT_EQ(readBytes(path), "keep\r\n");
    // A missing parent folder is not created; the call fails.
    EXPECT_EQ(createNewFile(dir.file("missing/list.txt")), CreateResult::Failed);
}

TEST(FileOps, ReadWholeFileKeepsEveryByte)
{
    TempDir dir;
    const std::string path = dir.file("f");
    // The length is given because the string contains a zero byte, at which a plain literal would
    // end.
    const std::string bytes("a\0b\r\n\xC0\xFF", 7);
    writeBytes(path, bytes);
    std::string content;
    ASSERT_TRUE(readWholeFile(path, content));
    EXPECT_EQ(content, bytes);
    EXPECT_FALSE(readWholeFile(dir.file("none"), content));
    // A failed read empties the output, so the bytes of the earlier successful read do not linger.
    EXPECT_TRUE(content.empty());
    EXPECT_FALSE(readWholeFile(dir.path(), content));
}

TEST(AtomicFile, ReplacesWholeAndKeepsPermissions)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    writeBytes(path, "old\r\n");
    // Set by `chmod` because the mode of a newly written file depends on the umask. The
    // replacement must carry 0640 over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(AtomicFile::replace(path, "new\r\n"));
    EXPECT_EQ(readBytes(path), "new\r\n");
    struct stat info
    {
    };
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFile, DiscardedOrFailedReplaceLeavesTheOriginal)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    writeBytes(path, "old\r\n");
    {
        // The block ends without `commit()`, so the destructor has to drop the half-written
        // content.
        AtomicFile file;
        ASSERT_TRUE(file.open(path));
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_EQ(readBytes(path), "old\r\n");

    // A writer holding the file: the replace is refused instead of racing it.
    const int other = ::open(path.c_str(), O_RDWR);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    EXPECT_FALSE(AtomicFile::replace(path, "new\r\n"));
    ::close(other);
    EXPECT_EQ(readBytes(path), "old\r\n");

    EXPECT_FALSE(AtomicFile::replace(dir.file("missing/proto.zlg"), "x"));
    // No temporary files are left behind.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        ++entries;
    }
    // Only the protocol file itself remains after one discarded and two refused rewrites.
    EXPECT_EQ(entries, 1);
}

// A temporary that no rewrite holds and nobody has written to for a while was left by one that
// was killed; the next rewrite removes it. A fresh one may belong to a rewrite that has not yet
// locked it, and a locked one to a rewrite in progress: both stay.
TEST(AtomicFile, RemovesTheTemporariesOfKilledRewrites)
{
    TempDir dir;
    for (const char* name : {".zelta-dead01", ".zelta-live01", ".zelta-new001", ".zelta-other"}) {
        writeBytes(dir.file(name), name);
    }
    // Access and modification time, both an hour back. `.zelta-new001` is left out and keeps its
    // fresh time.
    const timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
    for (const char* name : {".zelta-dead01", ".zelta-live01", ".zelta-other"}) {
        ASSERT_EQ(::utimensat(AT_FDCWD, dir.file(name).c_str(), hourAgo, 0), 0);
    }
    const int live = ::open(dir.file(".zelta-live01").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    ASSERT_TRUE(AtomicFile::replace(dir.file("proto.zlg"), "new\r\n"));
    ::close(live);
    EXPECT_FALSE(fileExists(dir.file(".zelta-dead01")));
    // `.zelta-other` stays although it is old and unlocked: the prefix alone does not make a file
    // a leftover temporary.
    for (const char* name : {".zelta-live01", ".zelta-new001", ".zelta-other"}) {
        EXPECT_TRUE(fileExists(dir.file(name))) << name;
    }
}

// A link is kept and its target rewritten; what is not a regular, writable file is refused.
TEST(AtomicFile, RewritesTheTargetOfALinkAndRefusesOtherFiles)
{
    TempDir dir;
    writeBytes(dir.file("target"), "old\r\n");
    // The target is relative and so resolved from the link's own folder, not from the working
    // directory.
    std::filesystem::create_symlink("target", dir.file("link"));
    ASSERT_TRUE(AtomicFile::replace(dir.file("link"), "new\r\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link")));
    EXPECT_EQ(readBytes(dir.file("target")), "new\r\n");

    writeBytes(dir.file("readonly"), "old\r\n");
    ASSERT_EQ(::chmod(dir.file("readonly").c_str(), 0444), 0);
    // A plain blocking open of a fifo for reading waits for a writer, so the rewrite and the read
    // below must refuse it without hanging.
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const std::pair<std::string, int> refused[] = {{"readonly", errReadOnlyFile},
                                                   {"fifo", errNotRegularFile}};
    for (const auto& [name, reason] : refused) {
        AtomicFile file;
        EXPECT_FALSE(file.open(dir.file(name))) << name;
        EXPECT_EQ(file.error(), reason) << name;
    }
    EXPECT_EQ(readBytes(dir.file("readonly")), "old\r\n");
    std::string content;
    EXPECT_FALSE(readWholeFile(dir.file("fifo"), content));
    EXPECT_EQ(errno, errNotRegularFile);
}

TEST(AtomicFile, AppendAfterReplaceLandsInTheNewFile)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    writeBytes(path, "old\r\n");
    ASSERT_TRUE(AtomicFile::replace(path, "new\r\n"));
    // The append opens the path anew and so reaches the file that the replacement put there.
    ASSERT_EQ(appendToFile(path, "more\r\n"), AppendResult::Written);
    EXPECT_EQ(readBytes(path), "new\r\nmore\r\n");
}

// Two objects in one process already exclude each other, and releasing the first is enough for the
// second to succeed. The path check needs `XDG_RUNTIME_DIR` to be set, since `getenv` returns null
// otherwise.
TEST(InstanceLock, OneHolderAtATime)
{
    InstanceLock first;
    InstanceLock second;
    ASSERT_TRUE(first.acquire("Zelta_TEST_MUTEX"));
    EXPECT_FALSE(second.acquire("Zelta_TEST_MUTEX"));
    first.release();
    EXPECT_TRUE(second.acquire("Zelta_TEST_MUTEX"));
    EXPECT_EQ(InstanceLock::lockPath("Zelta_TEST_MUTEX"),
              std::string(std::getenv("XDG_RUNTIME_DIR")) + "/Zelta_TEST_MUTEX.lock");
}

// Anybody could have made a folder open to all, or a link: the lock goes to a private one.
TEST(InstanceLock, LockFolderIsTheUsersOwn)
{
    // Copied before the loop changes the variable, so it can be restored at the end.
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    TempDir dir;
    const std::string open = dir.file("open");
    ASSERT_EQ(::mkdir(open.c_str(), 0700), 0);
    // The umask can strip bits from the mode given to `mkdir`; `chmod` sets exactly 0777.
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    // The link leads to the usual runtime folder, so being a link is what rules it out.
    std::filesystem::create_directory_symlink(runtime, dir.file("link"));
    for (const std::string& folder : {open, dir.file("link")}) {
        ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        const std::string path = InstanceLock::lockPath("Zelta_TEST_MUTEX");
        EXPECT_EQ(path.find(dir.path()), std::string::npos) << path;
        struct stat info
        {
        };
        const std::string lockFolder = path.substr(0, path.rfind('/'));
        // `lstat` does not follow links, so a link in place of the folder would fail the directory
        // check. The folder must already exist once `lockPath` has returned, belong to the user
        // and give no rights to group or others.
        ASSERT_EQ(::lstat(lockFolder.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & 077) == 0) << path;
    }
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

} // namespace

} // namespace zelta
