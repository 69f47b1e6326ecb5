#include "cli/ZeltaCtl.h"
#include "platform/InstanceLock.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

class ZeltaCtlTest : public testing::Test
{
protected:
    int Run(std::vector<std::string> args)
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
    EXPECT_EQ(err.str(), "Не удалось открыть файл " + path + "\n");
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

TEST_F(ZeltaCtlTest, CompactRefusesWhileTheProgramRuns)
{
    const std::string bytes = "3;200501101745;u;P;T;\r\n";
    WriteBytes(path, bytes);
    CInstanceLock program;
    ASSERT_TRUE(program.Acquire("Zelta_START_MUTEX"));
    EXPECT_EQ(Run({"compact", "--user", "u", path}), CZeltaCtl::NotDone);
    EXPECT_EQ(ReadBytes(path), bytes);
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
