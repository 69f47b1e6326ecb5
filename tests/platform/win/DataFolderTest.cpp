#include "platform/DataFolder.h"
#include "platform/win/WideText.h"
#include "tests/support/TempDir.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace {

// A program folder the user may write to keeps the files; otherwise they go to
// %LOCALAPPDATA%\Zelta\, which is created.
TEST(WinDataFolder, ProgramFolderOrLocalAppData)
{
    CTempDir program;
    EXPECT_EQ(DefaultFileFolder(program.Path()), program.Path() + "\\");
    EXPECT_EQ(DefaultFileFolder(program.Path() + "\\"), program.Path() + "\\");

    CTempDir local;
    _putenv_s("LOCALAPPDATA", local.Path().c_str());
    const std::string expected = local.Path() + "\\Zelta\\";
    EXPECT_EQ(DefaultFileFolder(program.Path() + "\\missing"), expected);
    const DWORD attributes = ::GetFileAttributesW(Widen(expected).c_str());
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace
