/*
 * Checks the reader from the bytes of a protocol to its records and back. A read turns lines into
 * records and collects the refused ones; a write replaces the protocol and puts refused lines into
 * a side file next to it. Table tests send odd bytes through both steps and compare the two files.
 * The fixture tests run on a fake clock, since status marks, the minutes of a last entry and the
 * question of today depend on the present time. The closing test reads a large text whole and in
 * pieces and expects the same result.
 */
#include "protocol/ProtocolReader.h"
#include "platform/FileOps.h"
#include "tests/support/ByteInvariant.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LocalTime.h"
#include "tests/support/TempDir.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// Copies each line, because the view passed to onLine owns no text and is not assumed to outlive
// the call.
class LineCollector : public LineFileReader
{
public:
    std::vector<std::string> lines;

protected:
    void onLine(std::string_view line) override { lines.emplace_back(line); }
};

struct LinesCase
{
    std::string bytes;
    std::vector<std::string> lines;
};

class LineFileReaderTest : public testing::TestWithParam<LinesCase>
{
};

TEST_P(LineFileReaderTest, Lines)
{
    TempDir dir;
    writeBytes(dir.file("f"), GetParam().bytes);
    LineCollector reader;
    ASSERT_TRUE(reader.readFile(dir.file("f")));
    EXPECT_EQ(reader.lines, GetParam().lines);
}

// Lines are trimmed and blank ones dropped. A NUL ends its line and the rest up to the next break
// is lost: a CR LF b NUL c CR LF d gives a, b and d. The explicit lengths keep the NUL and what
// follows it in the test string.
INSTANTIATE_TEST_SUITE_P(
    ProtocolReader, LineFileReaderTest,
    testing::Values(LinesCase{"", {}}, LinesCase{" \r\n\t\r\n\r\n", {}}, LinesCase{"a\r\nb", {"a", "b"}},
                    LinesCase{"  a \r\n\r\nb\t\r\n", {"a", "b"}},
                    // Entries of a list end at every line break and at NUL.
                    LinesCase{"a\nb\rc\r\n", {"a", "b", "c"}}, LinesCase{"a\n\n b \r\rc", {"a", "b", "c"}},
                    LinesCase{std::string("a\r\nb\0c\r\nd", 9), {"a", "b", "d"}},
                    LinesCase{std::string("\0a\nb", 4), {"b"}}, LinesCase{"a\r\n\r", {"a"}}));

// Holds the expected protocol and side file after one read and one write. A line may stand in
// both, when it was read as a record that is written back differently.
struct HostileCase
{
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    std::string bytes;
    std::string written;
    std::string rejected;
};

std::string nul(const char* text, size_t size)
{
    return std::string(text, size);
}

const std::string recA = "1;201501051000;u;A;a;";
const std::string recB = "1;201501051010;u;B;b;";
const std::string recC = "1;201501051020;u;C;c;";

class HostileFileTest : public testing::TestWithParam<HostileCase>
{
};

TEST_P(HostileFileTest, EveryByteEndsInARecordOrInTheSideFile)
{
    TempDir dir;
    const std::string path = dir.file("p");
    writeBytes(path, GetParam().bytes);
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(path, errors));
    // Messages come exactly when something goes to the side file, also for a line that still gave
    // a record.
    EXPECT_EQ(errors.empty(), GetParam().rejected.empty()) << errors;
    // Where a break belongs to a name, CR LF in its place would cut the record, so the comparison
    // is left out.
    if (!namesHoldBreaks(reader)) {
        // Bare line breaks cut the text as CR LF would.
        ProtocolReader crLf;
        std::string crLfErrors;
        crLf.readContent(withCrLf(GetParam().bytes), crLfErrors);
        EXPECT_EQ(crLf.records(), reader.records());
        EXPECT_EQ(crLf.rejectedLines(), reader.rejectedLines());
    }
    ASSERT_TRUE(reader.write(path, errors));
    EXPECT_EQ(readBytes(path), GetParam().written);
    // An empty expectation means that the side file is not read, since it need not exist.
    const std::string rejected = GetParam().rejected.empty() ? std::string() : readBytes(path + ".rejected");
    EXPECT_EQ(rejected, GetParam().rejected);
    EXPECT_TRUE(keepsEveryByte(GetParam().bytes, readBytes(path) + rejected));
}

