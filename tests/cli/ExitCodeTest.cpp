#include "cli/ZeltaCtl.h"
#include "tests/cli/ShellRun.h"
#include "tests/support/TempDir.h"

#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// Each kind of failure of the real zeltactl: its exit code and the message with the reason, said
// once (a wrong command line adds the usage).
TEST(ExitCodes, EachFailureHasItsCodeAndReason)
{
    TempDir dir;
    const std::string proto = shellWord(dir.file("proto.zlg"));
    writeBytes(dir.file("proto.zlg"), "1;202403040900;u;Alpha;Design;\r\n2;202403041000;u;;;\r\n");
    const std::string missing = dir.file("missing.zlg");
    const std::string noFolder = dir.file("no/such/folder/out");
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
        {"report --summary" + period + proto + " >/dev/full", ZeltaCtl::WriteFailed,
         "Не удалось записать результат в стандартный вывод: " + noSpace + "\n"},
        {"export" + period + proto + " >/dev/full", ZeltaCtl::WriteFailed,
         "Не удалось записать результат в стандартный вывод: " + noSpace + "\n"},
        {"check " + proto + " >/dev/full", ZeltaCtl::WriteFailed,
         "zeltactl: не удалось записать в стандартный вывод: " + noSpace + "\n"},
        {"export" + period + "--output " + shellWord(noFolder + ".csv") + " " + proto, ZeltaCtl::WriteFailed,
         "Не удалось записать файл " + noFolder + ".csv: " + std::strerror(ENOENT) + "\n"},
        {"report --statistics" + period + "--output /dev/full " + proto, ZeltaCtl::WriteFailed,
         "Не удалось записать файл /dev/full: это не обычный файл\n"},
        {"chart" + days + "--output " + shellWord(noFolder + ".svg") + " " + proto, ZeltaCtl::WriteFailed,
         "Не удалось записать файл " + noFolder + ".svg: " + std::strerror(ENOENT) + "\n"},
        // The protocol cannot be read.
        {"check " + shellWord(missing), ZeltaCtl::Unreadable,
         "Не удалось открыть файл " + missing + ": " + std::strerror(ENOENT) + "\n"},
        {"report --summary" + period + shellWord(dir.path()), ZeltaCtl::Unreadable,
         "Не удалось открыть файл " + dir.path() + ": это не обычный файл\n"},
        // The command line is wrong.
        {"compact --user", ZeltaCtl::Usage, "zeltactl: не указано значение параметра --user\n"},
        {"report" + period + proto, ZeltaCtl::Usage,
         "zeltactl: укажите один из параметров --statistics и --summary\n"},
        {"idle --watch now", ZeltaCtl::Usage, "zeltactl: неизвестный параметр: now\n"},
    };
    for (const Case& c : cases) {
        std::string output;
        // Grouped, so that only standard output goes where the case sends it.
        EXPECT_EQ(shell("{ TZ=MSK-3 " + shellWord(ZELTACTL_PATH) + " " + c.args + "; }", output), c.code)
            << c.args;
        const std::string said = c.code == ZeltaCtl::Usage ? output.substr(0, c.message.size()) : output;
        EXPECT_EQ(said, c.message) << c.args;
    }
}

} // namespace

} // namespace zelta
