/*
 * Tests the two commands of zeltactl: check, which reads a protocol and reports on it, and
 * compact, which rewrites it. Most tests write raw protocol bytes, run the command in process with
 * both output streams captured, and then compare the exit code, the messages and the files left
 * behind. What the protocol path may name is covered by a table of PathCase entries, run through
 * CompactPathTest in a folder of its own per case. Only the test of a full standard output starts
 * the built program, because it needs a real stream whose writes fail.
 */
#include "cli/ZeltaCtl.h"
#include "platform/ProtocolGuard.h"
#include "protocol/TrackingSession.h"
#include "tests/cli/CtlFixture.h"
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

namespace zelta {

namespace {

using ZeltaCtlTest = CtlFixture;

TEST_F(ZeltaCtlTest, CheckChangesNothing)
{
    // The status mark of 10:19 stands before the record of 10:00, so a command that sorted the
    // records or dropped the mark would change the bytes.
    const std::string bytes = "3;200501101019;u;P;T;\r\n1;200501101000;u;;;\r\n";
    writeBytes(m_path, bytes);
    EXPECT_EQ(run({"check", m_path}), ZeltaCtl::Ok);
    EXPECT_EQ(m_err.str(), "");
    EXPECT_NE(m_out.str().find("Записей: 2"), std::string::npos);
    EXPECT_EQ(readBytes(m_path), bytes);
}

TEST_F(ZeltaCtlTest, CheckReportsRefusedLinesExactly)
{
    // Status 4 is not a known value. The message quotes the value and then the whole line, and the
    // good first line adds nothing to the error stream.
    writeBytes(m_path, "1;200501101000;u;;;\r\n4;200501101000;a;b;c;\r\n");
    EXPECT_EQ(run({"check", m_path}), ZeltaCtl::Problems);
    EXPECT_EQ(m_err.str(),
              "неверный формат строки: неверное значение статуса: [4] [4;200501101000;a;b;c;]\r\n");
    // A split message whose record was still accepted counts as a problem too.
    writeBytes(m_path, "1;200501101000;u;;\"x\"y\";\r\n");
    EXPECT_EQ(run({"check", m_path}), ZeltaCtl::Problems);
}

TEST_F(ZeltaCtlTest, CheckUnreadable)
{
    // m_path is only a name here, nothing was written to it. The expected reason comes from
    // strerror, so the test does not depend on the system's wording.
    EXPECT_EQ(run({"check", m_path}), ZeltaCtl::Unreadable);
    EXPECT_EQ(m_err.str(), "Не удалось открыть файл " + m_path + ": " + std::strerror(ENOENT) + "\n");
}

TEST_F(ZeltaCtlTest, CompactDoesTheStartUpCheck)
{
    // The third line has too few fields, and the last record is a status mark, which means that
    // the work was never ended.
    writeBytes(m_path, "1;200501101000;u;;;\r\n1;200501101004;u;P;T;\r\nbad\r\n3;200501101745;u;P;T;\r\n");
    EXPECT_EQ(run({"compact", "--user", "Оператор", m_path}), ZeltaCtl::Problems);
    EXPECT_EQ(m_err.str(),
              "неверный формат строки: недостаточно полей [bad;]\r\n"
              "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки.\r\n"
              "Возможно, Вам следует отредактировать протокол.\n");
    // The trailing mark of 17:45 has become an end of work at the same time, with the name given
    // by --user and without project and task. The refused line is gone from the protocol and
    // stands in the side file as it was, without the separator that the message shows.
    EXPECT_EQ(readBytes(m_path),
              "1;200501101000;u;;;\r\n1;200501101004;u;P;T;\r\n2;200501101745;Оператор;;;\r\n");
    EXPECT_EQ(readBytes(m_path + ".rejected"), "bad\r\n");
    // The first run removed both the bad line and the trailing mark, so a second one finds nothing
    // to repair. It also covers the --user=name spelling.
    EXPECT_EQ(run({"compact", "--user=Оператор", m_path}), ZeltaCtl::Ok);
    EXPECT_EQ(m_err.str(), "");
}

// The program's run and other rewrites are seen through the guard beside the protocol, also
// from a process started without a runtime folder (cron, su).
TEST_F(ZeltaCtlTest, CompactRefusesWhileTheProgramRunsOrAnotherRewriteHoldsTheProtocol)
{
    const std::string bytes = "3;200501101745;u;P;T;\r\n";
    writeBytes(m_path, bytes);
    // Copied before the variable is removed, so that it can be put back at the end. The variable
    // has to be set, since a std::string cannot be made from a null pointer.
    const std::string runtime = std::getenv("XDG_RUNTIME_DIR");
    ::unsetenv("XDG_RUNTIME_DIR");
    {
        FakeSessionHost host;
        // The session lives until the end of this block and holds the protocol that long; the
        // compaction at the end of the test shows that nothing of it remains.
        TrackingSession program(host);
        program.setProtocolPath(m_path);
        program.start();
        EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::NotDone);
        EXPECT_EQ(m_err.str(), "Программа работает с протоколом " + m_path + ": протокол не сжат\n");
        // Only the leading bytes are compared, which leaves room for records that the running
        // session appends itself.
        EXPECT_EQ(readBytes(m_path).substr(0, bytes.size()), bytes);
        EXPECT_FALSE(std::filesystem::exists(m_path + ".rejected"));
    }
    // The next case starts from known bytes, whatever the session wrote.
    writeBytes(m_path, bytes);
    {
        ProtocolGuard otherCompaction;
        // An ASSERT, because without the guard being held the refusal below would prove nothing.
        ASSERT_EQ(otherCompaction.holdForRewrite(m_path, ProtocolGuard::RunningProgram::Refused),
                  ProtocolGuard::Result::Held);
        EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::NotDone);
        EXPECT_EQ(m_err.str(),
                  "Протокол " + m_path +
                      " сейчас переписывает другой процесс (сжатие или редактор протокола): протокол "
                      "не сжат\n");
        EXPECT_EQ(readBytes(m_path), bytes);
    }
    // Both holders are gone, so the same command now goes through. The file has no bad line; its
    // single status mark is enough for Problems.
    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::Problems);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

