/*
 * Checks on Windows that a file is replaced as a whole or not at all. New contents become visible
 * only once they are committed; a replacement that is refused or abandoned leaves the original as
 * it was. Counting the folder's entries afterwards shows that no temporary file stays behind.
 */
#include "platform/AtomicFile.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"
#include "tests/support/TempDir.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace zelta {

namespace {

class WinAtomicFileTest : public testing::Test
{
protected:
    size_t filesInFolder() const
    {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(m_dir.path()),
                                                 std::filesystem::directory_iterator()));
    }

    TempDir m_dir;
    // Made from m_dir, which therefore has to be declared first.
    std::string m_path = m_dir.file("proto.zlg");
};

TEST_F(WinAtomicFileTest, ReplacesWholeAndLeavesNothingBehind)
{
    writeBytes(m_path, "old contents\r\n");
    ASSERT_TRUE(AtomicFile::replace(m_path, std::string(200000, 'x')));
    EXPECT_EQ(readBytes(m_path), std::string(200000, 'x'));
    ASSERT_TRUE(AtomicFile::replace(m_dir.file("new.txt"), "new\r\n"));
    EXPECT_EQ(readBytes(m_dir.file("new.txt")), "new\r\n");
    EXPECT_EQ(filesInFolder(), 2u);
}

TEST_F(WinAtomicFileTest, OriginalStaysUntilCommit)
{
    writeBytes(m_path, "old\r\n");
    {
        // Leaves the block without a commit, which has to drop the new text and whatever file held
        // it.
        AtomicFile file;
        ASSERT_TRUE(file.open(m_path));
        ASSERT_TRUE(file.write("new\r\n"));
        EXPECT_EQ(readBytes(m_path), "old\r\n");
    }
    EXPECT_EQ(readBytes(m_path), "old\r\n");
    EXPECT_EQ(filesInFolder(), 1u);
}

// A writer holding the file, a read-only file and a folder are refused; the original stays.
TEST_F(WinAtomicFileTest, RefusesWhatItMayNotReplace)
{
    writeBytes(m_path, "old\r\n");
    {
        // Shares reading, writing and deleting, so it is the lock alone that makes the replacement
        // fail.
        const HANDLE other = ::CreateFileW(widen(m_path).c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, 0, nullptr);
        ASSERT_TRUE(lockForWriting(other));
        EXPECT_FALSE(AtomicFile::replace(m_path, "new\r\n"));
        ::CloseHandle(other);
    }
    ASSERT_TRUE(::SetFileAttributesW(widen(m_path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(AtomicFile::replace(m_path, "new\r\n"));
    // Windows does not delete read-only files, so the attribute is lifted again before the folder
    // goes.
    ASSERT_TRUE(::SetFileAttributesW(widen(m_path).c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(readBytes(m_path), "old\r\n");
    EXPECT_FALSE(AtomicFile::replace(m_dir.path(), "new\r\n"));
    EXPECT_EQ(filesInFolder(), 1u);
}

} // namespace

} // namespace zelta
