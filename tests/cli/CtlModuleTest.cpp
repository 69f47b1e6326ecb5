#include "cli/CtlModuleLoader.h"
#include "cli/ZeltaCtl.h"
#include "tests/cli/ShellRun.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelta {

namespace {

const char* const oneDay = "1;202403040900;u;Alpha;Design;\r\n2;202403041000;u;;;\r\n";

// The dynamic section's NEEDED entries of an ELF file.
std::string needed(const std::string& file)
{
    std::string output;
    EXPECT_EQ(shell("readelf -d " + shellWord(file) + " | grep NEEDED", output), 0) << output;
    return output;
}

// zeltactl starts without Qt and without the input sources' libraries; its modules hold them.
TEST(CtlModule, OnlyTheModulesLinkQtAndTheInputLibraries)
{
    const std::string tool = needed(ZELTACTL_PATH);
    EXPECT_NE(tool.find("libc.so"), std::string::npos);
    for (const char* library : {"libQt", "libxcb", "libwayland", "libsystemd"}) {
        EXPECT_EQ(tool.find(library), std::string::npos) << library << " in " << tool;
    }
    // The tests run from build/bin as zeltactl does, so they find the same modules.
    EXPECT_NE(needed(ctlModulePath("libZeltaCtlQt.so")).find("libQt6Gui"), std::string::npos);
    EXPECT_NE(needed(ctlModulePath("libZeltaCtlIdle.so")).find("libwayland-client"), std::string::npos);
}

class CtlWithoutModuleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.file("inst/bin"));
        std::filesystem::copy_file(ZELTACTL_PATH, m_tool);
        writeBytes(m_proto, oneDay);
    }

    int run(const std::string& args, std::string& output)
    {
        return shell("TZ=MSK-3 HOME=" + shellWord(m_dir.path()) +
                         " XDG_CONFIG_HOME=" + shellWord(m_dir.path()) + " " + shellWord(m_tool) + " " + args,
                     output);
    }

    TempDir m_dir;
    std::string m_tool = m_dir.file("inst/bin/zeltactl");
    std::string m_module = m_dir.file("inst/lib/zelta/libZeltaCtlQt.so");
    std::string m_proto = m_dir.file("proto.zlg");
};

// With --user and a protocol the reports need neither the profile nor the module.
TEST_F(CtlWithoutModuleTest, ReportsRunWithoutTheModule)
{
    for (const std::string command : {"report --summary", "report --statistics", "export"}) {
        const std::string args = command + " --from 2024-03-04 --to 2024-03-04 --now 202403051200 --user u ";
        std::string withModule;
        std::string output;
        EXPECT_EQ(shell("TZ=MSK-3 " + shellWord(ZELTACTL_PATH) + " " + args + shellWord(m_proto), withModule),
                  0);
        EXPECT_EQ(run(args + shellWord(m_proto), output), ZeltaCtl::Ok) << output;
        EXPECT_EQ(output, withModule);
        EXPECT_NE(output.find("Alpha"), std::string::npos) << output;
    }
}

// The commands that need a module say where it was looked for, and do nothing.
TEST_F(CtlWithoutModuleTest, CommandsThatNeedItNameThePath)
{
    const std::string missing =
        "Модуль zeltactl не найден: " + m_module + ": " + std::strerror(ENOENT) + "\n";
    const std::string chart = "chart --output " + shellWord(m_dir.file("c.svg")) + " " + shellWord(m_proto);
    for (const std::string& args :
         {chart, std::string("check"), std::string("compact"), "report --summary " + shellWord(m_proto)}) {
        std::string output;
        EXPECT_EQ(run(args, output), ZeltaCtl::NotDone) << args;
        EXPECT_EQ(output, missing) << args;
    }
    EXPECT_FALSE(std::filesystem::exists(m_dir.file("c.svg")));
    std::string idle;
    EXPECT_EQ(run("idle", idle), ZeltaCtl::NotDone);
    EXPECT_EQ(idle, "Модуль zeltactl не найден: " + m_dir.file("inst/lib/zelta/libZeltaCtlIdle.so") + ": " +
                        std::strerror(ENOENT) + "\n");

    // A file that is no module is refused, without a crash.
    std::filesystem::create_directories(m_dir.file("inst/lib/zelta"));
    writeBytes(m_module, "not a library");
    std::string output;
    EXPECT_EQ(run(chart, output), ZeltaCtl::NotDone);
    EXPECT_EQ(output.rfind("Не удалось загрузить модуль zeltactl " + m_module + ": ", 0), 0u) << output;
}

} // namespace

} // namespace zelta
