#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

// Every test process gets its own XDG folders, so nothing a test writes reaches the real profile,
// and a private runtime folder for the single-instance lock.
int main(int argc, char** argv)
{
    std::string base = (std::filesystem::temp_directory_path() / "zelta-test-XXXXXX").string();
    if (!::mkdtemp(base.data())) {
        return 2;
    }
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "XDG_CONFIG_DIRS"}) {
        const std::string folder = base + "/" + name;
        ::mkdir(folder.c_str(), 0700);
        ::setenv(name, folder.c_str(), 1);
    }
    ::setenv("HOME", base.c_str(), 1);
    tzset();
    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    std::filesystem::remove_all(base, ignored);
    return result;
}
