#include "protocol/TimeText.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>
#include <vector>

namespace zelta {

namespace {

TEST(TimeText, Forms)
{
    const std::int64_t t = localTime(2005, 1, 10, 9, 5);
    EXPECT_EQ(dateText(t), "20050110");
    EXPECT_EQ(timeText(t), "0905");
    EXPECT_EQ(stampText(t), "200501100905");
    EXPECT_EQ(displayDate(t), "10/01/2005");
    EXPECT_EQ(displayTime(t), "09:05");
    EXPECT_EQ(displayStamp(t), "10/01/2005 09:05");
    EXPECT_EQ(hourText(t), "9");
    EXPECT_EQ(minuteText(t), "5");
}

struct StampCase
{
    const char* text;
    const char* suffix; // nullptr: accepted
};

class ParseStampTest : public testing::TestWithParam<StampCase>
{
};

TEST_P(ParseStampTest, Checks)
{
    std::string error = "stale";
    const std::int64_t t = parseStamp(GetParam().text, error);
    if (GetParam().suffix == nullptr) {
        EXPECT_EQ(error, "");
        EXPECT_NE(t, 0);
        return;
    }
    EXPECT_EQ(t, 0);
    EXPECT_EQ(error, std::string("неверный формат строки: неверный формат даты: [") + GetParam().text +
                         GetParam().suffix);
}

INSTANTIATE_TEST_SUITE_P(
    TimeText, ParseStampTest,
    testing::Values(StampCase{"200501101000", nullptr}, StampCase{"20050110100", "] (не 12 символов)"},
                    StampCase{"2005011010000", "] (не 12 символов)"},
                    StampCase{"189912311000", "]. Год меньше 1900"},
                    StampCase{"20a501101000", "]. Год меньше 1900"},
                    StampCase{"200513101000", "]. Такого месяца не бывает"},
                    StampCase{"200500101000", "]. Такого месяца не бывает"},
                    StampCase{"200501321000", "]. Такого дня не бывает"},
                    StampCase{"200501002400", "]. Такого дня не бывает"},
                    StampCase{"200501102400", "]. Такого часа не бывает"},
                    StampCase{"200501101060", "] Такой минуты не бывает"}, StampCase{"2005 1101000", nullptr},
                    StampCase{"2005+1101000", nullptr},
                    // The time library can convert these, but the protocol has no times before 1970.
                    StampCase{"190001011000", "]. Такую дату нельзя преобразовать"}));

TEST(TimeText, ParseStampRollsOverLikeMktime)
{
    std::string error;
    EXPECT_EQ(parseStamp("200504311000", error), localTime(2005, 5, 1, 10, 0));
    EXPECT_EQ(parseStamp("200502291000", error), localTime(2005, 3, 1, 10, 0));
    EXPECT_EQ(error, "");
}

// A stamp of the repeated autumn hour is its first, summer-time occurrence, whatever line was read
// before it; a stamp of the skipped spring hour is read with the winter offset. Without daylight
// saving the same stamps are plain times, so the differences hold in both zones.
TEST(TimeText, StampsOfTheChangingHourAlwaysReadTheSame)
{
    std::string error;
    const std::int64_t summer = parseStamp("202110310115", error);
    const std::int64_t first = parseStamp("202110310230", error);
    const std::int64_t winter = parseStamp("202110310330", error);
    const std::int64_t second = parseStamp("202110310230", error);
    parseStamp("202110310115", error);
    EXPECT_EQ(parseStamp("202110310230", error), first);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first - summer, 75 * 60);
    EXPECT_GT(winter, first);

    const std::int64_t beforeSpring = parseStamp("202103280130", error);
    EXPECT_EQ(parseStamp("202103280230", error) - beforeSpring, 3600);
    parseStamp("202103280330", error);
    EXPECT_EQ(parseStamp("202103280230", error) - beforeSpring, 3600);
    EXPECT_EQ(error, "");
}

// The conversions keep per-day shortcuts; they must agree with the C library everywhere,
// including the days on which the offset changes.
TEST(TimeText, ConversionsAgreeWithTheLibraryAcrossOffsetChanges)
{
    for (int month : {1, 3, 10, 12}) {
        for (int day = 24; day <= 31; ++day) {
            for (int minute = 0; minute < 24 * 60; minute += 7) {
                std::int64_t ours = 0;
                ASSERT_TRUE(fromLocal(2021, month, day, minute / 60, minute % 60, 0, ours));
                const std::int64_t theirs = localTime(2021, month, day, minute / 60, minute % 60);
                // The hour skipped or repeated on 28 March and 31 October has a rule of its own.
                const bool changing =
                    minute / 60 == 2 && ((month == 3 && day == 28) || (month == 10 && day == 31));
                if (!changing) {
                    ASSERT_EQ(ours, theirs) << month << "/" << day << " " << minute;
                }

                std::tm mine{};
                ASSERT_TRUE(toLocal(theirs + 13, mine));
                std::tm lib{};
                localCalendar(theirs + 13, lib);
                ASSERT_EQ(std::tie(mine.tm_year, mine.tm_mon, mine.tm_mday, mine.tm_hour, mine.tm_min,
                                   mine.tm_sec, mine.tm_isdst),
                          std::tie(lib.tm_year, lib.tm_mon, lib.tm_mday, lib.tm_hour, lib.tm_min, lib.tm_sec,
                                   lib.tm_isdst))
                    << theirs;
            }
        }
    }
}

// Days inside a stretch of one offset convert by arithmetic; over decades, in order and in a
// jumping order (an unsorted protocol, a report over another period), every day must still read
// as the library reads it, the days of each change of the clocks included.
TEST(TimeText, DaysAgreeWithTheLibraryOverDecadesInAnyOrder)
{
    std::vector<int> days;
    for (int day = 0; day < 30 * 366; ++day) {
        days.push_back(day);
    }
    for (size_t i = 0; i < days.size(); i += 3) {
        std::swap(days[i], days[(i * 7919) % days.size()]);
    }
    for (const int day : days) {
        const int year = 2000 + day / 366;
        const int month = day / 31 % 12 + 1;
        const int dayOfMonth = day % 31 + 1;
        for (const int minute : {0, 10 * 60 + 17, 23 * 60 + 59}) {
            std::int64_t ours = 0;
            ASSERT_TRUE(fromLocal(year, month, dayOfMonth, minute / 60, minute % 60, 0, ours));
            const std::int64_t theirs = localTime(year, month, dayOfMonth, minute / 60, minute % 60);
            ASSERT_EQ(ours, theirs) << year << "-" << month << "-" << dayOfMonth << " " << minute;
            std::tm mine{};
            std::tm lib{};
            ASSERT_TRUE(toLocal(ours + 7, mine));
            localCalendar(ours + 7, lib);
            ASSERT_EQ(std::tie(mine.tm_year, mine.tm_mon, mine.tm_mday, mine.tm_hour, mine.tm_min,
                               mine.tm_sec, mine.tm_isdst, mine.tm_wday, mine.tm_yday),
                      std::tie(lib.tm_year, lib.tm_mon, lib.tm_mday, lib.tm_hour, lib.tm_min, lib.tm_sec,
                               lib.tm_isdst, lib.tm_wday, lib.tm_yday))
                << ours;
        }
    }
}

} // namespace

} // namespace zelta
