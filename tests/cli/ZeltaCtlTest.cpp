#include "cli/ZeltaCtl.h"
#include "platform/ProtocolGuard.h"
#include "protocol/TrackingSession.h"
#include "tests/support/FakeSessionHost.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

class ZeltaCtlTest : public testing::Test
{
protected:
    int Run(const std::vector<std::string>& args)
    {
        out.str("");
        err.str("");
        CZeltaCtl ctl(out, err);
        return ctl.Run(args);
    }

    CTempDir dir;
    std::string path = dir.File("proto.zlg");
    std::ostringstream out;
    std::ostringstream err;
};

TEST_F(ZeltaCtlTest, CheckChangesNothing)
{
    const std::string bytes = "3;200501101019;u;P;T;\r\n1;200501101000;u;;;\r\n";
    WriteBytes(path, bytes);
    EXPECT_EQ(Run({"check", path}), CZeltaCtl::Ok);
    EXPECT_EQ(err.str(), "");
    EXPECT_NE(out.str().find("Записей: 2"), std::string::npos);
    EXPECT_EQ(ReadBytes(path), bytes);
}

TEST_F(ZeltaCtlTest, CheckReportsRefusedLinesExactly)
{
    WriteBytes(path, "1;200501101000;u;;;\r\n4;200501101000;a;b;c;\r\n");
    EXPECT_EQ(Run({"check", path}), CZeltaCtl::Problems);
    EXPECT_EQ(err.str(),
              "неверный формат строки: неверное значение статуса: [4] [4;200501101000;a;b;c;]\r\n");
    // A split message whose record was still accepted counts as a problem too.
    WriteBytes(path, "1;200501101000;u;;\"x\"y\";\r\n");
    EXPECT_EQ(Run({"check", path}), CZeltaCtl::Problems);
}

TEST_F(ZeltaCtlTest, CheckUnreadable)
{
    EXPECT_EQ(Run({"check", path}), CZeltaCtl::Unreadable);
    EXPECT_EQ(err.str(), "Не удалось открыть файл " + path + ": " + std::strerror(ENOENT) + "\n");
}

TEST_F(ZeltaCtlTest, CompactDoesTheStartUpCheck)
{
    WriteBytes(path, "1;200501101000;u;;;\r\n1;200501101004;u;P;T;\r\nbad\r\n3;200501101745;u;P;T;\r\n");
    EXPECT_EQ(Run({"compact", "--user", "Оператор", path}), CZeltaCtl::Problems);
    EXPECT_EQ(err.str(),
              "неверный формат строки: недостаточно полей [bad;]\r\n"
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки.\r\n"
              "Возможно, Вам следует отредактировать протокол.\n");
    EXPECT_EQ(ReadBytes(path),
              "1;200501101000;u;;;\r\n1;200501101004;u;P;T;\r\n2;200501101745;Оператор;;;\r\n");
    EXPECT_EQ(ReadBytes(path + ".rejected"), "bad\r\n");
    EXPECT_EQ(Run({"compact", "--user=Оператор", path}), CZeltaCtl::Ok);
    EXPECT_EQ(err.str(), "");
}

// The program's run and other rewrites are seen through the guard beside the protocol, also
// from a process started without a runtime folder (cron, su).
TEST_F(ZeltaCtlTest, CompactRefusesWhileTheProgramRunsOrAnotherRewriteHoldsTheProtocol)
{
    const std::string bytes = "3;200501101745;u;P;T;\r\n";
    WriteBytes(path, bytes);
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_RUNTIME_DIR");
    {
        CFakeSessionHost host;
        CTrackingSession program(host);
        program.SetProtoPath(path);
        program.Start();
        EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::NotDone);
        EXPECT_EQ(err.str(), "Программа работает с протоколом " + path + ": протокол не сжат\n");
        EXPECT_EQ(ReadBytes(path).substr(0, bytes.size()), bytes);
        EXPECT_FALSE(std::filesystem::exists(path + ".rejected"));
    }
    WriteBytes(path, bytes);
    {
        CProtocolGuard otherCompaction;
        ASSERT_EQ(otherCompaction.HoldForRewrite(path, true), CProtocolGuard::Result::Held);
        EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::NotDone);
        EXPECT_EQ(err.str(),
                  "Протокол " + path +
                      " сейчас переписывает другой процесс (сжатие или редактор протокола): протокол "
                      "не сжат\n");
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::Problems);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// What the protocol path may name besides a plain file: each case is set up, compacted, and then
// the protocol, the side file and the message are as stated.
struct PathCase
{
    const char* name;
    std::function<void(const std::string& path)> setUp;
    int exitCode;
    const char* message; // the start of the first line on the error stream
    std::function<void(const std::string& path)> check;
};

class CompactPathTest : public testing::TestWithParam<PathCase>
{
};

const std::string oneBadLine = "bad\r\n2;200501101830;u;;;\r\n";

TEST_P(CompactPathTest, Compact)
{
    CTempDir dir;
    const std::string path = dir.File("proto.zlg");
    GetParam().setUp(path);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(CZeltaCtl(out, err).Run({"compact", "--user", "u", path}), GetParam().exitCode) << err.str();
    EXPECT_EQ(err.str().rfind(GetParam().message, 0), 0u) << err.str();
    GetParam().check(path);
}