// 20150431 rolls over to 1 May, so the record is written as 20150501 and the line as read goes to
// the side file. "tail without its closing quote loses its first and last characters and is
// written as tai. In GluedRecords the first five fields make the record; the rest survive only in
// the side file. A lone LF or CR normally ends a line, but stays inside a name when joining the
// pieces gives a record that is written back exactly, as in BreakInAProject.
INSTANTIATE_TEST_SUITE_P(
    ProtocolReader, HostileFileTest,
    testing::Values(
        HostileCase{"NulInside", recA + "\r\n" + nul("\0\r\n", 3) + recC + "\r\n",
                    recA + "\r\n" + recC + "\r\n", nul("\0\r\n", 3)},
        HostileCase{"NulFirst", nul("\0", 1) + recA + "\r\n" + recB + "\r\n", recB + "\r\n",
                    nul("\0", 1) + recA + "\r\n"},
        HostileCase{"NulInAName", "1;201501051000;u;A" + nul("\0x", 2) + ";a;\r\n" + recB, recB + "\r\n",
                    "1;201501051000;u;A" + nul("\0x", 2) + ";a;\r\n"},
        HostileCase{"LfOnly", recA + "\n" + recB + "\n", recA + "\r\n" + recB + "\r\n", ""},
        HostileCase{"CrOnly", recA + "\r" + recB + "\r" + recC, recA + "\r\n" + recB + "\r\n" + recC + "\r\n",
                    ""},
        HostileCase{"Mixed", recA + "\r\n" + recB + "\n\n" + recC + "\r",
                    recA + "\r\n" + recB + "\r\n" + recC + "\r\n", ""},
        HostileCase{"LfOnlyWithABadLine", recA + "\ngarbage\n" + recB + "\n", recA + "\r\n" + recB + "\r\n",
                    "garbage\r\n"},
        HostileCase{"LfOnlyWithANul", recA + "\n" + nul("x\0y\n", 4) + recB, recA + "\r\n" + recB + "\r\n",
                    nul("x\0y\r\n", 5)},
        // Names that hold a line break, as older versions wrote them, read exactly as before.
        HostileCase{"BreakInAProject", "1;201501051000;u;Alpha\nBeta;a;\r\n",
                    "1;201501051000;u;Alpha\nBeta;a;\r\n", ""},
        HostileCase{"BreakInATask", "1;201501051000;u;A;ta\nsk;\r\n" + recB + "\r\n",
                    "1;201501051000;u;A;ta\nsk;\r\n" + recB + "\r\n", ""},
        HostileCase{"BreakInAUser", "1;201501051000;u\rv;A;a;", "1;201501051000;u\rv;A;a;\r\n", ""},
        HostileCase{"BreaksInTwoNames", "1;201501051000;u;A\n\nB;C\nD;\r\n",
                    "1;201501051000;u;A\n\nB;C\nD;\r\n", ""},
        // A line read as a record that its rewrite does not give back keeps both.
        HostileCase{"GluedRecords", "1;201501051000;u;A;a;2;201501051700;u;;;\r\n", recA + "\r\n",
                    "1;201501051000;u;A;a;2;201501051700;u;;;\r\n"},
        HostileCase{"LooseStatus", "1x;201501051000;u;A;a;\r\n", recA + "\r\n", "1x;201501051000;u;A;a;\r\n"},
        HostileCase{"LooseMinute", "1;2015010510xx;u;A;a;\r\n", recA + "\r\n", "1;2015010510xx;u;A;a;\r\n"},
        HostileCase{"DayBeyondItsMonth", "1;201504311000;u;A;a;\r\n", "1;201505011000;u;A;a;\r\n",
                    "1;201504311000;u;A;a;\r\n"},
        HostileCase{"UnterminatedQuote", "1;201501051000;u;A;\"tail\r\n", "1;201501051000;u;A;tai;\r\n",
                    "1;201501051000;u;A;\"tail\r\n"},
        HostileCase{"TextAfterAQuote", "1;201501051000;u;\"x\" y;a;\r\n",
                    "1;201501051000;u;\"x\"\" \";a;\r\n", "1;201501051000;u;\"x\" y;a;\r\n"},
        HostileCase{"QuotesWrittenOtherwise", "1;201501051000;u;\"A\";a\"b;\r\n",
                    "1;201501051000;u;A;\"a\"\"b\";\r\n", "1;201501051000;u;\"A\";a\"b;\r\n"},
        HostileCase{"NoLastSeparator", "1;201501051000;u;A;a\r\n", recA + "\r\n", "1;201501051000;u;A;a\r\n"},
        // Blanks around fields and lines are no part of a record.
        HostileCase{"Blanks", "  1 ; 201501051000 ;u; A\t;a;  \r\n" + recB, recA + "\r\n" + recB + "\r\n",
                    ""},
        // Pieces join only into a record written back exactly, never one that starts like
        // a record.
        HostileCase{"LfBeforeALineOfItsOwn", "1;201501051000;u;P\n4;201501051010;u;Q;T;\n", "",
                    "1;201501051000;u;P\r\n4;201501051010;u;Q;T;\r\n"},
        HostileCase{"LfIntoExtraFields", "1;201501051000;u;P\nQ;T;x;\n" + recB, recB + "\r\n",
                    "1;201501051000;u;P\r\nQ;T;x;\r\n"},
        HostileCase{"CrAfterARecord", recA + "\rx;y\r" + recB, recA + "\r\n" + recB + "\r\n", "x;y\r\n"},
        // Eight NUL bytes where a stamp's date stands are no date the quick way knows.
        HostileCase{"NulStamp", "1;" + std::string(8, '\0') + "0507;a;;;\r\n1;20;1;x\"\" \r\n", "",
                    "1;" + std::string(8, '\0') + "0507;a;;;\r\n1;20;1;x\"\"\r\n"}),
    [](const testing::TestParamInfo<HostileCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ProtocolReader, NulAndLongLinesAreShownCut)
{
    ProtocolReader reader;
    std::string errors;
    reader.readContent(nul("a\0b\r\n", 5) + std::string(5000, 'x') + "\r\n", errors);
    // The NUL is shown as a backslash and a 0. The long line is cut to 1000 characters, and its
    // length of 5001 is the 5000 characters plus the separator that follows a field shown in this
    // message.
    EXPECT_EQ(errors, "неверный формат строки: в строке нулевой байт [a\\0b]\r\n"
                      "неверный формат строки: недостаточно полей [" +
                          std::string(1000, 'x') + "... (длина строки 5001 байт)]\r\n");
}

TEST(ProtocolReader, LineFileReaderFailsOnAMissingFile)
{
    LineCollector reader;
    EXPECT_FALSE(reader.readFile("/nonexistent/zelta/file"));
}

// The clock starts at 11/01/2005 12:00. setAppClock gets a pointer to a member, so TearDown has to
// take it back before the fixture is destroyed.
class ProtocolReaderTest : public testing::Test
{
protected:
    void SetUp() override { setAppClock(&m_clock); }
    void TearDown() override { setAppClock(nullptr); }

    // Writes to the same path at each call: a new text replaces the protocol, while a side file
    // from before stays.
    std::string proto(const std::string& bytes)
    {
        const std::string path = m_dir.file("proto.zlg");
        writeBytes(path, bytes);
        return path;
    }

    TempDir m_dir;
    FakeClock m_clock{localTime(2005, 1, 11, 12, 0)};
};

TEST_F(ProtocolReaderTest, ReadCollectsRefusedLines)
{
    const std::string path = proto("1;200501101000;Оператор;;;\r\n"
                                   "4;200501101000;a;b;c;\r\n"
                                   "1;200501101000;\"abc;d;e;\r\n"
                                   "  2;200501101830;Оператор;;;  \r\n");
    ProtocolReader reader;
    std::string errors = "stale";
    ASSERT_TRUE(reader.read(path, errors));
    // The unclosed quote gives two messages for one refused line: one from the split, with the
    // line as read, and one because the split left three fields, with those fields joined and
    // quoted anew. rejectedLines holds the line once, as read.
    EXPECT_EQ(errors, "неверный формат строки: неверное значение статуса: [4] [4;200501101000;a;b;c;]\r\n"
                      "неверный формат строки [1;200501101000;\"abc;d;e;]\r\n"
                      "неверный формат строки: недостаточно полей [1;200501101000;\"abc;d;e\";]\r\n");
    ASSERT_EQ(reader.count(), 2u);
    EXPECT_EQ(reader.record(1),
              ProtocolRecord(localTime(2005, 1, 10, 18, 30), "Оператор", "", "", RecordKind::Exit));
    EXPECT_EQ(reader.rejectedLines(),
              (std::vector<std::string>{"4;200501101000;a;b;c;", "1;200501101000;\"abc;d;e;"}));
}

TEST_F(ProtocolReaderTest, UnreadableFileGivesNothing)
{
    ProtocolReader reader;
    std::string errors = "stale";
    EXPECT_FALSE(reader.read(m_dir.file("missing.zlg"), errors));
    EXPECT_EQ(errors, "");
    EXPECT_EQ(reader.count(), 0u);
}

TEST_F(ProtocolReaderTest, EmptyFile)
{
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(proto(""), errors));
    EXPECT_EQ(errors, "");
    // With no records there is no open run, so compact adds nothing and returns true.
    EXPECT_TRUE(reader.compact(ProtocolReader::OpenRun::Close, "u"));
    EXPECT_EQ(reader.count(), 0u);
    EXPECT_FALSE(reader.lastRecordBeforeToday());
}

