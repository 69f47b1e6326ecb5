#include "settings/SelectComboString.h"

#include "tests/settings/SettingsFixture.h"

namespace zelta {

TEST(SelectComboString, WholeTextIgnoringCase)
{
    struct Case
    {
        std::string wanted;
        int selected; // -1: no match, selection left as it was
    };
    FakeListControl combo;
    combo.entries = {"Project", "проект ёлка", "Проект",
                     "\xCF\xF0\xEE\xE5\xEA\xF2" /* Проект, Windows-1251 */, "Straße"};
    const Case cases[] = {
        {"PROJECT", 0},
        {"project", 0},
        {"ПРОЕКТ ЁЛКА", 1},
        {"пРОЕКТ", 2},
        {"\xEF\xD0\xCE\xC5\xCA\xD2" /* пРОЕКТ, Windows-1251 */, 3},
        {"Proj", -1},
        {"Project ", -1},
        {"STRAßE", 4},
        {"STRASSE", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        combo.selectedRow = 2;
        EXPECT_EQ(selectComboString(combo, c.wanted), c.selected >= 0) << c.wanted;
        EXPECT_EQ(combo.selectedRow, c.selected >= 0 ? c.selected : 2) << c.wanted;
    }
}

TEST(SelectComboString, Utf8AndOtherBytesNeverMatch)
{
    // "Р" in UTF-8 is D0 A0; the same two bytes in Windows-1251 are "Р" and a no-break space.
    EXPECT_FALSE(sameTextIgnoringCase("\xD0\xA0", "\xF0\xA0"));
    EXPECT_TRUE(sameTextIgnoringCase("\xD0\xA0", "\xD1\x80"));
    EXPECT_TRUE(sameTextIgnoringCase("\xA8", "\xB8")); // Ё ё in Windows-1251
}

} // namespace zelta
