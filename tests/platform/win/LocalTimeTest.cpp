#include "platform/LocalTime.h"
#include "protocol/TimeText.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace zelta {

namespace {

// Sets TZ for one test and puts the old value back.
class ZoneScope
{
public:
    explicit ZoneScope(const char* zone)
    {
        const char* old = std::getenv("TZ");
        m_saved = old ? old : "";
        _putenv_s("TZ", zone);
    }
    ~ZoneScope() { _putenv_s("TZ", m_saved.c_str()); }

private:
    std::string m_saved;
};

// The values the C library of Linux gives for the same TZ strings; the repeated autumn hour is
// taken as its first occurrence, the skipped spring hour as standard time.
TEST(WinLocalTime, SameResultsAsTheLinuxLibrary)
{
    struct Case
    {
        const char* zone;
        const char* stamp;
        std::int64_t time;
        const char* shown;
    };
    const Case cases[] = {
        {"MSK-3", "202001010000", 1577826000, "01/01/2020 00:00"},
        {"MSK-3", "202107010230", 1625095800, "01/07/2021 02:30"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "202101101200", 1610276400, "10/01/2021 12:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "202107010230", 1625099400, "01/07/2021 02:30"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "202103280230", 1616895000, "28/03/2021 03:30"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "202110310230", 1635640200, "31/10/2021 02:30"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", "200504311000", 1114934400, "01/05/2005 10:00"},
    };
    for (const Case& c : cases) {
        const ZoneScope zone(c.zone);
        std::string error;
        EXPECT_EQ(parseStamp(c.stamp, error), c.time) << c.zone << " " << c.stamp;
        EXPECT_EQ(displayStamp(c.time), c.shown) << c.zone << " " << c.stamp;
    }
    // The hour after the repeated one is standard time again.
    const ZoneScope zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(displayStamp(1635640200 + 3600), "31/10/2021 02:30");
    EXPECT_EQ(displayStamp(1635640200 + 7200), "31/10/2021 03:30");
}

// Without TZ the system's zone applies; whatever it is, a time reads back as itself.
TEST(WinLocalTime, SystemZoneWithoutTz)
{
    const ZoneScope zone("");
    for (const std::int64_t time : {1610276400LL, 1625099400LL}) {
        std::tm parts{};
        ASSERT_TRUE(localCalendar(time, parts));
        parts.tm_isdst = -1;
        std::int64_t back = 0;
        ASSERT_TRUE(localSeconds(parts, back));
        EXPECT_EQ(back, time);
    }
}

} // namespace

} // namespace zelta