TEST_F(ProtocolReaderTest, CompactClosesAnOpenRunAtItsLastRecord)
{
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(proto("1;200501101000;Оператор;;;\r\n"
                                  "1;200501101004;Оператор;P;T;\r\n"
                                  "3;200501101745;Оператор;P;T;\r\n"),
                            errors));
    // False tells that the run was open and an exit had to be added. The exit takes its time from
    // the status mark at 17:45, which is dropped, and its user from the argument, so three records
    // stay three.
    EXPECT_FALSE(reader.compact(ProtocolReader::OpenRun::Close, "Другой"));
    ASSERT_EQ(reader.count(), 3u);
    EXPECT_EQ(reader.record(2),
              ProtocolRecord(localTime(2005, 1, 10, 17, 45), "Другой", "", "", RecordKind::Exit));
}

TEST_F(ProtocolReaderTest, CompactKeepsAClosedRunAndOrdersRecords)
{
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(proto("1;200501101004;u;B;1;\r\n"
                                  "3;200501101019;u;B;1;\r\n"
                                  "1;200501101000;u;A;1;\r\n"
                                  "1;200501101004;u;C;1;\r\n"
                                  "2;200501101830;u;;;\r\n"),
                            errors));
    // The run already ends in an exit, so nothing is added and the user x goes unused.
    EXPECT_TRUE(reader.compact(ProtocolReader::OpenRun::Close, "x"));
    std::vector<std::string> projects;
    for (const ProtocolRecord& record : reader.records()) {
        projects.push_back(record.project);
    }
    // Equal times keep their file order; the status mark is gone.
    EXPECT_EQ(projects, (std::vector<std::string>{"A", "B", "C", ""}));
    EXPECT_TRUE(reader.compact(ProtocolReader::OpenRun::Keep, ""));
}

