/*
 * Checks how protocol lines are cut into fields, how fields are quoted and unquoted, how numbers
 * are read and how lists are compared. Table cases drive splitFields, and quoted texts are split
 * again to show that quoting loses nothing.
 */
#include "protocol/LineFormat.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

struct SplitCase
{
    const char* line;
    std::vector<std::string> fields;
    bool ok;
};

class SplitFieldsTest : public testing::TestWithParam<SplitCase>
{
};

TEST_P(SplitFieldsTest, Fields)
{
    std::vector<std::string> fields;
    // Shows that a successful split clears an old message.
    std::string error = "stale";
    const bool ok = splitFields(GetParam().line, fields, error);
    EXPECT_EQ(fields, GetParam().fields);
    EXPECT_EQ(ok, GetParam().ok);
    if (ok) {
        EXPECT_EQ(error, "");
    } else {
        EXPECT_EQ(error, std::string("неверный формат строки [") + GetParam().line + "]");
    }
}

// A separator ends a field, so a;b; gives two fields and not three. A quoted field longer than one
// character loses its first and last characters, whatever the last one is: "ab"cd becomes ab"c. An
// unclosed quote takes in the rest of the line, separators included, and the fields are filled
// although the result is false.
INSTANTIATE_TEST_SUITE_P(
    LineFormat, SplitFieldsTest,
    testing::Values(SplitCase{"1;200501101000;Оператор;;;", {"1", "200501101000", "Оператор", "", ""}, true},
                    SplitCase{"a;b;", {"a", "b"}, true}, SplitCase{"a;;b", {"a", "", "b"}, true},
                    SplitCase{" a ;\tb\t", {"a", "b"}, true},
                    SplitCase{"\"Отчёт \"\"Итоги\"\"\";x;", {"Отчёт \"Итоги\"", "x"}, true},
                    SplitCase{"\"a;b\";c", {"a;b", "c"}, true},
                    // Whether a field is quoted is decided before trimming.
                    SplitCase{"1; \"x\";", {"1", "\"x\""}, true},
                    SplitCase{"1;200501101000;\"abc;d;e;", {"1", "200501101000", "abc;d;e"}, false},
                    SplitCase{"a;\"", {"a", "\""}, false}, SplitCase{"\"ab\"cd;e", {"ab\"c", "e"}, true}));

// Only a quote or a separator brings quotes on; blanks and line breaks pass unchanged.
TEST(LineFormat, QuoteField)
{
    EXPECT_EQ(quoteField("Отчёт \"Итоги\""), "\"Отчёт \"\"Итоги\"\"\"");
    EXPECT_EQ(quoteField("a;b"), "\"a;b\"");
    EXPECT_EQ(quoteField(" a "), " a ");
    EXPECT_EQ(quoteField("\r\n\t"), "\r\n\t");
    EXPECT_EQ(quoteField(""), "");
}

TEST(LineFormat, UnquoteField)
{
    EXPECT_EQ(unquoteField("\"a\"\"\"\"b\""), "a\"\"b");
    EXPECT_EQ(unquoteField("\"abX"), "ab");
    EXPECT_EQ(unquoteField("\""), "\"");
    EXPECT_EQ(unquoteField("plain"), "plain");
    for (const char* text : {"Отчёт \"Итоги\"", "a;b", "\"\"", ";", "x\"y\"\"z"}) {
        std::vector<std::string> fields;
        std::string error;
        // The added separator ends the field as in a protocol line.
        ASSERT_TRUE(splitFields(quoteField(text) + ";", fields, error)) << text;
        EXPECT_EQ(fields, std::vector<std::string>{text});
    }
}

TEST(LineFormat, ReadLongLikeAtolButSaturating)
{
    // Negative overflow stops at -INT64_MAX, one above INT64_MIN.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"1x", 1},
        {" \t+42", 42},
        {"-7", -7},
        {"", 0},
        {"abc", 0},
        {"20a5", 20},
        {"0012", 12},
        {"4294967297", 4294967297LL},
        {"99999999999999999999999", INT64_MAX},
        {"-99999999999999999999999", -INT64_MAX},
    };
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(readLong(text), value) << text;
    }
}

TEST(LineFormat, SameItemsIgnoresOrderAndRepetition)
{
    EXPECT_TRUE(sameItems({"a", "b", "a"}, {"b", "a"}));
    EXPECT_TRUE(sameItems({}, {}));
    EXPECT_FALSE(sameItems({"a"}, {"a", "b"}));
    EXPECT_FALSE(sameItems({"a", "B"}, {"a", "b"}));
}

} // namespace

} // namespace zelta
