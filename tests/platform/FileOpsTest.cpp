#include "platform/FileOps.h"
#include "platform/AtomicFile.h"
#include "platform/InstanceLock.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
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

} // namespace