TEST_F(ProtocolReaderTest, WriteReplacesTheFileAndKeepsRefusedLinesAside)
{
    const std::string path = proto("2;200501101830;u;;;\r\n"
                                   "garbage line\r\n"
                                   "1;200501101000;u;\"a;b\";t;\r\n");
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(path, errors));
    reader.compact(ProtocolReader::OpenRun::Close, "u");
    std::string writeErrors = "stale";
    ASSERT_TRUE(reader.write(path, writeErrors));
    EXPECT_EQ(writeErrors, "");
    EXPECT_EQ(readBytes(path), "1;200501101000;u;\"a;b\";t;\r\n2;200501101830;u;;;\r\n");
    EXPECT_EQ(readBytes(path + ".rejected"), "garbage line\r\n");

    // A second rewrite does not add the same line again; a later refusal is added after it.
    ASSERT_TRUE(reader.write(path, writeErrors));
    writeBytes(path, readBytes(path) + "bad\r\n");
    // The first rewrite removed the garbage line from the protocol, so this read refuses just the
    // new line.
    ASSERT_TRUE(reader.read(path, errors));
    ASSERT_TRUE(reader.write(path, writeErrors));
    EXPECT_EQ(readBytes(path + ".rejected"), "garbage line\r\nbad\r\n");
}

