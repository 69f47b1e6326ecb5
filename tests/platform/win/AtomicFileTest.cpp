#include "platform/AtomicFile.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class WinAtomicFileTest : public testing::Test
{
protected:
    size_t FilesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                                 std::filesystem::directory_iterator()));
    }

    CTempDir dir;
    std::string path = dir.File("proto.zlg");
};

TEST_F(WinAtomicFileTest, ReplacesWholeAndLeavesNothingBehind)
{
    WriteBytes(path, "old contents\r\n");
    ASSERT_TRUE(CAtomicFile::Replace(path, std::string(200000, 'x')));
    EXPECT_EQ(ReadBytes(path), std::string(200000, 'x'));
    ASSERT_TRUE(CAtomicFile::Replace(dir.File("new.txt"), "new\r\n"));
    EXPECT_EQ(ReadBytes(dir.File("new.txt")), "new\r\n");
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(WinAtomicFileTest, OriginalStaysUntilCommit)
{
    WriteBytes(path, "old\r\n");
    {
        CAtomicFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.Write("new\r\n"));
        EXPECT_EQ(ReadBytes(path), "old\r\n");
    }
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_EQ(FilesInFolder(), 1u);
}

// A writer holding the file, a read-only file and a folder are refused; the original stays.
TEST_F(WinAtomicFileTest, RefusesWhatItMayNotReplace)
{
    WriteBytes(path, "old\r\n");
    {
        const HANDLE other = ::CreateFileW(Widen(path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        ASSERT_TRUE(LockForWriting(other));
        EXPECT_FALSE(CAtomicFile::Replace(path, "new\r\n"));
        ::CloseHandle(other);
    }
    ASSERT_TRUE(::SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CAtomicFile::Replace(path, "new\r\n"));
    ASSERT_TRUE(::SetFileAttributesW(Widen(path).c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(ReadBytes(path), "old\r\n");
    EXPECT_FALSE(CAtomicFile::Replace(dir.Path(), "new\r\n"));
    EXPECT_EQ(FilesInFolder(), 1u);
}

} // namespace
