/*
 * Checks the settings store that keeps a user's values in an INI file under XDG_CONFIG_HOME and
 * reads the machine-wide install type from the administrator's file or, where that does not name
 * it, from a shipped one. The tests either write through a profile and read the result back, or
 * lay a file down by hand and read it. Several of them share the one machine file, so each that
 * depends on it removes or rewrites it first. The last test runs the settings editor on top of
 * such a profile.
 */
#include "platform/qt/QtProfile.h"

#include "tests/settings/SettingsFixture.h"

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <optional>

namespace zelta {

namespace {

// The variable has to be set beforehand, since a string cannot be made from a null pointer.
std::string configHome()
{
    return std::getenv("XDG_CONFIG_HOME");
}

// The system scope reads the first folder of XDG_CONFIG_DIRS, which the test main made.
std::string machineFile()
{
    return std::string(std::getenv("XDG_CONFIG_DIRS")) + "/Zelta.conf";
}

// QSettings notices a changed file by its size and time, so every version gets its own time.
void writeWithTime(const std::string& path, const std::string& bytes, int version)
{
    writeBytes(path, bytes);
    // Set after the writing, which would change the time again. Versions 2 and 3 are dated 20 and
    // 30 seconds ahead, so files of equal length, such as InstallType=2 and InstallType=0, still
    // differ.
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() +
                                               std::chrono::seconds(10 * version));
}

// Texts an INI file could bend: quotes, separators, line breaks, outer blanks, the leading @ with
// which QSettings marks typed values, section brackets and a closing backslash. The empty one has
// to come back as present, not as missing.
const std::string texts[] = {
    "Проект \"А\"; этап 1, часть 2",
    "\xCF\xF0\xEE\xE5\xEA\xF2", // Windows-1251 bytes, not UTF-8
    "line\r\nbreak\ttab",
    "  blanks  ",
    "@ByteArray(x)",
    "=[Section]\\",
    "",
};

} // namespace

TEST(QtProfile, TextsAndNumbersRoundTripThroughTheIniFile)
{
    {
        QtProfile profile("ZeltaRoundTrip");
        EXPECT_EQ(profile.location(), configHome() + "/Zelta/ZeltaRoundTrip.conf");
        for (size_t i = 0; i < std::size(texts); ++i) {
            EXPECT_TRUE(profile.writeString("Paths", "Text" + std::to_string(i), texts[i]));
        }
        for (std::int32_t number : {0, -1, 19, INT_MAX, INT_MIN}) {
            EXPECT_TRUE(profile.writeNumber("Config", "N" + std::to_string(number), number));
        }
        // Brings the values to the disk, where the copy below takes them from. copy_file throws
        // when its target exists, so the configuration folder has to be without ZeltaCopy.conf at
        // this point.
        EXPECT_TRUE(profile.flush());
    }
    // A copy under another name is read from the disk, not from what this process wrote.
    std::filesystem::copy_file(configHome() + "/Zelta/ZeltaRoundTrip.conf",
                               configHome() + "/Zelta/ZeltaCopy.conf");
    const QtProfile copy("ZeltaCopy");
    for (size_t i = 0; i < std::size(texts); ++i) {
        // None of the texts is "unset", so a value the read did not touch would show, even for the
        // empty text. The 7 below does the same for the numbers.
        std::string value = "unset";
        EXPECT_TRUE(copy.readString("Paths", "Text" + std::to_string(i), value));
        EXPECT_EQ(value, texts[i]);
    }
    for (std::int32_t number : {0, -1, 19, INT_MAX, INT_MIN}) {
        std::int32_t value = 7;
        EXPECT_TRUE(copy.readNumber("Config", "N" + std::to_string(number), value));
        EXPECT_EQ(value, number);
    }
    // A missing key returns false and leaves the variable alone, so a caller can put its default
    // there before reading.
    std::string text = "unchanged";
    std::int32_t number = 7;
    EXPECT_FALSE(copy.readString("Paths", "Missing", text));
    EXPECT_FALSE(copy.readNumber("Config", "Missing", number));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(number, 7);
}

