#include "cli/ZeltaCtl.h"
#include "tests/cli/ShellRun.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Each kind of failure of the real zeltactl: its exit code and the message with the reason, said
// once (a wrong command line adds the usage).
TEST(ExitCodes, EachFailureHasItsCodeAndReason)
{
    CTempDir dir;
    const std::string proto = ShellWord(dir.File("proto.zlg"));
    WriteBytes(dir.File("proto.zlg"), "1;202403040900;u;Alpha;Design;\r\n2;202403041000;u;;;\r\n");
    const std::string missing = dir.File("missing.zlg");
    const std::string noFolder = dir.File("no/such/folder/out");
    const std::string days = " --from 2024-03-04 --to 2024-03-04 --now 202403051200 ";
    const std::string period = days + "--user u ";
    const std::string noSpace = std::strerror(ENOSPC);
    struct Case
    {
        std::string args;
        int code;
        std::string message;
    };
    const Case cases[] = {
        // The output cannot be written: a full disk (/dev/full), a folder that is not there.
        {"report --summary" + period + proto + " >/dev/full", CZeltaCtl::WriteFailed,
         "Не удалось записать результат в стандартный вывод: " + noSpace + "\n"},
        {"export" + period + proto + " >/dev/full", CZeltaCtl::WriteFailed,
         "Не удалось записать результат в стандартный вывод: " + noSpace + "\n"},
        {"check " + proto + " >/dev/full", CZeltaCtl::WriteFailed,
         "zeltactl: не удалось записать в стандартный вывод: " + noSpace + "\n"},
        {"export" + period + "--output " + ShellWord(noFolder + ".csv") + " " + proto, CZeltaCtl::WriteFailed,
         "Не удалось записать файл " + noFolder + ".csv: " + std::strerror(ENOENT) + "\n"},
        {"report --statistics" + period + "--output /dev/full " + proto, CZeltaCtl::WriteFailed,
         "Не удалось записать файл /dev/full: это не обычный файл\n"},
        {"chart" + days + "--output " + ShellWord(noFolder + ".svg") + " " + proto, CZeltaCtl::WriteFailed,
         "Не удалось записать файл " + noFolder + ".svg: " + std::strerror(ENOENT) + "\n"},
        // The protocol cannot be read.
        {"check " + ShellWord(missing), CZeltaCtl::Unreadable,
         "Не удалось открыть файл " + missing + ": " + std::strerror(ENOENT) + "\n"},
        {"report --summary" + period + ShellWord(dir.Path()), CZeltaCtl::Unreadable,
         "Не удалось открыть файл " + dir.Path() + ": это не обычный файл\n"},
        // The command line is wrong.
        {"compact --user", CZeltaCtl::Usage, "zeltactl: не указано значение параметра --user\n"},
        {"report" + period + proto, CZeltaCtl::Usage,
         "zeltactl: укажите один из параметров --statistics и --summary\n"},
        {"idle --watch now", CZeltaCtl::Usage, "zeltactl: неизвестный параметр: now\n"},
    };
    for (const Case& c : cases) {
        std::string output;
        // Grouped, so that only standard output goes where the case sends it.
        EXPECT_EQ(Shell("{ TZ=MSK-3 " + ShellWord(ZELTACTL_PATH) + " " + c.args + "; }", output), c.code)
            << c.args;
        const std::string said = c.code == CZeltaCtl::Usage ? output.substr(0, c.message.size()) : output;
        EXPECT_EQ(said, c.message) << c.args;
    }
}

} // namespace
