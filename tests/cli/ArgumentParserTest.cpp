/*
 * Checks how the command line parser sorts arguments into flags, values and positional arguments,
 * and how it words a refusal. Both tests run a table of argument lists through parse(), which
 * declares the same two options each time and returns a fresh Parsed, so no case sees what an
 * earlier one left.
 */
#include "cli/ArgumentParser.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

// The defaults show through for options that were not given. A missing value stays nullopt, which
// differs from the empty string that "--value=" yields.
struct Parsed
{
    bool ok = false;
    std::string message;
    bool flag = false;
    std::optional<std::string> value;
    std::vector<std::string> positional;
};

// One flag --flag and one value --value, as every command declares them.
Parsed parse(const std::vector<std::string>& args)
{
    Parsed parsed;
    parsed.ok = ArgumentParser()
                    .flag("flag", parsed.flag)
                    .value("value", parsed.value)
                    .parse(args, parsed.positional, parsed.message);
    return parsed;
}

TEST(ArgumentParser, TakesFlagsValuesAndArguments)
{
    struct Case
    {
        std::vector<std::string> args;
        bool flag;
        std::optional<std::string> value;
        std::vector<std::string> positional;
    };
    // An inline value starts after the first "=", so "--value=v=w" gives "v=w".
    const Case cases[] = {
        {{}, false, std::nullopt, {}},
        {{"a", "--flag", "b"}, true, std::nullopt, {"a", "b"}},
        {{"--value", "v"}, false, "v", {}},
        {{"--value=v=w"}, false, "v=w", {}},
        {{"--value="}, false, "", {}},
        // The next argument is the value whatever it looks like; the last value counts.
        {{"--value", "--flag"}, false, "--flag", {}},
        {{"--value", "1", "--value=2"}, false, "2", {}},
        // A lone "-" names a file; "--" ends the options.
        {{"-", "--", "--flag", "--value"}, false, std::nullopt, {"-", "--flag", "--value"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Parsed parsed = parse(c.args);
        EXPECT_TRUE(parsed.ok) << parsed.message;
        EXPECT_EQ(parsed.flag, c.flag);
        EXPECT_EQ(parsed.value, c.value);
        EXPECT_EQ(parsed.positional, c.positional);
    }
}

TEST(ArgumentParser, NamesTheArgumentItCannotTake)
{
    // The message repeats the whole argument as typed, "=1" included. A shortened name such as
    // "--fla" is not completed to --flag, and a flag takes no inline value.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"a", "--bogus", "b"}, "неизвестный параметр: --bogus"},
        {{"--bogus=1"}, "неизвестный параметр: --bogus=1"},
        {{"-f"}, "неизвестный параметр: -f"},
        {{"--flag=1"}, "неизвестный параметр: --flag=1"},
        {{"--fla"}, "неизвестный параметр: --fla"},
        {{"--value"}, "не указано значение параметра --value"},
    };
    for (const auto& [args, message] : cases) {
        const Parsed parsed = parse(args);
        EXPECT_FALSE(parsed.ok) << testing::PrintToString(args);
        EXPECT_EQ(parsed.message, message);
    }
}

} // namespace

} // namespace zelta
