#include "cli/AutostartCtl.h"
#include "cli/ZeltaCtl.h"
#include "tests/cli/ShellRun.h"
#include "tests/support/TempDir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

void MakeProgram(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    WriteBytes(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
}

class AutostartCtlTest : public testing::Test
{
protected:
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", config.Path().c_str(), 1); }

    int Run(const std::string& programPath, const std::vector<std::string>& args)
    {
        out.str("");
        err.str("");
        return CAutostartCtl(out, err, programPath).Run(args);
    }

    CTempDir config;
    CTempDir programs;
    std::string entry = config.Path() + "/autostart/zelta.desktop";
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(AutostartCtlTest, RoundTrip)
{
    const std::string program = programs.File("bin/Zelta");
    MakeProgram(program);
    EXPECT_EQ(Run(program, {"status"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str(), "Автозапуск выключен\n");

    EXPECT_EQ(Run(program, {"on"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str(), "Автозапуск включен: " + entry + "\n");
    const std::string text = ReadBytes(entry);
    EXPECT_NE(text.find("\nExec=\"" + program + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Верталь-Time\n"), std::string::npos) << text;

    EXPECT_EQ(Run(program, {"status"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str(), "Автозапуск включен: " + entry + "\n");

    EXPECT_EQ(Run(program, {"off"}), CZeltaCtl::Ok);
    EXPECT_FALSE(std::filesystem::exists(entry));
    EXPECT_EQ(Run(program, {"status"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str(), "Автозапуск выключен\n");
    EXPECT_EQ(Run(program, {"off"}), CZeltaCtl::Ok) << "off twice is still off";
}

TEST_F(AutostartCtlTest, ExecQuotingPassesTheValidator)
{
    struct Case
    {
        const char* folder;
        const char* exec; // the quoted program path as it must stand in the file
    };
    const Case cases[] = {
        {"plain", "\"@/plain/Zelta\""},
        {"with space", "\"@/with space/Zelta\""},
        {"dollar$HOME", "\"@/dollar\\\\$HOME/Zelta\""},
        {"quote\"and`tick", "\"@/quote\\\\\"and\\\\`tick/Zelta\""},
        {"back\\slash", "\"@/back\\\\\\\\slash/Zelta\""},
        {"percent%u", "\"@/percent%%u/Zelta\""},
        {"Проекты 'и' задачи", "\"@/Проекты 'и' задачи/Zelta\""},
    };
    for (const Case& c : cases) {
        const std::string program = programs.File(c.folder) + "/Zelta";
        MakeProgram(program);
        ASSERT_EQ(Run(program, {"on"}), CZeltaCtl::Ok) << err.str();
        std::string exec = c.exec;
        exec.replace(exec.find('@'), 1, programs.Path());
        EXPECT_NE(ReadBytes(entry).find("\nExec=" + exec + "\n"), std::string::npos) << ReadBytes(entry);
        std::string output;
        EXPECT_EQ(Shell("desktop-file-validate " + ShellWord(entry), output), 0)
            << c.folder << ": " << output;
        EXPECT_EQ(Run(program, {"status"}), CZeltaCtl::Ok);
        EXPECT_EQ(out.str(), "Автозапуск включен: " + entry + "\n") << c.folder;
    }
}

TEST_F(AutostartCtlTest, RefusesWhatCannotStart)
{
    struct Case
    {
        const char* name;
        std::string program;
        const char* message;
    };
    const std::string newline = programs.File("new\nline") + "/Zelta";
    MakeProgram(newline);
    const std::string latin1 = programs.File("caf\xE9") + "/Zelta";
    MakeProgram(latin1);
    const Case cases[] = {
        {"missing", programs.File("none/Zelta"), "zeltactl: программа не найдена: "},
        {"relative", "Zelta", "zeltactl: программа не найдена: "},
        {"line break", newline, "zeltactl: путь к программе нельзя записать в файл автозапуска: "},
        {"not UTF-8", latin1, "zeltactl: путь к программе нельзя записать в файл автозапуска: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.program, {"on"}), CZeltaCtl::NotDone) << c.name;
        EXPECT_EQ(err.str(), c.message + c.program + "\n") << c.name;
        EXPECT_FALSE(std::filesystem::exists(entry)) << c.name;
    }
}

TEST_F(AutostartCtlTest, StatusOfAnEntrySwitchedOffOrPointingElsewhere)
{
    const std::string program = programs.File("bin/Zelta");
    MakeProgram(program);
    ASSERT_EQ(Run(program, {"on"}), CZeltaCtl::Ok);
    const std::string written = ReadBytes(entry);
    for (const char* key : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
        WriteBytes(entry, written + key);
        EXPECT_EQ(Run(program, {"status"}), CZeltaCtl::Ok);
        EXPECT_EQ(out.str(), "Автозапуск выключен\n") << key;
    }
    WriteBytes(entry, written);
    EXPECT_EQ(Run(programs.File("other/Zelta"), {"status"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str(), "Автозапуск включен: " + entry +
                             "\nФайл запускает другую программу; чтобы запускать " +
                             programs.File("other/Zelta") + ", выполните: zeltactl autostart on\n");
}

TEST_F(AutostartCtlTest, EntryFolderFollowsTheEnvironment)
{
    struct Case
    {
        const char* configHome; // nullptr: unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/cfg", "/home/u", "/x/cfg/autostart/zelta.desktop"},
        {"/x/cfg/", "/home/u", "/x/cfg/autostart/zelta.desktop"},
        {nullptr, "/home/u", "/home/u/.config/autostart/zelta.desktop"},
        {"", "/home/u/", "/home/u/.config/autostart/zelta.desktop"},
        {"relative/cfg", "/home/u", "/home/u/.config/autostart/zelta.desktop"},
        {nullptr, "relative", ""},
    };
    const std::string home = std::getenv("HOME");
    for (const Case& c : cases) {
        if (c.configHome) {
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(CAutostartCtl::EntryPath(), c.expected) << (c.configHome ? c.configHome : "(unset)");
    }
    ::setenv("HOME", home.c_str(), 1);
}

TEST_F(AutostartCtlTest, WrongUsage)
{
    const std::vector<std::string> cases[] = {{}, {"maybe"}, {"on", "off"}};
    for (const auto& args : cases) {
        EXPECT_EQ(Run(programs.File("Zelta"), args), CZeltaCtl::Usage);
        EXPECT_EQ(err.str(), std::string("zeltactl: укажите on, off или status\n") + CZeltaCtl::UsageText());
    }
}

// The real tool finds the program beside itself, wherever it was put.
TEST_F(AutostartCtlTest, ToolStartsTheProgramBesideIt)
{
    const std::string folder = programs.File("inst all/bin");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ZELTACTL_PATH, folder + "/zeltactl");
    MakeProgram(folder + "/Zelta");
    const std::string tool =
        "XDG_CONFIG_HOME=" + ShellWord(config.Path()) + " " + ShellWord(folder + "/zeltactl");
    std::string output;
    EXPECT_EQ(Shell(tool + " autostart on", output), 0) << output;
    EXPECT_NE(ReadBytes(entry).find("\nExec=\"" + folder + "/Zelta\"\n"), std::string::npos);
    EXPECT_EQ(Shell(tool + " autostart status", output), 0);
    EXPECT_EQ(output, "Автозапуск включен: " + entry + "\n");
    EXPECT_EQ(Shell(tool + " autostart off", output), 0);
    EXPECT_EQ(Shell(tool + " autostart status", output), 0);
    EXPECT_EQ(output, "Автозапуск выключен\n");
}

} // namespace