// What the protocol path may name besides a plain file: each case is set up, compacted, and then
// the protocol, the side file and the message are as stated.
struct PathCase
{
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(const std::string& path)> setUp;
    int exitCode;
    const char* message; // the start of the first line on the error stream
    std::function<void(const std::string& path)> check;
};

class CompactPathTest : public testing::TestWithParam<PathCase>
{
};

// The protocol ends with an end of work, so the refused line is the one thing to report and the
// rewrite has no closing record to add.
const std::string oneBadLine = "bad\r\n2;200501101830;u;;;\r\n";

// The test itself creates nothing at the path: setUp decides what stands there, and check looks at
// the folder after the run.
TEST_P(CompactPathTest, Compact)
{
    TempDir dir;
    const std::string path = dir.file("proto.zlg");
    GetParam().setUp(path);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(ZeltaCtl(out, err).run({"compact", "--user", "u", path}), GetParam().exitCode) << err.str();
    // rfind with position 0 can match only at the very start, so this is a "starts with" test.
    EXPECT_EQ(err.str().rfind(GetParam().message, 0), 0u) << err.str();
    GetParam().check(path);
}

// Permission bits of the path itself, without following a link; the mask drops the file type, so a
// private plain file gives 0600.
mode_t mode(const std::string& path)
{
    struct stat info
    {
    };
    ::lstat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Three outcomes are told apart. Problems means that the rewrite was done and lines were refused,
// NotDone that the protocol stayed as it was, and Unreadable that the path could not be read as a
// protocol. In the Unreadable cases no lock file may be left beside the path either.
INSTANTIATE_TEST_SUITE_P(
    ZeltaCtl, CompactPathTest,
    testing::Values(
        PathCase{"Link",
                 [](const std::string& path) {
                     writeBytes(path + ".target", oneBadLine);
                     std::filesystem::create_symlink(path + ".target", path);
                 },
                 ZeltaCtl::Problems, "неверный формат строки",
                 [](const std::string& path) {
                     // Renaming a new file over the path would replace the link with a plain file
                     // and leave the target old. The link has to stay and the target has to get
                     // the new content.
                     EXPECT_TRUE(std::filesystem::is_symlink(path));
                     EXPECT_EQ(readBytes(path + ".target"), "2;200501101830;u;;;\r\n");
                 }},
        PathCase{"PrivateProtocolPrivateSideFile",
                 [](const std::string& path) {
                     writeBytes(path, oneBadLine);
                     ::chmod(path.c_str(), 0600);
                 },
                 ZeltaCtl::Problems, "неверный формат строки",
                 [](const std::string& path) {
                     EXPECT_EQ(readBytes(path + ".rejected"), "bad\r\n");
                     // The side file repeats lines of the protocol, so it must not be readable to
                     // more users than the protocol itself.
                     EXPECT_EQ(mode(path + ".rejected"), 0600u);
                     EXPECT_EQ(mode(path), 0600u);
                 }},
        PathCase{"ReadOnly",
                 [](const std::string& path) {
                     writeBytes(path, oneBadLine);
                     ::chmod(path.c_str(), 0444);
                 },
                 ZeltaCtl::NotDone, "неверный формат строки",
                 [](const std::string& path) {
                     // Reading works with mode 0444, which is why the bad line is reported first;
                     // the rewrite is what is refused, and no side file may remain from the
                     // attempt.
                     EXPECT_EQ(readBytes(path), oneBadLine);
                     EXPECT_FALSE(std::filesystem::exists(path + ".rejected"));
                 }},
        PathCase{"SideFileIsALink",
                 [](const std::string& path) {
                     writeBytes(path, oneBadLine);
                     writeBytes(path + ".victim", "v");
                     std::filesystem::create_symlink(path + ".victim", path + ".rejected");
                 },
                 ZeltaCtl::NotDone, "неверный формат строки",
                 [](const std::string& path) {
                     EXPECT_EQ(readBytes(path), oneBadLine);
                     // Writing through the link would add the refused line to an unrelated file.
                     // The compaction gives up instead, with the protocol and the link's target
                     // unchanged.
                     EXPECT_EQ(readBytes(path + ".victim"), "v");
                 }},
        PathCase{"Fifo", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, ZeltaCtl::Unreadable,
                 "Не удалось открыть файл ",
                 [](const std::string& path) {
                     // A blocking open of a fifo without a writer would hang, so it also matters
                     // that the run comes back at all.
                     EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
                     EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
                 }},
        PathCase{"Missing", [](const std::string&) {}, ZeltaCtl::Unreadable, "Не удалось открыть файл ",
                 [](const std::string& path) { EXPECT_FALSE(std::filesystem::exists(path + ".lock")); }},
        PathCase{"DanglingLink",
                 [](const std::string& path) { std::filesystem::create_symlink(path + ".gone", path); },
                 ZeltaCtl::Unreadable, "Не удалось открыть файл ",
                 [](const std::string& path) {
                     // Both names are looked at, since a lock could be placed beside the link or
                     // beside the file it points to.
                     EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
                     EXPECT_FALSE(std::filesystem::exists(path + ".gone.lock"));
                 }},
        PathCase{"Folder", [](const std::string& path) { std::filesystem::create_directory(path); },
                 ZeltaCtl::Unreadable, "Не удалось открыть файл ",
                 [](const std::string& path) { EXPECT_FALSE(std::filesystem::exists(path + ".lock")); }},
        // The lock file's own reason is named, not one left over from resolving paths.
        PathCase{"LockFileIsALink",
                 [](const std::string& path) {
                     writeBytes(path, oneBadLine);
                     std::filesystem::create_symlink(path + ".elsewhere", path + ".lock");
                 },
                 ZeltaCtl::NotDone, "Не удалось заблокировать протокол: файл ",
                 [](const std::string& path) {
                     EXPECT_EQ(readBytes(path), oneBadLine);
                     // Creating the lock file through the link would make this file appear.
                     EXPECT_FALSE(std::filesystem::exists(path + ".elsewhere"));
                 }}),
    [](const testing::TestParamInfo<PathCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ZeltaCtlTest, FailuresNameTheFileAndTheReason)
{
    writeBytes(m_path, oneBadLine);
    ::chmod(m_path.c_str(), 0444);
    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::NotDone);
    // Searched for instead of compared whole, because the message about the refused line comes
    // before it.
    EXPECT_NE(m_err.str().find("Не удалось сохранить сжатый протокол: файл " + m_path +
                               ": файл только для чтения\n"),
              std::string::npos)
        << m_err.str();
    ::mkfifo(m_dir.file("fifo").c_str(), 0600);
    EXPECT_EQ(run({"check", m_dir.file("fifo")}), ZeltaCtl::Unreadable);
    EXPECT_EQ(m_err.str(), "Не удалось открыть файл " + m_dir.file("fifo") + ": это не обычный файл\n");

    ::chmod(m_path.c_str(), 0644);
    // The compaction above may have left its lock file, and create_symlink throws when the name is
    // taken. The mode was set back to 0644 so that the lock is the only obstacle left.
    std::filesystem::remove(m_path + ".lock");
    std::filesystem::create_symlink(m_dir.file("elsewhere"), m_path + ".lock");
    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::NotDone);
    // ELOOP is the error an open that does not follow links gives for a symbolic link.
    EXPECT_EQ(m_err.str(),
              "Не удалось заблокировать протокол: файл " + m_path + ".lock: " + std::strerror(ELOOP) + "\n");
}