mode_t Mode(const std::string& path)
{
    struct stat info
    {
    };
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

INSTANTIATE_TEST_SUITE_P(
    ZeltaCtl, CompactPathTest,
    testing::Values(PathCase{"Link",
                             [](const std::string& path) {
                                 WriteBytes(path + ".target", oneBadLine);
                                 std::filesystem::create_symlink(path + ".target", path);
                             },
                             CZeltaCtl::Problems, "неверный формат строки",
                             [](const std::string& path) {
                                 EXPECT_TRUE(std::filesystem::is_symlink(path));
                                 EXPECT_EQ(ReadBytes(path + ".target"), "2;200501101830;u;;;\r\n");
                             }},
                    PathCase{"PrivateProtocolPrivateSideFile",
                             [](const std::string& path) {
                                 WriteBytes(path, oneBadLine);
                                 ::chmod(path.c_str(), 0600);
                             },
                             CZeltaCtl::Problems, "неверный формат строки",
                             [](const std::string& path) {
                                 EXPECT_EQ(ReadBytes(path + ".rejected"), "bad\r\n");
                                 EXPECT_EQ(Mode(path + ".rejected"), 0600u);
                                 EXPECT_EQ(Mode(path), 0600u);
                             }},
                    PathCase{"ReadOnly",
                             [](const std::string& path) {
                                 WriteBytes(path, oneBadLine);
                                 ::chmod(path.c_str(), 0444);
                             },
                             CZeltaCtl::NotDone, "неверный формат строки",
                             [](const std::string& path) {
                                 EXPECT_EQ(ReadBytes(path), oneBadLine);
                                 EXPECT_FALSE(std::filesystem::exists(path + ".rejected"));
                             }},
                    PathCase{"SideFileIsALink",
                             [](const std::string& path) {
                                 WriteBytes(path, oneBadLine);
                                 WriteBytes(path + ".victim", "v");
                                 std::filesystem::create_symlink(path + ".victim", path + ".rejected");
                             },
                             CZeltaCtl::NotDone, "неверный формат строки",
                             [](const std::string& path) {
                                 EXPECT_EQ(ReadBytes(path), oneBadLine);
                                 EXPECT_EQ(ReadBytes(path + ".victim"), "v");
                             }},
                    PathCase{"Fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); },
                             CZeltaCtl::Unreadable, "Не удалось открыть файл ",
                             [](const std::string& path) {
                                 EXPECT_EQ(std::filesystem::status(path).type(),
                                           std::filesystem::file_type::fifo);
                             }}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(ZeltaCtlTest, FailuresNameTheFileAndTheReason)
{
    WriteBytes(path, oneBadLine);
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::NotDone);
    EXPECT_NE(
        err.str().find("Не удалось сохранить сжатый протокол: файл " + path + ": файл только для чтения\n"),
        std::string::npos)
        << err.str();
    ::mkfifo(dir.File("fifo").c_str(), 0600);
    EXPECT_EQ(Run({"check", dir.File("fifo")}), CZeltaCtl::Unreadable);
    EXPECT_EQ(err.str(), "Не удалось открыть файл " + dir.File("fifo") + ": это не обычный файл\n");
}

// The summary after a compaction counts the refused lines, which now live in the side file.
TEST_F(ZeltaCtlTest, CompactCountsTheLinesMovedAside)
{
    WriteBytes(path, oneBadLine);
    EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::Problems);
    EXPECT_NE(out.str().find("Отклонено строк: 1\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("Отклоненные строки сохранены в файле " + path + ".rejected\n"),
              std::string::npos);
}

// A failure to write standard output is a failure of the command.
TEST(ZeltaCtl, FullStandardOutputFails)
{
    CTempDir dir;
    WriteBytes(dir.File("p"), "1;200501101000;u;;;\r\n");
    for (const std::string& args : {std::string(" --help"), " check " + dir.File("p")}) {
        const int status = std::system((ZELTACTL_PATH + args + " >/dev/full 2>/dev/null").c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), CZeltaCtl::WriteFailed) << args;
    }
}

TEST_F(ZeltaCtlTest, CompactUnreadableCreatesNothing)
{
    EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::Unreadable);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(ZeltaCtlTest, CompactThatCannotRewrite)
{
    WriteBytes(path, "bad\r\n");
    std::filesystem::create_directory(path + ".rejected");
    EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::NotDone);
    EXPECT_EQ(ReadBytes(path), "bad\r\n");
}

TEST_F(ZeltaCtlTest, WrongCommandLines)
{
    const std::vector<std::vector<std::string>> lines = {
        {},
        {"frobnicate"},
        {"check"},
        {"check", "a", "b"},
        {"check", "--bogus", "a"},
        {"compact", "a"},
        {"compact", "--user"},
        {"compact", "--user", "u"},
    };
    for (const auto& args : lines) {
        EXPECT_EQ(Run(args), CZeltaCtl::Usage) << testing::PrintToString(args);
        EXPECT_NE(err.str().find(CZeltaCtl::UsageText()), std::string::npos);
        EXPECT_EQ(err.str().find('\n'), err.str().find("Использование") - 1) << "one line before the usage";
    }
    EXPECT_EQ(Run({"--help"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str(), CZeltaCtl::UsageText());
    EXPECT_EQ(Run({"--version"}), CZeltaCtl::Ok);
    EXPECT_EQ(out.str().rfind("zeltactl ", 0), 0u);
}

} // namespace
