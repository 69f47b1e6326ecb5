#include "cli/CtlModuleLoader.h"
#include "cli/ZeltaCtl.h"
#include "tests/cli/ShellRun.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

const char* const oneDay = "1;202403040900;u;Alpha;Design;\r\n2;202403041000;u;;;\r\n";

// The dynamic section's NEEDED entries of an ELF file.
std::string Needed(const std::string& file)
{
    std::string output;
    EXPECT_EQ(Shell("readelf -d " + ShellWord(file) + " | grep NEEDED", output), 0) << output;
    return output;
}

// zeltactl starts without Qt and without the input sources' libraries; its modules hold them.
TEST(CtlModule, OnlyTheModulesLinkQtAndTheInputLibraries)
{
    const std::string tool = Needed(ZELTACTL_PATH);
    EXPECT_NE(tool.find("libc.so"), std::string::npos);
    for (const char* library : {"libQt", "libxcb", "libwayland", "libsystemd"}) {
        EXPECT_EQ(tool.find(library), std::string::npos) << library << " in " << tool;
    }
    // The tests run from build/bin as zeltactl does, so they find the same modules.
    EXPECT_NE(Needed(CtlModulePath("libZeltaCtlQt.so")).find("libQt6Gui"), std::string::npos);
    EXPECT_NE(Needed(CtlModulePath("libZeltaCtlIdle.so")).find("libwayland-client"), std::string::npos);
}

class CtlWithoutModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(dir.File("inst/bin"));
        std::filesystem::copy_file(ZELTACTL_PATH, tool);
        WriteBytes(proto, oneDay);
    }

    int Run(const std::string& args, std::string& output)
    {
        return Shell("TZ=MSK-3 HOME=" + ShellWord(dir.Path()) + " XDG_CONFIG_HOME=" + ShellWord(dir.Path()) +
                         " " + ShellWord(tool) + " " + args,
                     output);
    }

    CTempDir dir;
    std::string tool = dir.File("inst/bin/zeltactl");
    std::string module = dir.File("inst/lib/zelta/libZeltaCtlQt.so");
    std::string proto = dir.File("proto.zlg");
};

// With --user and a protocol the reports need neither the profile nor the module.
TEST_F(CtlWithoutModuleTest, ReportsRunWithoutTheModule)
{
    for (const std::string command : {"report --summary", "report --statistics", "export"}) {
        const std::string args = command + " --from 2024-03-04 --to 2024-03-04 --now 202403051200 --user u ";
        std::string withModule;
        std::string output;
        EXPECT_EQ(Shell("TZ=MSK-3 " + ShellWord(ZELTACTL_PATH) + " " + args + ShellWord(proto), withModule),
                  0);
        EXPECT_EQ(Run(args + ShellWord(proto), output), CZeltaCtl::Ok) << output;
        EXPECT_EQ(output, withModule);
        EXPECT_NE(output.find("Alpha"), std::string::npos) << output;
    }
}

// The commands that need a module say where it was looked for, and do nothing.
TEST_F(CtlWithoutModuleTest, CommandsThatNeedItNameThePath)
{
    const std::string missing = "Модуль zeltactl не найден: " + module + ": " + std::strerror(ENOENT) + "\n";
    const std::string chart = "chart --output " + ShellWord(dir.File("c.svg")) + " " + ShellWord(proto);
    for (const std::string& args :
         {chart, std::string("check"), std::string("compact"), "report --summary " + ShellWord(proto)}) {
        std::string output;
        EXPECT_EQ(Run(args, output), CZeltaCtl::NotDone) << args;
        EXPECT_EQ(output, missing) << args;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("c.svg")));
    std::string idle;
    EXPECT_EQ(Run("idle", idle), CZeltaCtl::NotDone);
    EXPECT_EQ(idle, "Модуль zeltactl не найден: " + dir.File("inst/lib/zelta/libZeltaCtlIdle.so") + ": " +
                        std::strerror(ENOENT) + "\n");

    // A file that is no module is refused, without a crash.
    std::filesystem::create_directories(dir.File("inst/lib/zelta"));
    WriteBytes(module, "not a library");
    std::string output;
    EXPECT_EQ(Run(chart, output), CZeltaCtl::NotDone);
    EXPECT_EQ(output.rfind("Не удалось загрузить модуль zeltactl " + module + ": ", 0), 0u) << output;
}

} // namespace
