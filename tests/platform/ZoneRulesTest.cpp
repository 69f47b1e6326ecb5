// The local time rules the Windows build uses in place of the C library, compared here with the
// C library of Linux itself for the same TZ strings.
#include "platform/win/ZoneRules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <tuple>

namespace zelta {

namespace {

// Runs its tests once per TZ string, with the C library switched to that zone and m_rules read
// from the same string, so that both sides answer for the same rules. TZ belongs to the whole
// process, so SetUp keeps the old value and TearDown puts it back.
class ZoneRulesTest : public testing::TestWithParam<const char*>
{
protected:
    void SetUp() override
    {
        const char* old = std::getenv("TZ");
        // Copied at once, because setenv below may invalidate the pointer getenv returned.
        m_saved = old ? old : "";
        // An unset TZ means the system's zone and an empty one UTC, so the text alone could not
        // tell TearDown what to restore.
        m_hadZone = old != nullptr;
        ::setenv("TZ", GetParam(), 1);
        ::tzset();
        ZoneYear year;
        // A failure here skips the test's body, but TearDown still runs and restores TZ.
        ASSERT_TRUE(ZoneRules::parsePosix(GetParam(), year));
        m_rules = ZoneRules(year);
    }
    void TearDown() override
    {
        if (m_hadZone) {
            ::setenv("TZ", m_saved.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

    // Compares the nine standard fields only; the C library's tm may carry further ones, such as
    // the zone's name.
    static auto fields(const std::tm& t)
    {
        return std::make_tuple(t.tm_year, t.tm_mon, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec, t.tm_wday,
                               t.tm_yday, t.tm_isdst);
    }

    // Takes year and month as people write them and passes day, hour and minute on unchecked, so
    // they may lie out of range: wall(2020, 1, 366, ...) is the 366th day from 1 January, which
    // the conversion turns into 31 December.
    static std::tm wall(int year, int month, int day, int hour, int minute, int isdst)
    {
        std::tm parts{};
        parts.tm_year = year - 1900;
        parts.tm_mon = month - 1;
        parts.tm_mday = day;
        parts.tm_hour = hour;
        parts.tm_min = minute;
        parts.tm_isdst = isdst;
        return parts;
    }

    // The C library's answer for a wall time, which it normalises; -1 when it gives none.
    static std::int64_t library(std::tm& parts) { return static_cast<std::int64_t>(std::mktime(&parts)); }

    ZoneRules m_rules;
    std::string m_saved;
    bool m_hadZone = false;
};

TEST_P(ZoneRulesTest, LocalTimeAgreesWithTheLibrary)
{
    const std::int64_t from = 1546300800; // 2019-01-01
    const std::int64_t to = 1735689600;   // 2025-01-01
    // Steps of 4633 seconds do not divide an hour or a day, so the samples drift through all parts
    // of the day instead of meeting the same minutes again.
    for (std::int64_t time = from; time < to; time += 3600 + 17 * 60 + 13) {
        const auto value = static_cast<std::time_t>(time);
        std::tm library{};
        ASSERT_NE(localtime_r(&value, &library), nullptr);
        std::tm ours{};
        ASSERT_TRUE(m_rules.toLocal(time, ours));
        ASSERT_EQ(fields(ours), fields(library)) << time;
    }
}

TEST_P(ZoneRulesTest, SecondsAgreeWithMktime)
{
    // Every 75 minutes meets each zone's skipped and repeated hours; 2020 has a 29 February.
    for (const int year : {2020}) {
        for (int day = 0; day < 366; ++day) {
            for (int minute = 0; minute < 24 * 60; minute += 75) {
                for (int isdst : {0, 1}) {
                    std::tm parts = wall(year, 1, 1 + day, minute / 60, minute % 60, isdst);
                    std::int64_t ours = 0;
                    // Both conversions write the normalised fields back into their argument, so
                    // each side needs its own copy.
                    std::tm normalised = parts;
                    ASSERT_TRUE(m_rules.fromLocal(normalised, ours));
                    // library() normalises parts in place; the comparison of fields after this
                    // relies on it.
                    ASSERT_EQ(ours, library(parts))
                        << year << " day " << day << " " << minute << " " << isdst;
                    ASSERT_EQ(fields(normalised), fields(parts));
                }
                // With the flag left open, a time of the repeated hour is its first occurrence; the
                // C library answers either one there, depending on what it converted before.
                std::tm parts = wall(year, 1, 1 + day, minute / 60, minute % 60, -1);
                std::int64_t ours = 0;
                std::tm normalised = parts;
                ASSERT_TRUE(m_rules.fromLocal(normalised, ours));
                // The same wall time is asked for as standard and as daylight time. Only in a
                // repeated hour do both flags survive with day and hour unchanged and two
                // different results; elsewhere the library corrects the flag that does not apply.
                std::tm standard = parts;
                standard.tm_isdst = 0;
                std::tm daylight = parts;
                daylight.tm_isdst = 1;
                const std::int64_t asStandard = library(standard);
                const std::int64_t asDaylight = library(daylight);
                const bool repeated = standard.tm_isdst == 0 && daylight.tm_isdst == 1 &&
                                      standard.tm_hour == daylight.tm_hour && asStandard != asDaylight &&
                                      standard.tm_mday == daylight.tm_mday;
                // In the Central European zone, 02:30 on 25 October 2020 is 00:30 UTC as daylight
                // and 01:30 UTC as standard time; the smaller is the first occurrence.
                ASSERT_EQ(ours, repeated ? std::min(asStandard, asDaylight) : library(parts))
                    << year << " day " << day << " " << minute;
            }
        }
    }
}

TEST_P(ZoneRulesTest, FieldsOutOfRangeRollOverLikeMktime)
{
    // Among these, 31 April becomes 1 May, month 13 of 2021 January 2022, day 0 of January 31
    // December 2020, and 25:70 on 1 March 02:10 on 2 March. Day -3 of July is 27 June, and -5
    // hours and -90 minutes lead back to 17:30 on the 26th.
    const std::tm cases[] = {
        wall(2005, 4, 31, 10, 0, -1),   wall(2005, 2, 29, 10, 0, -1), wall(2021, 13, 1, 0, 0, -1),
        wall(2021, 1, 0, 0, 0, -1),     wall(2021, 3, 1, 25, 70, -1), wall(2021, 7, -3, -5, -90, -1),
        wall(2021, 10, 30, 26, 30, -1),
    };
    for (const std::tm& parts : cases) {
        std::tm library = parts;
        const std::int64_t expected = static_cast<std::int64_t>(std::mktime(&library));
        std::tm ours = parts;
        std::int64_t time = 0;
        ASSERT_TRUE(m_rules.fromLocal(ours, time));
        EXPECT_EQ(time, expected);
        EXPECT_EQ(fields(ours), fields(library));
    }
}

// The strings cover both hemispheres, zones without daylight time and the three ways to name a
// day. J60 skips 29 February in its count and so is 1 March in every year, while a plain number
// counts from 0 and includes the leap day. EST5EDT names no days, so default rules apply.
INSTANTIATE_TEST_SUITE_P(Zones, ZoneRulesTest,
                         testing::Values("MSK-3", "CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT", "UTC0",
                                         "<+0530>-5:30", "AEST-10AEDT,M10.1.0,M4.1.0/3",
                                         "NZST-12NZDT,M9.5.0/2:00:00,M4.1.0/3", "XST3XDT,J60/1,J300/1",
                                         "YST-2YDT-4,0/0,300/25"));

TEST(ZoneRules, UnreadableStringsAreRefused)
{
    ZoneYear year;
    // Refused are a missing offset, names shorter than three letters, a start without an end,
    // month 13, and names of the zone database, which carry no rules in themselves.
    for (const char* text : {"", "MSK", "M-3", "CET-1CEST,M3.5.0", "CET-1CEST,M13.5.0,M10.5.0",
                             "CET-1CEST,x,y", "Europe/Berlin", ":Europe/Berlin", "<AB>-1"}) {
        EXPECT_FALSE(ZoneRules::parsePosix(text, year)) << text;
    }
}

} // namespace

} // namespace zelta