TEST(QtProfile, HandEditedFileReadsAsWritten)
{
    // C begins with digits but goes on with letters, D is empty, and E is 2 to the power of 32,
    // which would read as 0 if cut to 32 bits. None of them counts as a number.
    writeBytes(configHome() + "/Zelta/ZeltaEdited.conf",
               "[Config]\nA=15\nB=-1\nC=12abc\nD=\nE=4294967296\nF=abc\nUserName=Иванов, И.\n");
    const QtProfile profile("ZeltaEdited");
    std::string name;
    EXPECT_TRUE(profile.readString("Config", "UserName", name)); // bare commas make a list in INI files
    EXPECT_EQ(name, "Иванов, И.");
    struct Case
    {
        const char* name;
        // Without a value, the read has to return false and leave the 7 in place.
        std::optional<std::int32_t> value;
    };
    for (const Case& c :
         {Case{"A", 15}, Case{"B", -1}, Case{"C", {}}, Case{"D", {}}, Case{"E", {}}, Case{"F", {}}}) {
        std::int32_t value = 7;
        EXPECT_EQ(profile.readNumber("Config", c.name, value), c.value.has_value()) << c.name;
        EXPECT_EQ(value, c.value.value_or(7)) << c.name;
    }
}

TEST(QtProfile, MachineWideInstallType)
{
    struct Case
    {
        std::optional<std::string> file;
        std::optional<std::int32_t> value;
    };
    // 8589934594 is 2 times 4294967296 plus 2: cut to 32 bits it would pass for install type 2, so
    // it has to be refused instead.
    const Case cases[] = {
        {std::nullopt, {}},
        {"[General]\nOther=1\n", {}},
        {"[General]\nInstallType=2\n", 2},
        {"[General]\nInstallType=0\n", 0},
        {"[General]\nInstallType=4\n", 4},
        {"[General]\nInstallType=8589934594\n", {}},
        {"[General]\nInstallType=zwei\n", {}},
        {"[General]\nInstallType=1\n", 1},
    };
    int version = 0;
    for (const Case& c : cases) {
        // A missing file is no error for remove, so this also works when no test has written one
        // yet.
        std::filesystem::remove(machineFile());
        if (c.file) {
            writeWithTime(machineFile(), *c.file, ++version);
        }
        const QtProfile profile("Zelta", "");
        // No row expects -7, so an untouched variable can be told from a value that was read.
        std::int32_t value = -7;
        EXPECT_EQ(profile.readMachineNumber("InstallType", value), c.value.has_value())
            << c.file.value_or("none");
        EXPECT_EQ(value, c.value.value_or(-7)) << c.file.value_or("none");
    }
}

// The administrator's file in the system configuration folder wins over the defaults that come
// with the program; those count only where the administrator's files do not name the value.
TEST(QtProfile, AdministratorsInstallTypeWinsOverTheShippedDefault)
{
    TempDir dir;
    const std::string shipped = dir.file("Zelta.conf");
    struct Case
    {
        std::optional<std::string> admin;
        std::optional<std::string> shipped;
        std::optional<std::int32_t> value;
    };
    // What counts is whether the administrator's file names the value, not whether it is a number:
    // "zwei" hides the shipped 1 and gives nothing, while a file with only comments lets the
    // shipped 1 through.
    const Case cases[] = {
        {std::nullopt, "[General]\nInstallType=1\n", 1},
        {"[General]\nInstallType=3\n", "[General]\nInstallType=1\n", 3},
        {"[General]\nInstallType=2\n", std::nullopt, 2},
        {"; comments only\n", "[General]\nInstallType=1\n", 1},
        {"[General]\nInstallType=zwei\n", "[General]\nInstallType=1\n", {}},
        {std::nullopt, "[General]\nInstallType=4\n", 4},
        {std::nullopt, std::nullopt, {}},
    };
    // The test before dates the same machine file with versions 1 to 7; starting at 10 keeps these
    // times apart from those.
    int version = 10;
    for (const Case& c : cases) {
        std::filesystem::remove(machineFile());
        std::filesystem::remove(shipped);
        ++version;
        if (c.admin) {
            writeWithTime(machineFile(), *c.admin, version);
        }
        if (c.shipped) {
            writeWithTime(shipped, *c.shipped, version);
        }
        const QtProfile profile("Zelta", shipped);
        std::int32_t value = -7;
        const std::string name = c.admin.value_or("no admin file") + " / " + c.shipped.value_or("none");
        EXPECT_EQ(profile.readMachineNumber("InstallType", value), c.value.has_value()) << name;
        EXPECT_EQ(value, c.value.value_or(-7)) << name;
    }
}

