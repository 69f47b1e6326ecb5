#include "platform/FileOps.h"
#include "platform/LargeBuffer.h"
#include "platform/win/Handle.h"
#include "platform/win/WideText.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Another process's handle on the file, as a writer of its own would hold it.
class CForeignHandle
{
public:
    CForeignHandle(const std::string& path, DWORD access, DWORD share)
        : handle(::CreateFileW(Widen(path).c_str(), access, share, nullptr, OPEN_EXISTING, 0, nullptr))
    {
    }
    ~CForeignHandle()
    {
        if (handle != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle);
        }
    }
    HANDLE Get() const { return handle; }

private:
    HANDLE handle;
};

class WinFileOpsTest : public testing::Test
{
protected:
    CTempDir dir;
    std::string path = dir.File("proto.zlg");
};

TEST_F(WinFileOpsTest, ReadKeepsEveryByte)
{
    const std::string bytes("1;a\r\n\0;b\nc\rd", 12);
    WriteBytes(path, bytes);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, content));
    EXPECT_EQ(content, bytes);
    CLargeBuffer large;
    ASSERT_TRUE(ReadWholeFile(path, large));
    EXPECT_EQ(std::string(large.Data(), large.Size()), bytes);

    EXPECT_FALSE(ReadWholeFile(dir.File("missing"), content));
    EXPECT_EQ(content, "");
    EXPECT_FALSE(ReadWholeFile(dir.Path(), content));
}

TEST_F(WinFileOpsTest, AppendEndsAHandEditedLineFirst)
{
    EXPECT_EQ(AppendToFile(path, "1;x;\r\n"), AppendResult::CannotOpen);
    EXPECT_EQ(CreateNewFile(path), CreateResult::Created);
    EXPECT_EQ(CreateNewFile(path), CreateResult::Existed);
    EXPECT_EQ(AppendToFile(path, "1;a;\r\n"), AppendResult::Written);
    WriteBytes(path, ReadBytes(path) + "2;b;");
    EXPECT_EQ(AppendToFile(path, "3;c;\r\n"), AppendResult::Written);
    EXPECT_EQ(ReadBytes(path), "1;a;\r\n2;b;\r\n3;c;\r\n");
}

// Another writer's lock or write handle refuses the append; readers meanwhile read everything.
TEST_F(WinFileOpsTest, AnotherWriterRefusesTheAppendButNotTheRead)
{
    WriteBytes(path, "1;a;\r\n");
    {
        const CForeignHandle other(path, GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        ASSERT_TRUE(LockForWriting(other.Get()));
        EXPECT_EQ(AppendToFile(path, "2;b;\r\n"), AppendResult::CannotOpen);
        std::string content;
        ASSERT_TRUE(ReadWholeFile(path, content));
        EXPECT_EQ(content, "1;a;\r\n");
    }
    {
        const CForeignHandle other(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE);
        ASSERT_NE(other.Get(), INVALID_HANDLE_VALUE);
        EXPECT_EQ(AppendToFile(path, "2;b;\r\n"), AppendResult::CannotOpen);
    }
    EXPECT_EQ(AppendToFile(path, "2;b;\r\n"), AppendResult::Written);
    EXPECT_EQ(ReadBytes(path), "1;a;\r\n2;b;\r\n");
}

// Paths are UTF-8 in the program and UTF-16 on Windows: Cyrillic names reach the disk intact.
TEST_F(WinFileOpsTest, CyrillicPathsAreTheSameFiles)
{
    const std::string name = dir.File("Протокол работ.zlg");
    EXPECT_EQ(CreateNewFile(name), CreateResult::Created);
    EXPECT_TRUE(FileExists(name));
    EXPECT_EQ(AppendToFile(name, "1;я;\r\n"), AppendResult::Written);
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(Widen(dir.Path() + "\\*.zlg").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    ::FindClose(search);
    EXPECT_EQ(std::wstring(found.cFileName), L"Протокол работ.zlg");
    std::string content;
    ASSERT_TRUE(ReadWholeFile(name, content));
    EXPECT_EQ(content, "1;я;\r\n");
}

} // namespace
