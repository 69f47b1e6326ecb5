/*
 * Checks how a protocol record is read from a line, written back, exported and shown in columns.
 * Lines to be read pass through parseLine, which splits them and hands the fields to the record,
 * so splitting and parsing are tested as one path. Refused lines sit in a table with their exact
 * messages, and one parameterized test runs through them.
 */
#include "protocol/ProtocolRecord.h"
#include "protocol/LineFormat.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

// Passes on the verdict and message of parse alone; the splitter's message stays in splitError, so
// the errors compared below come from the record.
bool parseLine(const std::string& line, ProtocolRecord& record, std::string& error)
{
    std::vector<std::string> fields;
    std::string splitError;
    splitFields(line, fields, splitError);
    return record.parse(fields, error);
}

TEST(ProtocolRecord, DefaultIsEmpty)
{
    const ProtocolRecord record;
    EXPECT_EQ(record, ProtocolRecord(0, "", "", "", RecordKind{}));
}

TEST(ProtocolRecord, ParsesALine)
{
    ProtocolRecord record;
    std::string error;
    ASSERT_TRUE(parseLine("1;200501101000;Оператор;;;", record, error));
    EXPECT_EQ(record, ProtocolRecord(localTime(2005, 1, 10, 10, 0), "Оператор", "", "", RecordKind::Change));
    // The record is reused, so the old user name must give way to "a". "1x" still reads as status
    // 1, and d and e are dropped: toLine gives back five fields.
    ASSERT_TRUE(parseLine("1x;200501101000;a;b;c;d;e;", record, error));
    EXPECT_EQ(record, ProtocolRecord(localTime(2005, 1, 10, 10, 0), "a", "b", "c", RecordKind::Change));
    EXPECT_EQ(record.toLine(LineEnd::None), "1;200501101000;a;b;c;");
}

struct RefusedCase
{
    const char* line;
    const char* error;
};

class RefusedLineTest : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(RefusedLineTest, LeavesTheRecordUnchanged)
{
    // This time and these names occur in none of the refused lines, so a field stored before the
    // refusal would show in the last comparison.
    const ProtocolRecord before(12345, "u", "p", "t", RecordKind::Exit);
    ProtocolRecord record = before;
    std::string error;
    EXPECT_FALSE(parseLine(GetParam().line, record, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(record, before);
}

// Status 0 and 4 lie just outside the accepted 1 to 3; 4294967297 is 2^32 + 1, whose low 32 bits
// are 1.
INSTANTIATE_TEST_SUITE_P(
    ProtocolRecord, RefusedLineTest,
    testing::Values(
        RefusedCase{"1;200501101000;Оператор;Проект", "неверный формат строки: недостаточно полей"},
        RefusedCase{"4;200501101000;a;b;c;", "неверный формат строки: неверное значение статуса: [4]"},
        RefusedCase{"0;200501101000;a;b;c;", "неверный формат строки: неверное значение статуса: [0]"},
        // Read whole before narrowing: this is not status 1.
        RefusedCase{"4294967297;200501101000;a;b;c;",
                    "неверный формат строки: неверное значение статуса: [4294967297]"},
        RefusedCase{"1;20050110100;a;b;c;",
                    "неверный формат строки: неверный формат даты: [20050110100] (не 12 символов)"},
        RefusedCase{"2;200501101060;a;b;c;",
                    "неверный формат строки: неверный формат даты: [200501101060] Такой минуты не бывает"}));

TEST(ProtocolRecord, LineRoundTrip)
{
    const ProtocolRecord record(localTime(2005, 1, 10, 11, 32, 45), "Оператор", "Отчёт \"Итоги\"", "a;b",
                                RecordKind::Change);
    EXPECT_EQ(record.toLine(LineEnd::CrLf), "1;200501101132;Оператор;\"Отчёт \"\"Итоги\"\"\";\"a;b\";\r\n");
    ProtocolRecord back;
    std::string error;
    ASSERT_TRUE(parseLine(record.toLine(LineEnd::None), back, error));
    // The stamp in a line ends with the minute, so 11:32:45 comes back as 11:32:00.
    ProtocolRecord expected = record;
    expected.time = localTime(2005, 1, 10, 11, 32);
    EXPECT_EQ(back, expected);
}

TEST(ProtocolRecord, ExportLineAndColumns)
{
    const ProtocolRecord change(localTime(2005, 1, 10, 9, 30), "Опер;атор", "Проект \"А\"", "Анализ",
                                RecordKind::Change);
    // The export splits date and time, names the status and puts the user last; the columns below
    // show the names without its quoting.
    EXPECT_EQ(change.toExportLine(), "10/01/2005;09:30;Изменение;\"Проект \"\"А\"\"\";Анализ;\"Опер;атор\";");
    EXPECT_EQ(change.columnText(0), "10/01/2005 09:30");
    EXPECT_EQ(change.columnText(1), "Проект \"А\"");
    EXPECT_EQ(change.columnText(2), "Анализ");
    EXPECT_EQ(change.columnText(3), "");
    EXPECT_EQ(change.columnText(4), "Опер;атор");
    EXPECT_EQ(change.columnText(5), "");
    const ProtocolRecord exit(localTime(2005, 1, 10, 18, 30), "u", "", "", RecordKind::Exit);
    EXPECT_EQ(exit.columnText(3), "Работа завершена");
    EXPECT_EQ(exit.toExportLine(), "10/01/2005;18:30;Выход;;;u;");
}

TEST(ProtocolRecord, StatusNames)
{
    // The numbers are those stored in a line's first field, so this ties the names to the file
    // format.
    EXPECT_EQ(statusName(static_cast<RecordKind>(1)), "Изменение");
    EXPECT_EQ(statusName(static_cast<RecordKind>(2)), "Выход");
    EXPECT_EQ(statusName(static_cast<RecordKind>(3)), "Статус");
    EXPECT_EQ(statusName(static_cast<RecordKind>(0)), "Неизвестный статус");
    EXPECT_EQ(statusName(static_cast<RecordKind>(4)), "Неизвестный статус");
}

} // namespace

} // namespace zelta