TEST(QtProfile, ShippedDefaultsLieUnderTheProgramsPrefix)
{
    // In these paths the program's name and its folder are dropped and share/zelta/Zelta.conf is
    // added, so /usr/bin/Zelta leaves the prefix /usr. A bare name has no folder to go up from.
    EXPECT_EQ(shippedDefaultsPath("/usr/bin/Zelta"), "/usr/share/zelta/Zelta.conf");
    EXPECT_EQ(shippedDefaultsPath("/home/u/.local/bin/Zelta"), "/home/u/.local/share/zelta/Zelta.conf");
    EXPECT_EQ(shippedDefaultsPath("/src/build-run/bin/Zelta"), "/src/build-run/share/zelta/Zelta.conf");
    EXPECT_EQ(shippedDefaultsPath("Zelta"), "");
}

TEST(QtProfile, MachineFileIsNoFallbackForTheUserProfile)
{
    // By default QSettings looks in the system files for what the user's file lacks. Proto stands
    // only in the machine file here, so the read has to report it as missing.
    writeWithTime(machineFile(), "[Paths]\nProto=/etc/proto.zlg\n", 100);
    const QtProfile profile("ZeltaNoFallback", "");
    std::string value;
    EXPECT_FALSE(profile.readString("Paths", "Proto", value));
}

class QtSettingsTest : public SettingsTest
{
protected:
    // The body runs once m_profile is built. m_profile is destroyed before the inherited m_host,
    // which must not use its pointer after that.
    QtSettingsTest() { m_host.profileStore = &m_profile; }
    QtProfile m_profile{"ZeltaSettings", ""};
};

TEST_F(QtSettingsTest, SettingsSurviveSaveAndLoad)
{
    // Plays the user in the settings dialog: fills in the data and accepts. It is queued before
    // load(), so that it is there when the dialog is asked for.
    m_host.dialogs.settingsSteps.push_back([](SettingsDialogData& data) {
        data.userName = "Оператор";
        data.firstLaunchProtocol = true;
        return true;
    });
    m_host.prompts.answer(PromptAnswer::Yes);
    m_host.prompts.answer(PromptAnswer::Yes);
    writeWithTime(machineFile(), "[General]\nInstallType=1\n", 200);
    ASSERT_TRUE(m_editor.load());
    m_settings.shortcuts[1] = {"П", "З", 2};
    m_settings.addRecentTask("З");
    m_editor.save();

    // Reads the disk directly, so save() must have brought the file up to date by itself.
    const std::string file = readBytes(configHome() + "/Zelta/ZeltaSettings.conf");
    for (const char* group : {"[Config]", "[MRU]", "[Paths]", "[Shortcut]"}) {
        EXPECT_NE(file.find(group), std::string::npos) << group;
    }

    // The second editor has its own host, session, lists and settings and shares only the profile
    // with the first, so what it loads cannot be left over in memory of the first editor.
    TestSettingsHost otherHost;
    otherHost.profileStore = &m_profile;
    TrackingSession otherSession(otherHost);
    Settings loaded;
    ListStore lists;
    SettingsEditor editor(loaded, lists, otherSession, otherHost);
    ASSERT_TRUE(editor.load());
    // With saved settings to load, the user is not asked again.
    EXPECT_TRUE(otherHost.dialogs.settingsShown.empty());
    EXPECT_EQ(loaded.userName, "Оператор");
    EXPECT_EQ(loaded.projectsPath, std::string(std::getenv("XDG_DATA_HOME")) + "/Zelta/projects.txt");
    EXPECT_TRUE(loaded.firstLaunchProtocol);
    EXPECT_EQ(loaded.installType, 1);
    EXPECT_EQ(loaded.statusTimeout, 30);
    EXPECT_EQ(loaded.workingTimeout, 60);
    EXPECT_EQ(loaded.shortcuts[1].icon, 2);
    EXPECT_EQ(loaded.shortcuts[1].task, "З");
    EXPECT_EQ(loaded.recentTasks, std::vector<std::string>{"З"});
}

} // namespace zelta
