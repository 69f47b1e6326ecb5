/*
 * Points LOCALAPPDATA at a temporary folder and checks the path and the existence of the folder
 * returned for the user's files.
 */
#include "platform/DataFolder.h"
#include "platform/win/WideText.h"
#include "tests/support/TempDir.h"

#include <windows.h>

#include <gtest/gtest.h>

namespace zelta {

namespace {

// The user's files go to %LOCALAPPDATA%\Zelta\, which is created.
TEST(WinDataFolder, LocalAppDataZelta)
{
    TempDir local;
    _putenv_s("LOCALAPPDATA", local.path().c_str());
    const std::string expected = local.path() + "\\Zelta\\";
    EXPECT_EQ(userDataFolder(), expected);
    const DWORD attributes = ::GetFileAttributesW(widen(expected).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so the directory check alone would pass for a
    // missing folder.
    EXPECT_NE(attributes, INVALID_FILE_ATTRIBUTES);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

} // namespace zelta
