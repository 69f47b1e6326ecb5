#include "cli/ConfiguredDefaults.h"
#include "cli/ZeltaCtl.h"
#include "platform/qt/QtProfile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The program's own profile, as the settings dialog would have left it.
void Configure(const std::string& protoPath, const std::string& userName)
{
    CQtProfile profile;
    profile.WriteString("Paths", "Proto", protoPath);
    profile.WriteString("Config", "UserName", userName);
    ASSERT_TRUE(profile.Flush());
}

struct CtlRun
{
    int code;
    std::string out;
    std::string err;
};

CtlRun Ctl(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    CZeltaCtl ctl(out, err);
    const int code = ctl.Run(args);
    return {code, out.str(), err.str()};
}

} // namespace

TEST(ConfiguredDefaults, MissingFromCommandLineAndSettingsIsAWrongCommandLine)
{
    Configure("", "");
    const CConfiguredDefaults defaults = ConfiguredDefaults();
    EXPECT_FALSE(defaults.Complete());
    EXPECT_EQ(defaults.protoPath, "");
    EXPECT_EQ(defaults.userName, "");
    EXPECT_EQ(defaults.failure, "");

    const CtlRun check = Ctl({"check"});
    EXPECT_EQ(check.code, CZeltaCtl::Usage);
    EXPECT_NE(check.err.find("укажите файл протокола: в настройках программы он не задан"),
              std::string::npos);

    const CtlRun compact = Ctl({"compact", "/tmp/some.zlg"});
    EXPECT_EQ(compact.code, CZeltaCtl::Usage);
    EXPECT_NE(compact.err.find("укажите имя пользователя (--user): в настройках программы оно не задано"),
              std::string::npos);
}

TEST(ConfiguredDefaults, CommandsTakeProtocolAndUserFromTheSettings)
{
    CTempDir dir;
    const std::string proto = dir.File("proto.zlg");
    WriteBytes(proto, "1;200501101000;Оператор;;;\r\n1;200501101004;Оператор;Проект;Анализ;\r\n");
    Configure(proto, "Настроенный");

    const CtlRun check = Ctl({"check"});
    EXPECT_EQ(check.code, CZeltaCtl::Ok) << check.err;
    EXPECT_NE(check.out.find("Записей: 2"), std::string::npos) << check.out;

    // The run without an end is closed with the configured user; a given user wins.
    EXPECT_EQ(Ctl({"compact"}).code, CZeltaCtl::Problems);
    EXPECT_NE(ReadBytes(proto).find("2;200501101004;Настроенный;;;\r\n"), std::string::npos)
        << ReadBytes(proto);

    WriteBytes(proto, "1;200501111000;Оператор;;;\r\n");
    EXPECT_EQ(Ctl({"compact", "--user", "Другой"}).code, CZeltaCtl::Problems);
    EXPECT_NE(ReadBytes(proto).find(";Другой;;;\r\n"), std::string::npos) << ReadBytes(proto);
}
