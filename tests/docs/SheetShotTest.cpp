/*
 * Runs the program named by ZELTA_SHEETSHOT on small CSV files and judges the picture it writes by
 * its size and the brightness of its pixels, so no reference picture is needed. render does one
 * such run and loads the result, and countPixels tells white paper from dark text.
 */
#include "tests/idlehook/ChildProcess.h"
#include "tests/support/TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const std::string header = "14/03/2025 19:00\r\n\r\n;Итоговый отчет;\r\n\r\nПроекты;Время (ч.:м.);\r\n";

// A picture that is missing or cannot be decoded comes back as a null QImage, which has no width
// or height.
QImage render(const TempDir& dir, const std::string& name, const std::string& content)
{
    writeBytes(dir.file(name + ".csv"), content);
    const std::string picture = dir.file(name + ".png");
    EXPECT_EQ(runCommand({ZELTA_SHEETSHOT, dir.file(name + ".csv"), picture}), 0) << name;
    return QImage(QString::fromStdString(picture));
}

// Both bounds are exclusive: 256 and 240 count the greys 241 to 255, and 80 and -1 count 0 to 79.
int countPixels(const QImage& image, int below, int above)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(image.pixel(x, y));
            count += grey < below && grey > above ? 1 : 0;
        }
    }
    return count;
}

// Every row of the file is drawn: three more lines make the picture three equal rows taller and
// no wider; the cells are mostly white paper with dark text on it.
TEST(SheetShot, DrawsEveryRowOfTheFileWithItsText)
{
    TempDir dir;
    const QImage fewer = render(dir, "short", header + "Внедрение CRM;21:45;\r\nИтого (1);21:45;\r\n");
    const QImage more = render(dir, "long",
                               header + "Внедрение CRM;21:45;\r\n\"Склад; учет\";2:42;\r\n"
                                        "Портал;3:39;\r\n;4:43;\r\nИтого (3);32:49;\r\n");
    ASSERT_FALSE(fewer.isNull());
    ASSERT_FALSE(more.isNull());

    EXPECT_EQ(more.width(), fewer.width());
    const int grown = more.height() - fewer.height();
    EXPECT_EQ(grown % 3, 0) << grown;
    EXPECT_GE(grown / 3, 14) << "rows too low to read";
    EXPECT_GT(fewer.width(), 400);
    EXPECT_LT(fewer.width(), 1000);

    const int pixels = more.width() * more.height();
    EXPECT_GT(countPixels(more, 256, 240), pixels / 2) << "not a white sheet";
    EXPECT_GT(countPixels(more, 80, -1), 500) << "no text on the sheet";
}

// A quoted field holding the separator stays one cell: the sheet is as wide as one without it.
TEST(SheetShot, QuotedSeparatorStaysInItsCell)
{
    TempDir dir;
    const QImage quoted = render(dir, "quoted", "a;\"b;c\";d;e;f;g\r\n");
    const QImage plain = render(dir, "plain", "a;bc;d;e;f;g\r\n");
    // Seven fields instead of six. This one must be wider, which shows that the width follows the
    // number of cells and that the equality above means something.
    const QImage split = render(dir, "split", "a;b;c;d;e;f;g\r\n");
    EXPECT_EQ(quoted.size(), plain.size());
    EXPECT_GT(split.width(), plain.width());
}

TEST(SheetShot, UnreadableInputIsAnErrorAndWritesNothing)
{
    TempDir dir;
    // Exit code 2 stands for input that cannot be read, 64 for a command line without the output
    // name.
    EXPECT_EQ(runCommand({ZELTA_SHEETSHOT, dir.file("missing.csv"), dir.file("out.png")}), 2);
    struct stat info
    {
    };
    EXPECT_NE(::stat(dir.file("out.png").c_str(), &info), 0);
    EXPECT_EQ(runCommand({ZELTA_SHEETSHOT, dir.file("missing.csv")}), 64);
}

} // namespace
