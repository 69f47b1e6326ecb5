#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace zelta {

using namespace std::string_view_literals;

TEST(Utf8, ValidityAtEveryBoundary)
{
    struct Case
    {
        std::string_view bytes;
        bool valid;
    };
    const Case cases[] = {
        {""sv, true},
        {"plain ASCII\r\n"sv, true},
        {"a\0b"sv, true},
        {"Проект ёлка"sv, true},
        {"\xC2\x80"sv, true},         // U+0080, the first two-byte character
        {"\xE0\xA0\x80"sv, true},     // U+0800
        {"\xED\x9F\xBF"sv, true},     // U+D7FF, just below the surrogates
        {"\xEF\xBF\xBF"sv, true},     // U+FFFF
        {"\xF0\x90\x80\x80"sv, true}, // U+10000
        {"\xF4\x8F\xBF\xBF"sv, true}, // U+10FFFF, the last character
        {"\xF0\x9F\x98\x80"sv, true},
        {"\xC0\xAF"sv, false},         // overlong '/'
        {"\xC1\xBF"sv, false},         // overlong
        {"\xE0\x80\xAF"sv, false},     // overlong
        {"\xF0\x8F\xBF\xBF"sv, false}, // overlong
        {"\xED\xA0\x80"sv, false},     // a surrogate
        {"\xF4\x90\x80\x80"sv, false}, // above U+10FFFF
        {"\xF5\x80\x80\x80"sv, false},
        {"\xFF"sv, false},
        {"\x80"sv, false},                     // a continuation byte alone
        {"\xD0"sv, false},                     // cut short at the end
        {"\xE2\x82"sv, false},                 // cut short at the end
        {"\xD0\x41"sv, false},                 // a continuation byte missing
        {"\xE2\x82\x41"sv, false},             // a continuation byte missing
        {"\xCF\xF0\xEE\xE5\xEA\xF2"sv, false}, // Проект in Windows-1251
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << testing::PrintToString(std::string(c.bytes));
    }
}

} // namespace zelta