// The summary after a compaction counts the refused lines, which now live in the side file.
TEST_F(ZeltaCtlTest, CompactCountsTheLinesMovedAside)
{
    writeBytes(m_path, oneBadLine);
    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::Problems);
    EXPECT_NE(m_out.str().find("Отклонено строк: 1\n"), std::string::npos) << m_out.str();
    EXPECT_NE(m_out.str().find("Отклоненные строки сохранены в файле " + m_path + ".rejected\n"),
              std::string::npos);
}

// Two records glued on one line read as the first, as the format reads them; the line itself is
// shown, counted and kept in the side file, so the exit at 17:00 is not lost.
TEST_F(ZeltaCtlTest, LinesTheRewriteWouldChangeAreShownCountedAndKept)
{
    // The first five fields make a complete record; everything from the second "2;" on is surplus,
    // and a rewrite would drop it.
    const std::string glued = "1;200501101000;u;P;T;2;200501101700;u;;;";
    writeBytes(m_path, glued + "\r\n1;200501101800;u;Q;T;\r\n");
    EXPECT_EQ(run({"check", m_path}), ZeltaCtl::Problems);
    EXPECT_EQ(m_err.str(), "строка прочитана не дословно: при перезаписи она станет [1;200501101000;u;P;T;], "
                           "исходная строка сохраняется в файле отклоненных строк [" +
                               glued + "]\r\n");
    // Such a line is not refused, as a record was read from it, so it has a counter of its own and
    // still leads to Problems.
    EXPECT_NE(m_out.str().find("Отклонено строк: 0\n"
                               "Прочитано не дословно (строка сохраняется и в файле отклоненных строк): 1\n"),
              std::string::npos)
        << m_out.str();

    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::Problems);
    // The last record is a change at 18:00, so the compaction closes the work with an end at that
    // same time. The glued end of 17:00 is not put back into the protocol; it survives in the side
    // file.
    EXPECT_EQ(readBytes(m_path), "1;200501101000;u;P;T;\r\n1;200501101800;u;Q;T;\r\n2;200501101800;u;;;\r\n");
    EXPECT_EQ(readBytes(m_path + ".rejected"), glued + "\r\n");
    EXPECT_NE(m_out.str().find("Отклоненные строки сохранены в файле " + m_path + ".rejected\n"),
              std::string::npos);

    // The rewrite reads back as written: nothing more is set aside.
    EXPECT_EQ(run({"check", m_path}), ZeltaCtl::Ok);
}

