/*
 * Checks how hour and minute texts become a time, where a record with a given time goes in a list
 * ordered by time, and which list entry matches a text. Each test runs a table of inputs against
 * one function and shares no state with the others. The entry lookup reads through an in-memory
 * ListControl, so it needs no real control.
 */
#include "editor/ProtocolEntry.h"
#include "interaction/ListControl.h"
#include "protocol/TimeText.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

namespace zelta {

namespace {

TEST(EntryTime, HourAndMinuteFields)
{
    // The present is fixed at 14:07 on 5 March, so every valid time on day 4 is past. Days 5 and 6
    // test the limit: 14:07 itself is accepted, 14:08 is refused.
    const std::int64_t now = localTime(2024, 3, 5, 14, 7);
    const std::string hourRefused = "Час не может быть меньше 0 и больше 23";
    const std::string minuteRefused = "Минута не может быть меньше 0 и больше 60";
    struct Case
    {
        int day;
        const char* hour;
        const char* minute;
        std::string refusal;
        int expectHour, expectMinute;
    };
    const Case cases[] = {
        {4, "", "", "", 0, 0},            // no digits count as 0
        {4, "7", "5", "", 7, 5},          //
        {4, " 23 ", "\t59 ", "", 23, 59}, // blanks around are trimmed
        {4, "9ч", "30abc", "", 9, 30},    // trailing characters are ignored
        {4, "+8", "0", "", 8, 0},         //
        {4, "24", "0", hourRefused, 0, 0},
        {4, "-1", "0", hourRefused, 0, 0},
        {4, "99999999999999999999", "0", hourRefused, 0, 0},
        {4, "24", "60", hourRefused, 0, 0}, // the hour is checked first
        {4, "10", "60", minuteRefused, 0, 0},
        {4, "10", "-1", minuteRefused, 0, 0},
        {5, "14", "7", "", 14, 7}, // the present minute
        {5, "14", "8", "Время начала больше текущего", 0, 0},
        {6, "0", "0", "Время начала больше текущего", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hour) + "|" + c.minute);
        // No case expects -1 as a time, so finding it afterwards shows that a refused entry left
        // the output untouched.
        std::int64_t time = -1;
        EXPECT_EQ(entryTime(2024, 3, c.day, c.hour, c.minute, now, time), c.refusal);
        if (c.refusal.empty()) {
            EXPECT_EQ(time, localTime(2024, 3, c.day, c.expectHour, c.expectMinute));
        } else {
            EXPECT_EQ(time, -1);
        }
    }
}

TEST(InsertPosition, BeforeAnEqualFirstRecordAfterEqualLaterOnes)
{
    const std::vector<ProtocolRecord> records = {{100, "u", "", "", RecordKind::Change},
                                                 {200, "u", "", "", RecordKind::Change},
                                                 {200, "u", "", "", RecordKind::Exit},
                                                 {300, "u", "", "", RecordKind::Change}};
    // Equal times are treated differently at the front: 100 goes to 0, before the first record,
    // while 200 goes to 3, after both records of that time. A time past the end, such as 400,
    // gives the list's size.
    const std::pair<std::int64_t, size_t> cases[] = {{50, 0},  {100, 0}, {150, 1}, {200, 3},
                                                     {250, 3}, {300, 4}, {400, 4}};
    for (const auto& [time, position] : cases) {
        EXPECT_EQ(insertPosition(records, time), position) << time;
    }
    EXPECT_EQ(insertPosition({}, 100), 0u);
}

// Holds the entries in a plain vector in the order given, so an index in the test's table is a
// position in that vector. Selection is left out: select does nothing and selected reports -1.
class Entries : public ListControl
{
public:
    explicit Entries(std::vector<std::string> initial) : entries(std::move(initial)) {}
    void removeAll() override { entries.clear(); }
    void append(const std::string& text) override { entries.push_back(text); }
    int count() const override { return static_cast<int>(entries.size()); }
    std::string text(int index) const override { return entries.at(static_cast<size_t>(index)); }
    void select(int) override {}
    int selected() const override { return -1; }

    std::vector<std::string> entries;
};

TEST(RecordEntry, OnlyTheEntryWithExactlyTheRecordsBytes)
{
    // The order matters: "Alphabet" and "alpha" stand before "Alpha", so a prefix match or one
    // that ignores case would stop at 1 or 2 instead of 3.
    const Entries list({"", "Alphabet", "alpha", "Alpha", "\xCF\xF0\xEE\xE5\xEA\xF2", "Beta", "Beta"});
    const std::pair<std::string, int> cases[] = {
        {"", 0},                         // an empty name is the empty entry
        {"Alpha", 3},                    // not the entry it begins, nor one in another case
        {"\xCF\xF0\xEE\xE5\xEA\xF2", 4}, // older 8-bit names compare as bytes
        {"Beta", 5},                     // the first of equal entries
        {"Alph", -1},                    // a prefix is another name
        {"Gamma", -1},                   //
    };
    for (const auto& [text, entry] : cases) {
        EXPECT_EQ(recordEntry(list, text), entry) << text;
    }
    // With no entries at all even the empty name has no match, unlike the first case above, where
    // an empty entry exists.
    EXPECT_EQ(recordEntry(Entries({}), ""), -1);
}

} // namespace

} // namespace zelta
