/*
 * Checks reading, creating and appending to files on Windows, above all beside another open
 * handle. Reads return the bytes unchanged, an append goes only to an existing file that nobody
 * else is writing, and UTF-8 paths name the same files as their UTF-16 forms.
 */
#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

// Another process's handle on the file, as a writer of its own would hold it.
class ForeignHandle
{
public:
    // A failed open is kept as INVALID_HANDLE_VALUE, which the destructor skips; tests have to
    // check get() or what they do with it.
    ForeignHandle(const std::string& path, DWORD access, DWORD share)
        : m_handle(::CreateFileW(widen(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~ForeignHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(m_handle);
        }
    }
    HANDLE get() const { return m_handle; }

private:
    HANDLE m_handle;
};

class WinFileOpsTest : public testing::Test
{
protected:
    TempDir m_dir;
    std::string m_path = m_dir.file("proto.zlg");
};

TEST_F(WinFileOpsTest, ReadKeepsEveryByte)
{
    // The length is given because of the zero byte inside; without it the string would end after
    // the first 5 bytes.
    const std::string bytes("1;a\r\n\0;b\nc\rd", 12);
    writeBytes(m_path, bytes);
    std::string content;
    ASSERT_TRUE(readWholeFile(m_path, content));
    EXPECT_EQ(content, bytes);
    LargeBuffer large;
    ASSERT_TRUE(readWholeFile(m_path, large));
    EXPECT_EQ(std::string(large.data(), large.size()), bytes);

    EXPECT_FALSE(readWholeFile(m_dir.file("missing"), content));
    // The failed read has emptied content, which still held the bytes read before.
    EXPECT_EQ(content, "");
    EXPECT_FALSE(readWholeFile(m_dir.path(), content));
}

TEST_F(WinFileOpsTest, AppendEndsAHandEditedLineFirst)
{
    // Appending does not create the file; createNewFile has to come first.
    EXPECT_EQ(appendToFile(m_path, "1;x;\r\n"), AppendResult::CannotOpen);
    EXPECT_EQ(createNewFile(m_path), CreateResult::Created);
    EXPECT_EQ(createNewFile(m_path), CreateResult::Existed);
    EXPECT_EQ(appendToFile(m_path, "1;a;\r\n"), AppendResult::Written);
    // Leaves the last line without its end. The next append has to add \r\n first, or 2;b; and
    // 3;c; would run together.
    writeBytes(m_path, readBytes(m_path) + "2;b;");
    EXPECT_EQ(appendToFile(m_path, "3;c;\r\n"), AppendResult::Written);
    EXPECT_EQ(readBytes(m_path), "1;a;\r\n2;b;\r\n3;c;\r\n");
}

// Another writer's lock or write handle refuses the append; readers meanwhile read everything.
TEST_F(WinFileOpsTest, AnotherWriterRefusesTheAppendButNotTheRead)
{
    writeBytes(m_path, "1;a;\r\n");
    {
        // Shares everything, so only the lock taken next can refuse the append.
        const ForeignHandle other(m_path, GENERIC_READ,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(lockForWriting(other.get()));
        EXPECT_EQ(appendToFile(m_path, "2;b;\r\n"), AppendResult::CannotOpen);
        std::string content;
        ASSERT_TRUE(readWholeFile(m_path, content));
        EXPECT_EQ(content, "1;a;\r\n");
    }
    {
        // Takes no lock: an open handle with write access is enough to refuse the append, although
        // it shares writing itself.
        const ForeignHandle other(m_path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_NE(other.get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(appendToFile(m_path, "2;b;\r\n"), AppendResult::CannotOpen);
    }
    // Both handles are closed by now, so the same append succeeds, and the refused ones have left
    // no text.
    EXPECT_EQ(appendToFile(m_path, "2;b;\r\n"), AppendResult::Written);
    EXPECT_EQ(readBytes(m_path), "1;a;\r\n2;b;\r\n");
}

// Paths are UTF-8 in the program and UTF-16 on Windows: Cyrillic names reach the disk intact.
TEST_F(WinFileOpsTest, CyrillicPathsAreTheSameFiles)
{
    const std::string name = m_dir.file("Протокол работ.zlg");
    EXPECT_EQ(createNewFile(name), CreateResult::Created);
    EXPECT_TRUE(fileExists(name));
    EXPECT_EQ(appendToFile(name, "1;я;\r\n"), AppendResult::Written);
    // Lists the folder through Windows itself, since a name converted wrongly but in the same way
    // each time would pass the checks above.
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(widen(m_dir.path() + "\\*.zlg").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    ::FindClose(search);
    EXPECT_EQ(std::wstring(found.cFileName), L"Протокол работ.zlg");
    std::string content;
    ASSERT_TRUE(readWholeFile(name, content));
    EXPECT_EQ(content, "1;я;\r\n");
}

} // namespace

} // namespace zelta
