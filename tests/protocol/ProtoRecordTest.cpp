/*
 * Checks a protocol record on its way in and out: text fields parsed into a record, and the record
 * written as a protocol line, an export line or column texts. ParseLine joins splitting and
 * parsing for the tests, and a refused line must leave the target record as it was.
 */
#include "protocol/ProtoRecord.h"
#include "protocol/LineFormat.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace {

// The result and message of the split are dropped, so a badly quoted line still reaches Parse,
// which alone decides the outcome.
bool ParseLine(const std::string& line, CProtoRecord& record, std::string& error)
{
    std::vector<std::string> fields;
    std::string splitError;
    SplitFields(line, fields, splitError);
    return record.Parse(fields, error);
}

TEST(ProtoRecord, DefaultIsEmpty)
{
    const CProtoRecord record;
    EXPECT_EQ(record, CProtoRecord(0, "", "", "", 0));
}

TEST(ProtoRecord, ParsesALine)
{
    CProtoRecord record;
    std::string error;
    ASSERT_TRUE(ParseLine("1;200501101000;Оператор;;;", record, error));
    EXPECT_EQ(record, CProtoRecord(LocalTime(2005, 1, 10, 10, 0), "Оператор", "", "", Change));
    // 1x is read as status 1 and the fields after the fifth are ignored, so ToLine gives back a
    // shorter line than was read.
    ASSERT_TRUE(ParseLine("1x;200501101000;a;b;c;d;e;", record, error));
    EXPECT_EQ(record, CProtoRecord(LocalTime(2005, 1, 10, 10, 0), "a", "b", "c", Change));
    EXPECT_EQ(record.ToLine(false), "1;200501101000;a;b;c;");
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
    // Each member differs from its default, so a Parse that cleared or set some of them before
    // refusing would show.
    const CProtoRecord before(12345, "u", "p", "t", Exit);
    CProtoRecord record = before;
    std::string error;
    EXPECT_FALSE(ParseLine(GetParam().line, record, error));
    EXPECT_EQ(error, GetParam().error);
    EXPECT_EQ(record, before);
}

// 4294967297 is 2^32 + 1, so cut to 32 bits it would pass as 1. The stamp 20050110100 has 11
// digits, and 200501101060 names minute 60.
INSTANTIATE_TEST_SUITE_P(
    ProtoRecord, RefusedLineTest,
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

TEST(ProtoRecord, LineRoundTrip)
{
    const CProtoRecord record(LocalTime(2005, 1, 10, 11, 32, 45), "Оператор", "Отчёт \"Итоги\"", "a;b",
                              Change);
    EXPECT_EQ(record.ToLine(true), "1;200501101132;Оператор;\"Отчёт \"\"Итоги\"\"\";\"a;b\";\r\n");
    CProtoRecord back;
    std::string error;
    ASSERT_TRUE(ParseLine(record.ToLine(false), back, error));
    CProtoRecord expected = record;
    // A stamp ends at the minute, so the 45 seconds do not come back.
    expected.time = LocalTime(2005, 1, 10, 11, 32);
    EXPECT_EQ(back, expected);
}

TEST(ProtoRecord, ExportLineAndColumns)
{
    const CProtoRecord change(LocalTime(2005, 1, 10, 9, 30), "Опер;атор", "Проект \"А\"", "Анализ", Change);
    // The user moves to the end, and fields are quoted as in a protocol line; the columns show the
    // same texts bare.
    EXPECT_EQ(change.ToExportLine(), "10/01/2005;09:30;Изменение;\"Проект \"\"А\"\"\";Анализ;\"Опер;атор\";");
    EXPECT_EQ(change.ColumnText(0), "10/01/2005 09:30");
    EXPECT_EQ(change.ColumnText(1), "Проект \"А\"");
    EXPECT_EQ(change.ColumnText(2), "Анализ");
    // A change shows no status text in its column; the exit below does.
    EXPECT_EQ(change.ColumnText(3), "");
    EXPECT_EQ(change.ColumnText(4), "Опер;атор");
    EXPECT_EQ(change.ColumnText(5), "");
    const CProtoRecord exit(LocalTime(2005, 1, 10, 18, 30), "u", "", "", Exit);
    EXPECT_EQ(exit.ColumnText(3), "Работа завершена");
    EXPECT_EQ(exit.ToExportLine(), "10/01/2005;18:30;Выход;;;u;");
}

TEST(ProtoRecord, StatusNames)
{
    EXPECT_EQ(StatusName(1), "Изменение");
    EXPECT_EQ(StatusName(2), "Выход");
    EXPECT_EQ(StatusName(3), "Статус");
    EXPECT_EQ(StatusName(0), "Неизвестный статус");
    EXPECT_EQ(StatusName(4), "Неизвестный статус");
}

} // namespace
