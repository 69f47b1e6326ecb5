/*
 * Checks the autostart command, which writes, reads and removes a desktop entry that starts the
 * program at login. Most tests call AutostartCtl in this process through the fixture's run() and
 * then compare its exit code, its two output streams and the entry on disk. The fixture points
 * XDG_CONFIG_HOME at a temporary folder, so the entry lands there and not in the user's own
 * settings. The last test runs a copy of the real tool through the shell instead, because there
 * the tool has to find the program path by itself.
 */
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

namespace zelta {

namespace {

// Creates the parent folders too, so a test can name a nested path at once. The script has no
// commands: the tests look at the entry that names it, not at what it does.
void makeProgram(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    writeBytes(path, "#!/bin/sh\n");
    ::chmod(path.c_str(), 0755);
}

class AutostartCtlTest : public testing::Test
{
protected:
    // Set again for each test, since EntryFolderFollowsTheEnvironment leaves the variable changed.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", m_config.path().c_str(), 1); }

    // Clears both streams first, so m_out and m_err hold the output of the latest run alone.
    int run(const std::string& programPath, const std::vector<std::string>& args)
    {
        m_out.str("");
        m_err.str("");
        return AutostartCtl(m_out, m_err, programPath).run(args);
    }

    TempDir m_config;
    TempDir m_programs;
    // Built from m_config, which therefore has to stay declared above it.
    std::string m_entry = m_config.path() + "/autostart/zelta.desktop";
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(AutostartCtlTest, RoundTrip)
{
    const std::string program = m_programs.file("bin/Zelta");
    makeProgram(program);
    EXPECT_EQ(run(program, {"status"}), ZeltaCtl::Ok);
    EXPECT_EQ(m_out.str(), "Автозапуск выключен\n");

    EXPECT_EQ(run(program, {"on"}), ZeltaCtl::Ok);
    EXPECT_EQ(m_out.str(), "Автозапуск включен: " + m_entry + "\n");
    const std::string text = readBytes(m_entry);
    // The line breaks on both sides make the search match a whole line, not a part of a longer
    // one.
    EXPECT_NE(text.find("\nExec=\"" + program + "\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nName=Верталь-Time\n"), std::string::npos) << text;

    EXPECT_EQ(run(program, {"status"}), ZeltaCtl::Ok);
    EXPECT_EQ(m_out.str(), "Автозапуск включен: " + m_entry + "\n");

    EXPECT_EQ(run(program, {"off"}), ZeltaCtl::Ok);
    EXPECT_FALSE(std::filesystem::exists(m_entry));
    EXPECT_EQ(run(program, {"status"}), ZeltaCtl::Ok);
    EXPECT_EQ(m_out.str(), "Автозапуск выключен\n");
    EXPECT_EQ(run(program, {"off"}), ZeltaCtl::Ok) << "off twice is still off";
}

TEST_F(AutostartCtlTest, ExecQuotingPassesTheValidator)
{
    struct Case
    {
        const char* folder;
        const char* exec; // the quoted program path as it must stand in the file
    };
    // Two layers of escaping meet here. Quoting in Exec puts a backslash before a double quote,
    // backtick, dollar sign or backslash; the escaping of strings in desktop files then doubles
    // every backslash. So "$" gets two backslashes in front of it, and a single backslash in the
    // folder name ends up as four in the file. "%" is doubled because it would otherwise begin a
    // field code such as %u.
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
        const std::string program = m_programs.file(c.folder) + "/Zelta";
        makeProgram(program);
        ASSERT_EQ(run(program, {"on"}), ZeltaCtl::Ok) << m_err.str();
        std::string exec = c.exec;
        // "@" stands for the temporary folder, whose path is known only at run time.
        exec.replace(exec.find('@'), 1, m_programs.path());
        EXPECT_NE(readBytes(m_entry).find("\nExec=" + exec + "\n"), std::string::npos) << readBytes(m_entry);
        std::string output;
        EXPECT_EQ(shell("desktop-file-validate " + shellWord(m_entry), output), 0)
            << c.folder << ": " << output;
        // Reading the entry back has to undo the quoting. If the path came out different, status
        // would add its line about another program and the comparison below would fail.
        EXPECT_EQ(run(program, {"status"}), ZeltaCtl::Ok);
        EXPECT_EQ(m_out.str(), "Автозапуск включен: " + m_entry + "\n") << c.folder;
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
    const std::string newline = m_programs.file("new\nline") + "/Zelta";
    // This program and the next one do exist, so their refusal comes from the path itself and not
    // from a missing file.
    makeProgram(newline);
    // In UTF-8 the byte E9 opens a three-byte sequence, which the "/" after it cannot continue.
    const std::string latin1 = m_programs.file("caf\xE9") + "/Zelta";
    makeProgram(latin1);
    const Case cases[] = {
        {"missing", m_programs.file("none/Zelta"), "zeltactl: программа не найдена: "},
        {"relative", "Zelta", "zeltactl: программа не найдена: "},
        {"line break", newline, "zeltactl: путь к программе нельзя записать в файл автозапуска: "},
        {"not UTF-8", latin1, "zeltactl: путь к программе нельзя записать в файл автозапуска: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.program, {"on"}), ZeltaCtl::NotDone) << c.name;
        EXPECT_EQ(m_err.str(), c.message + c.program + "\n") << c.name;
        // A refusal must leave no entry behind.
        EXPECT_FALSE(std::filesystem::exists(m_entry)) << c.name;
    }
}

TEST_F(AutostartCtlTest, StatusOfAnEntrySwitchedOffOrPointingElsewhere)
{
    const std::string program = m_programs.file("bin/Zelta");
    makeProgram(program);
    ASSERT_EQ(run(program, {"on"}), ZeltaCtl::Ok);
    const std::string written = readBytes(m_entry);
    for (const char* key : {"Hidden=true\n", "X-GNOME-Autostart-enabled=false\n"}) {
        // Starts from the entry as first written each time, so either key alone has to count as
        // switched off.
        writeBytes(m_entry, written + key);
        EXPECT_EQ(run(program, {"status"}), ZeltaCtl::Ok);
        EXPECT_EQ(m_out.str(), "Автозапуск выключен\n") << key;
    }
    writeBytes(m_entry, written);
    // This other program was never created, yet status still answers Ok and reports the mismatch.
    EXPECT_EQ(run(m_programs.file("other/Zelta"), {"status"}), ZeltaCtl::Ok);
    EXPECT_EQ(m_out.str(), "Автозапуск включен: " + m_entry +
                               "\nФайл запускает другую программу; чтобы запускать " +
                               m_programs.file("other/Zelta") + ", выполните: zeltactl autostart on\n");
}

TEST_F(AutostartCtlTest, EntryFolderFollowsTheEnvironment)
{
    struct Case
    {
        const char* configHome; // nullptr: unset
        const char* home;
        std::string expected;
    };
    // An empty or relative XDG_CONFIG_HOME counts as unset and gives way to .config under HOME. A
    // trailing slash is not doubled. With a relative HOME as well there is no usable folder, and
    // the path is empty.
    const Case cases[] = {
        {"/x/cfg", "/home/u", "/x/cfg/autostart/zelta.desktop"},
        {"/x/cfg/", "/home/u", "/x/cfg/autostart/zelta.desktop"},
        {nullptr, "/home/u", "/home/u/.config/autostart/zelta.desktop"},
        {"", "/home/u/", "/home/u/.config/autostart/zelta.desktop"},
        {"relative/cfg", "/home/u", "/home/u/.config/autostart/zelta.desktop"},
        {nullptr, "relative", ""},
    };
    // Copied into a string because the setenv calls below may invalidate the pointer from getenv.
    // The copy restores HOME for the tests that follow.
    const std::string home = std::getenv("HOME");
    for (const Case& c : cases) {
        if (c.configHome) {
            ::setenv("XDG_CONFIG_HOME", c.configHome, 1);
        } else {
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ::setenv("HOME", c.home, 1);
        EXPECT_EQ(AutostartCtl::entryPath(), c.expected) << (c.configHome ? c.configHome : "(unset)");
    }
    ::setenv("HOME", home.c_str(), 1);
}

TEST_F(AutostartCtlTest, WrongUsage)
{
    // No word, an unknown word and one word too many all end in the same message.
    const std::vector<std::string> cases[] = {{}, {"maybe"}, {"on", "off"}};
    for (const auto& args : cases) {
        EXPECT_EQ(run(m_programs.file("Zelta"), args), ZeltaCtl::Usage);
        EXPECT_EQ(m_err.str(), std::string("zeltactl: укажите on, off или status\n") + ZeltaCtl::usageText());
    }
}

// The real tool finds the program beside itself, wherever it was put.
TEST_F(AutostartCtlTest, ToolStartsTheProgramBesideIt)
{
    // The space in the folder name also tests the quoting, both in the shell and in the entry.
    const std::string folder = m_programs.file("inst all/bin");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(ZELTACTL_PATH, folder + "/zeltactl");
    makeProgram(folder + "/Zelta");
    const std::string tool =
        "XDG_CONFIG_HOME=" + shellWord(m_config.path()) + " " + shellWord(folder + "/zeltactl");
    std::string output;
    EXPECT_EQ(shell(tool + " autostart on", output), 0) << output;
    EXPECT_NE(readBytes(m_entry).find("\nExec=\"" + folder + "/Zelta\"\n"), std::string::npos);
    EXPECT_EQ(shell(tool + " autostart status", output), 0);
    EXPECT_EQ(output, "Автозапуск включен: " + m_entry + "\n");
    EXPECT_EQ(shell(tool + " autostart off", output), 0);
    EXPECT_EQ(shell(tool + " autostart status", output), 0);
    EXPECT_EQ(output, "Автозапуск выключен\n");
}

} // namespace

} // namespace zelta
