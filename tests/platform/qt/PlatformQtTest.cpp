/*
 * Checks the conversions between the program's bytes and Qt's text: valid UTF-8 is shown as such,
 * other bytes as Windows-1251, and text goes back to storage as UTF-8. It then checks that
 * shortening a text never leaves half a character behind.
 */
#include "platform/qt/DisplayText.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

const std::string project1251 = "\xCF\xF0\xEE\xE5\xEA\xF2"; // "Проект" in Windows-1251

TEST(DisplayText, Utf8IsShownAsUtf8AndAnythingElseAs1251)
{
    const struct
    {
        std::string bytes;
        QString shown;
    } cases[] = {
        {"", QString()},
        {"Plain ASCII;1", QStringLiteral("Plain ASCII;1")},
        {"Проект «А» №1", QStringLiteral("Проект «А» №1")},
        {project1251, QStringLiteral("Проект")},
        {"\xC0\xE1\xE2\xE3\xE4\xE5\xB8\xA8\xB9\x88", QStringLiteral("Абвгдеё\u0401№€")},
        {"\xC0\x80", QStringLiteral("А\u0402")},      // overlong zero is not UTF-8
        {"\xED\xA0\x80", QStringLiteral("н\u00A0Ђ")}, // a surrogate is not UTF-8
        {"\xD0", QStringLiteral("Р")},                // cut-off sequence
        {"\xF4\x90\x80\x80", QStringLiteral("фђЂЂ")}, // beyond U+10FFFF
        {"\xF0\x9F\x98\x80", QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(displayText(c.bytes), c.shown) << c.bytes;
    }
    EXPECT_EQ(displayMultiLine("a\r\nb"), QStringLiteral("a\nb"));
    EXPECT_EQ(storedText(QStringLiteral("Задача")), "Задача");
}

TEST(DisplayText, CutsNeverSplitACharacter)
{
    // One character that QString stores as two UTF-16 units.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    // A letter and a combining accent: two units shown as one character.
    const QString accented = QStringLiteral("е\u0301");
    const struct
    {
        QString text;
        // Counted in UTF-16 units. "ab" and the emoji take 4, so a limit of 3 falls inside the
        // pair and the cut goes back to "ab".
        int max;
        QString cut;
    } cases[] = {
        {QStringLiteral("abcdef"), 3, QStringLiteral("abc")},
        {QStringLiteral("abc"), 63, QStringLiteral("abc")},
        {QStringLiteral("ab") + emoji, 3, QStringLiteral("ab")},
        {QStringLiteral("ab") + emoji, 4, QStringLiteral("ab") + emoji},
        {QStringLiteral("a") + accented + QStringLiteral("b"), 2, QStringLiteral("a")},
        {QStringLiteral("x"), 0, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cutText(c.text, c.max), c.cut) << c.text.toStdString() << " " << c.max;
    }
    const QString cyrillic(100, QChar(0x0416));
    // A Cyrillic letter is two bytes in UTF-8 but one unit here, so 63 letters remain.
    EXPECT_EQ(cutText(cyrillic, 63).size(), 63);
}

} // namespace

} // namespace zelta
