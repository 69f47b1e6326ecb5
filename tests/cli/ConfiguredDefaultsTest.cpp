/*
 * Checks where zeltactl commands take the protocol path and the user name from when the command
 * line leaves them out. configure() stores both in the profile, and the commands then run in this
 * process and read them from there. Each test begins by setting both values, so it does not depend
 * on what another test stored.
 */
#include "cli/ConfiguredDefaults.h"
#include "cli/ZeltaCtl.h"
#include "platform/qt/QtProfile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zelta {

namespace {

// The program's own profile, as the settings dialog would have left it.
void configure(const std::string& protocolPath, const std::string& userName)
{
    QtProfile profile;
    profile.writeString("Paths", "Proto", protocolPath);
    profile.writeString("Config", "UserName", userName);
    // The profile object ends with this function, so the values have to be stored by now for the
    // commands to find them.
    ASSERT_TRUE(profile.flush());
}

struct CtlRun
{
    int code;
    std::string out;
    std::string err;
};

// New streams for each call keep the output of one command out of the checks on the next.
CtlRun ctl(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    ZeltaCtl ctl(out, err);
    const int code = ctl.run(args);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(ConfiguredDefaults, MissingFromCommandLineAndSettingsIsAWrongCommandLine)
{
    configure("", "");
    const ConfiguredDefaults defaults = configuredDefaults();
    EXPECT_FALSE(defaults.complete());
    EXPECT_EQ(defaults.protocolPath, "");
    EXPECT_EQ(defaults.userName, "");
    // Settings left empty are no failure: complete() is false, but there is no message.
    EXPECT_EQ(defaults.failure, "");

    const CtlRun check = ctl({"check"});
    EXPECT_EQ(check.code, ZeltaCtl::Usage);
    EXPECT_NE(check.err.find("укажите файл протокола: в настройках программы он не задан"),
              std::string::npos);

    // The path given here settles the protocol, so the complaint is about the user.
    const CtlRun compact = ctl({"compact", "/tmp/some.zlg"});
    EXPECT_EQ(compact.code, ZeltaCtl::Usage);
    EXPECT_NE(compact.err.find("укажите имя пользователя (--user): в настройках программы оно не задано"),
              std::string::npos);
}

TEST(ConfiguredDefaults, CommandsTakeProtocolAndUserFromTheSettings)
{
    TempDir dir;
    const std::string proto = dir.file("proto.zlg");
    // Two "1;" records with no "2;" after them leave the run open. compact closes it with a "2;"
    // line that repeats the last stamp, 200501101004.
    writeBytes(proto, "1;200501101000;Оператор;;;\r\n1;200501101004;Оператор;Проект;Анализ;\r\n");
    configure(proto, "Настроенный");

    const CtlRun check = ctl({"check"});
    EXPECT_EQ(check.code, ZeltaCtl::Ok) << check.err;
    EXPECT_NE(check.out.find("Записей: 2"), std::string::npos) << check.out;

    // The run without an end is closed with the configured user; a given user wins.
    EXPECT_EQ(ctl({"compact"}).code, ZeltaCtl::Problems);
    EXPECT_NE(readBytes(proto).find("2;200501101004;Настроенный;;;\r\n"), std::string::npos)
        << readBytes(proto);

    // Written anew because the first compact has already closed the run.
    writeBytes(proto, "1;200501111000;Оператор;;;\r\n");
    EXPECT_EQ(ctl({"compact", "--user", "Другой"}).code, ZeltaCtl::Problems);
    EXPECT_NE(readBytes(proto).find(";Другой;;;\r\n"), std::string::npos) << readBytes(proto);
}

} // namespace zelta