// Every refused line goes to the side file once for each time it stood in the protocol, also when
// the same text is there already, and what a rewrite killed between its renames left is settled.
TEST_F(ProtocolReaderTest, SideFileKeepsEachRefusedLineOnce)
{
    struct Case
    {
        const char* name;
        const char* side;        // before the rewrite; nullptr: none
        const char* pending;     // left by a killed rewrite; nullptr: none
        bool pendingForThisFile; // its rewrite had put its protocol in place before it was killed
        const char* expected;
    };
    const Case cases[] = {
        {"same line again", "bad\r\n", nullptr, false, "bad\r\nbad\r\nbad\r\nworse\r\n"},
        {"no side file yet", nullptr, nullptr, false, "bad\r\nbad\r\nworse\r\n"},
        {"side file without a last line end", "older", nullptr, false, "older\r\nbad\r\nbad\r\nworse\r\n"},
        {"killed after its rename", "older\r\n", "older\r\ngone\r\n", true,
         "older\r\ngone\r\nbad\r\nbad\r\nworse\r\n"},
        {"killed before its rename", "older\r\n", "older\r\nbad\r\nbad\r\nworse\r\n", false,
         "older\r\nbad\r\nbad\r\nworse\r\n"},
    };
    for (const Case& c : cases) {
        const std::string path = proto("bad\r\nbad\r\n1;200501101000;u;;;\r\nworse\r\n");
        const std::string side = path + ".rejected";
        std::filesystem::remove(side);
        if (c.side != nullptr) {
            writeBytes(side, c.side);
        }
        // The name of a pending side file carries the identity of the protocol its rewrite belongs
        // to. If it matches the file now in place, that rewrite had finished its rename and the
        // pending text becomes the side file, so gone is kept. With 0-0 it does not match: the
        // pending text is thrown away and the lines still in the protocol are added afresh. The
        // identity must be taken after proto() has written the file.
        const std::string pending = side + ".new-" + (c.pendingForThisFile ? fileIdentity(path) : "0-0");
        if (c.pending != nullptr) {
            writeBytes(pending, c.pending);
        }
        ProtocolReader reader;
        std::string errors;
        ASSERT_TRUE(reader.read(path, errors)) << c.name;
        ASSERT_TRUE(reader.write(path, errors)) << c.name;
        EXPECT_EQ(readBytes(side), c.expected) << c.name;
        EXPECT_EQ(readBytes(path), "1;200501101000;u;;;\r\n") << c.name;
        EXPECT_EQ(filesNamedFrom(side + ".new-").size(), 0u) << c.name;
    }
}

TEST_F(ProtocolReaderTest, WriteThatCannotKeepRefusedLinesLeavesTheFile)
{
    const std::string path = proto("bad\r\n1;200501101000;u;;;\r\n");
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(path, errors));
    // A directory of that name makes the side file impossible to write. The refused lines must be
    // stored before the protocol is replaced, or bad would be lost from both.
    std::filesystem::create_directory(path + ".rejected");
    EXPECT_FALSE(reader.write(path, errors));
    EXPECT_EQ(readBytes(path), "bad\r\n1;200501101000;u;;;\r\n");
}

TEST_F(ProtocolReaderTest, WriteFailureIsReported)
{
    ProtocolReader reader;
    std::string errors;
    EXPECT_FALSE(reader.write(m_dir.file("missing/proto.zlg"), errors));
}

TEST_F(ProtocolReaderTest, CopyWithoutStatusAndTakeRecords)
{
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(proto("1;200501101004;u;B;1;\r\n"
                                  "3;200501101019;u;B;1;\r\n"
                                  "1;200501101000;u;A;1;\r\n"),
                            errors));
    std::vector<ProtocolRecord> list{ProtocolRecord()};
    reader.copyWithoutStatus(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].project, "A");
    EXPECT_EQ(list[1].project, "B");

    // Reversed so that takeRecords has to sort again. The last record, 10:04 on the 10th, lies
    // before the clock's time, so a status mark with that time and no names is appended.
    std::reverse(list.begin(), list.end());
    reader.takeRecords(list);
    ASSERT_EQ(reader.count(), 3u);
    EXPECT_EQ(reader.record(0).project, "A");
    EXPECT_EQ(reader.record(2), ProtocolRecord(m_clock.now(), "", "", "", RecordKind::Status));

    // A last record that is not in the past gets no status mark.
    list.push_back(ProtocolRecord(m_clock.now(), "u", "", "", RecordKind::Exit));
    reader.takeRecords(list);
    EXPECT_EQ(reader.record(reader.count() - 1).status, RecordKind::Exit);
    reader.takeRecords({});
    EXPECT_EQ(reader.count(), 0u);
}

TEST_F(ProtocolReaderTest, LastRecordBeforeTodayComparesWholeDates)
{
    // The year counts before the month and the day: 28/02/2004 is before 11/01/2005 though both
    // its month and its day are larger.
    struct Case
    {
        const char* stamp;
        bool before;
    };
    // Today is 11/01/2005 12:00.
    const Case cases[] = {
        {"200501101000", true},
        {"200501110000", false},
        {"200501112359", false},
        {"200412311000", true},
        {"200402281000", true},
        // Later in the year with a smaller day of the month: not before today.
        {"200502011000", false},
        {"200601011000", false},
    };
    for (const Case& c : cases) {
        ProtocolReader reader;
        std::string errors;
        ASSERT_TRUE(reader.read(proto(std::string("1;") + c.stamp + ";u;;;\r\n"), errors));
        EXPECT_EQ(reader.lastRecordBeforeToday(), c.before) << c.stamp;
    }
}