// A failure to write standard output is a failure of the command.
TEST(ZeltaCtl, FullStandardOutputFails)
{
    TempDir dir;
    writeBytes(dir.file("p"), "1;200501101000;u;;;\r\n");
    // Two ways to standard output: the help text, and the summary printed after a protocol was
    // read.
    for (const std::string& args : {std::string(" --help"), " check " + dir.file("p")}) {
        // Every write to /dev/full fails for lack of space. The shell is needed for the
        // redirection, and the string streams of the other tests cannot fail this way.
        const int status = std::system((ZELTACTL_PATH + args + " >/dev/full 2>/dev/null").c_str());
        // The exit status means something only when the program ended by itself and not by a
        // signal.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), ZeltaCtl::WriteFailed) << args;
    }
}

TEST_F(ZeltaCtlTest, CompactUnreadableCreatesNothing)
{
    // Compacting a missing protocol must not leave an empty one behind.
    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::Unreadable);
    EXPECT_FALSE(std::filesystem::exists(m_path));
}

TEST_F(ZeltaCtlTest, CompactThatCannotRewrite)
{
    writeBytes(m_path, "bad\r\n");
    // A folder stands where the side file belongs, so the refused line cannot be saved. The
    // protocol then has to keep it, otherwise the line would be lost.
    std::filesystem::create_directory(m_path + ".rejected");
    EXPECT_EQ(run({"compact", "--user", "u", m_path}), ZeltaCtl::NotDone);
    EXPECT_EQ(readBytes(m_path), "bad\r\n");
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
        EXPECT_EQ(run(args), ZeltaCtl::Usage) << testing::PrintToString(args);
        EXPECT_NE(m_err.str().find(ZeltaCtl::usageText()), std::string::npos);
        // The first line break must stand right before the usage text: if the message takes 20
        // bytes, the break is at 20 and the usage begins at 21.
        EXPECT_EQ(m_err.str().find('\n'), m_err.str().find("Использование") - 1)
            << "one line before the usage";
    }
    EXPECT_EQ(run({"--help"}), ZeltaCtl::Ok);
    EXPECT_EQ(m_out.str(), ZeltaCtl::usageText());
    EXPECT_EQ(run({"--version"}), ZeltaCtl::Ok);
    // Only the beginning is fixed, so a new version number does not break the test.
    EXPECT_EQ(m_out.str().rfind("zeltactl ", 0), 0u);
}

} // namespace

} // namespace zelta
