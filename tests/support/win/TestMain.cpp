#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>

// The Windows tests run in a Wine prefix of their own (or on a test machine), so the registry
// they write is a test registry; each process still gets its own temporary folder as TEMP.
int main(int argc, char** argv)
{
    zelta::TempDir base;
    const std::string temp = base.path();
    _putenv_s("TEMP", temp.c_str());
    _putenv_s("TMP", temp.c_str());
    _putenv_s("LOCALAPPDATA", temp.c_str());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
