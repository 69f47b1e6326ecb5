#include "protocol/ProtocolReader.h"
#include "tests/support/LineByLineReader.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace zelta {

namespace {

// Reads the text both ways and expects the same records, in the same order, the same messages
// and the same refused lines.
void expectSameReading(const std::string& text, const std::string& name)
{
    ProtocolReader bulk;
    std::string bulkErrors;
    bulk.readContent(text, bulkErrors);
    LineByLineReader plain;
    std::string plainErrors;
    plain.readContent(text, plainErrors);

    ASSERT_EQ(bulk.count(), plain.count()) << name;
    for (size_t i = 0; i < bulk.count(); ++i) {
        ASSERT_EQ(bulk.record(i), plain.record(i)) << name << ", record " << i;
    }
    EXPECT_EQ(bulkErrors, plainErrors) << name;
    EXPECT_EQ(bulk.rejectedLines(), plain.rejectedLines()) << name;
}

// A million lines of every kind: common records with plain, quoted and doubled-quote names,
// blanks around fields, extra fields, each refusal, split messages, NUL bytes (# in a form),
// bare LF and CR, days without a time change and the two days with one each year, dates that
// roll over.
std::string millionLines()
{
    const char* const names[] = {
        "Оператор", "Проект А", "\"Отчёт \"\"Итоги\"\"\"", "\"a;b\"", "", " blank around ",
        "\"\"",     " \"x\"",   "\"q\"\"\"\"\"",           "Support"};
    const char* const odd[] = {"4;%s;a;b;c;",
                               "1x;%s;a;b;c;",
                               "0;%s;a;b;c;",
                               "1;%s;a;b",
                               "1;%s;a;b;c;d;\"e",
                               "1;%s;\"abc;d;e;",
                               "  \t ",
                               "1;%.11s;a;b;c;",
                               "1;%.8s2460;a;b;c;",
                               "\"1\";\"%s\";a;\"b\";c;",
                               "1;%s;a;b;c;;;",
                               "1;%s;a;b;c\n2;%s;a;;;",
                               "1;%s;a;b\rc;",
                               "1;%s;a;b;c;#tail",
                               "1;%s;a\nb;c;d;",
                               "3;%s;a;b;\"c\"x;",
                               "1;%.4s1301;a;b;c;",
                               "1;%.6s31;a;b;c;",
                               "#1;%s;a;b;c;"};
    std::string text;
    text.reserve(80u << 20);
    std::uint32_t random = 12345;
    const auto next = [&] {
        random = random * 1103515245u + 12345u;
        return random >> 8;
    };
    char stamp[32];
    char line[256];
    for (int i = 0; i < 1000000; ++i) {
        // Four lines an hour from 2004 on, so each year's two changes of the clock are crossed,
        // and now and then a stamp in the hour that is skipped or repeated.
        const int hourIndex = i / 4;
        int year = 2004 + hourIndex / 8760;
        int dayOfYear = hourIndex / 24 % 365;
        int month = dayOfYear / 31 + 1;
        int day = dayOfYear % 31 + 1;
        int hour = hourIndex % 24;
        if (next() % 50 == 0) {
            month = next() % 2 ? 3 : 10;
            day = 25 + static_cast<int>(next() % 7);
            hour = 2;
        }
        std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d", year, month, day, hour, (i % 4) * 15);
        const std::uint32_t kind = next() % 100;
        int length = 0;
        if (kind < 80) {
            length =
                std::snprintf(line, sizeof line, "%u;%s;%s;%s;%s;", next() % 3 + 1, stamp, names[next() % 3],
                              names[next() % std::size(names)], names[next() % std::size(names)]);
        } else {
            const char* form = odd[next() % std::size(odd)];
            length = std::snprintf(line, sizeof line, form, stamp, stamp);
            // # stands for a NUL byte, which a format cannot hold.
            std::replace(line, line + length, '#', '\0');
        }
        text.append(line, static_cast<size_t>(length));
        text += next() % 200 == 0 ? "\n" : "\r\n";
    }
    return text;
}

// Shapes at the edges of the quick way: names it compares with the ones seen before (short, longer
// than a word, quoted, the same text in another place), lines that repeat the names of the line
// before with another ending, and lines within the last bytes of a text.
TEST(BulkRead, SameAsPlainReadingOnTheQuickWaysEdges)
{
    const std::string head = "1;202103271000;";
    const std::string longName = "\"Клиент \"\"Ромашка\"\"; договор 17\"";
    const std::string texts[] = {
        head + "u;p;t;\r\n" + head + "u;p;t;\r\n" + head + "u;p;t;\n" + head + "u;p;t;",
        head + "u;p;t;\r\n" + head + "u;p;t; \r\n" + head + "u;p;t;x\r\n" + head + "u;p;t;\r\n",
        head + "Website;Develop;Review;\r\n" + head + "Webshop;Develop;Review;\r\n" + head +
            "Website;Webshop;Website;\r\n" + head + "Website;Webshop;Website;\r\n",
        head + "u;" + longName + ";t;\r\n" + head + "u;" + longName + ";t;\r\n" + head + longName + ";" +
            longName + ";" + longName + ";\r\n" + head + "u;\"a\"\"\";\"\";\r\n" + head + "u;\"a\"b;c;\r\n",
        head + "u;p;t;\r\n" + head + "u ;p;t;\r\n" + head + " u;p;t;\r\n" + head + "u;\tp;t;\r\n" + head +
            "u;p;t\r\n" + head + "u;p;t;\r\n",
        head + "u;p;t;\r\n2;202103281000;u;p;t;\r\n3;202110310230;u;p;t;\r\n4;202103271000;u;p;t;\r\n" +
            "1;202113271000;u;p;t;\r\n1;202103271060;u;p;t;\r\n" + head + "u;p;t;",
        "1;202103271000;u;p;t;\r\n1;202103271001;u;p;t;\r\n1;202103271002;u;p;t;\r\n1;2021032710",
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        for (size_t cut = texts[i].size() > 40 ? texts[i].size() - 40 : 0; cut <= texts[i].size(); ++cut) {
            expectSameReading(texts[i].substr(0, cut),
                              "text " + std::to_string(i) + " cut at " + std::to_string(cut));
        }
    }
}

TEST(BulkRead, SameAsPlainReadingOnTheFuzzCorpus)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ZELTA_FUZZ_CORPUS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        expectSameReading(text, entry.path().filename().string());
        ++files;
    }
    EXPECT_GT(files, 0u);
}

TEST(BulkRead, SameAsPlainReadingOnAMillionLines)
{
    expectSameReading(millionLines(), "generated");
}

} // namespace

} // namespace zelta