TEST_F(ProtocolReaderTest, EntryMinutes)
{
    ProtocolReader reader;
    std::string errors;
    ASSERT_TRUE(reader.read(proto("1;200501101000;u;A;1;\r\n"
                                  "3;200501101015;u;A;1;\r\n"
                                  "3;200501101030;u;A;1;\r\n"
                                  "1;200501101005;u;B;1;\r\n"
                                  "2;200501101100;u;;;\r\n"
                                  "1;200501111130;u;C;1;\r\n"),
                            errors));
    // entryMinutes measures to the records that follow, so it needs them in time order; the file
    // has 10:05 after 10:30.
    reader.sortByTime();
    // 10:00 A, 10:05 B, 10:15 st, 10:30 st, 11:00 exit, 11:30 (next day) C
    EXPECT_EQ(reader.entryMinutes(0), 6);
    // An entry runs to the next record that is no status mark, plus one minute: 10:05 to 11:00 is
    // 55 + 1 = 56. Marks, exits and an index past the end give 0.
    EXPECT_EQ(reader.entryMinutes(1), 56);
    EXPECT_EQ(reader.entryMinutes(2), 0);
    EXPECT_EQ(reader.entryMinutes(4), 0);
    // The last entry runs to the clock: 11:30 to 12:00 is 30 + 1 = 31. With the clock set back to
    // 11:00 it is -30 + 1 = -29.
    EXPECT_EQ(reader.entryMinutes(5), 31);
    EXPECT_EQ(reader.entryMinutes(6), 0);
    m_clock.advance(-3600);
    // A last entry in the future counts negative minutes, truncated toward zero, plus one.
    EXPECT_EQ(reader.entryMinutes(5), -29);
}

} // namespace

namespace {

// A protocol of several megabytes with refused and split-message lines everywhere.
std::string largeProtocol()
{
    std::string text;
    for (int i = 0; text.size() < (9u << 20); ++i) {
        const int minute = i % 60;
        const int hour = i / 60 % 24;
        const int day = i / 1440 % 28 + 1;
        char stamp[16];
        // 40320 is 28 * 1440, the minutes of 28 days. Days stop at 28, so each stamp is a real
        // date in any month; after twelve such months the stamps begin again.
        std::snprintf(stamp, sizeof stamp, "2005%02d%02d%02d%02d", i / 40320 % 12 + 1, day, hour, minute);
        if (i % 997 == 0) {
            text += "garbage line " + std::to_string(i) + "\r\n";
        } else if (i % 1499 == 0) {
            text += std::string("1;") + stamp + ";u;\"open;quote;t;\r\n";
        } else {
            text += std::to_string(i % 3 + 1) + ";" + stamp + ";Оператор;\"Проект \"\"" +
                    std::to_string(i % 7) + "\"\"\";Задача;\r\n";
        }
    }
    return text;
}

TEST(ProtocolReaderLarge, PiecesReadExactlyWhatOneWalkReads)
{
    const std::string text = largeProtocol();
    ProtocolReader whole;
    std::string wholeErrors;
    whole.readContent(text, wholeErrors);

    ProtocolReader pieces;
    std::string pieceErrors;
    std::string allErrors;
    for (size_t start = 0; start < text.size();) {
        // Searches for a line end from 1 MiB after the start and cuts behind it, so that no line
        // is split between two pieces; the min keeps the search inside the text near its end.
        size_t end = text.find("\r\n", std::min(text.size(), start + (1u << 20)));
        end = end == std::string::npos ? text.size() : end + 2;
        pieces.addContent(std::string_view(text).substr(start, end - start), pieceErrors);
        // Each call gives the messages of its own piece, while records and refused lines build up
        // in the reader.
        allErrors += pieceErrors;
        start = end;
    }
    EXPECT_EQ(whole.records(), pieces.records());
    EXPECT_EQ(wholeErrors, allErrors);
    EXPECT_EQ(whole.rejectedLines(), pieces.rejectedLines());
    // Guards against agreement on next to nothing: one line in 997 is garbage, which at roughly 70
    // bytes a line makes over 130 in 9 MiB.
    EXPECT_GT(whole.rejectedLines().size(), 100u);
}

} // namespace

} // namespace zelta
