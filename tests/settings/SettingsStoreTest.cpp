/*
 * Checks how settings travel between the profile, the Settings object and the code that uses them:
 * loading, falling back to the dialog, saving, and turning time-outs into timer periods and
 * shortcuts into texts. Tests put entries straight into the in-memory profile and call load(), or
 * change m_settings, call save() and read the entries back. Since load() opens the dialog as soon
 * as a required value is missing, tests about other matters that load through the editor begin
 * with storeCompleteProfile().
 */
#include "tests/settings/SettingsFixture.h"

#include "platform/AccountName.h"

#include <climits>
#include <iterator>
#include <optional>

namespace zelta {

namespace {

const char* const timeoutNames[] = {"StatusTimeout", "NoTaskTimeout", "InactiveTimeout",
                                    "InactiveExitTimeout", "WorkingTimeout"};

} // namespace

TEST_F(SettingsTest, EmptyProfileOpensDialogAndConfirmingStoresEverything)
{
    m_host.dialogs.settingsSteps.push_back([](SettingsDialogData&) { return true; });

    // With nothing stored, load() opens the dialog itself, and its result follows the dialog's:
    // true here after OK, false in the next test after Cancel.
    EXPECT_TRUE(m_editor.load());

    ASSERT_EQ(m_host.dialogs.settingsShown.size(), 1u);
    for (const char* name : {"Projects", "Tasks", "Proto"}) {
        EXPECT_FALSE(stored("Paths", name).empty()) << name;
    }
    EXPECT_EQ(stored("Config", "UserName"), accountDisplayName());
    for (const char* name : timeoutNames) {
        // Starting from -1 makes a number that was not read fail the check for a positive value
        // too.
        std::int32_t minutes = -1;
        EXPECT_TRUE(m_host.memoryProfile.readNumber("Config", name, minutes));
        EXPECT_GT(minutes, 0) << name;
    }
    EXPECT_EQ(m_session.userName(), accountDisplayName());
}

TEST_F(SettingsTest, EmptyProfileCancelledEndsWithoutWritingAnything)
{
    m_host.dialogs.settingsSteps.push_back([](SettingsDialogData&) { return false; });

    EXPECT_FALSE(m_editor.load());

    EXPECT_EQ(m_host.memoryProfile.writes, 0);
    EXPECT_TRUE(m_host.prompts.shown.empty());
    // The session receives the user name when the settings are accepted, so after a cancel it
    // still has none.
    EXPECT_EQ(m_session.userName(), "");
}

TEST_F(SettingsTest, CompleteProfileLoadsWithoutDialog)
{
    storeCompleteProfile();
    // A stored 0 is a value, not a gap: it means switched off, brings up no dialog and gives the
    // period -1 below.
    m_host.memoryProfile.values[{"Config", "StatusTimeout"}] = 0;
    m_host.memoryProfile.values[{"Config", "WorkingTimeout"}] = 45; // out of the dialog's range, kept

    EXPECT_TRUE(m_editor.load());

    EXPECT_TRUE(m_host.dialogs.settingsShown.empty());
    EXPECT_EQ(m_settings.protocolPath, m_dir.file("proto.zlg"));
    EXPECT_EQ(m_settings.projectsPath, m_dir.file("projects.txt"));
    EXPECT_EQ(m_settings.userName, "Оператор");
    EXPECT_EQ(m_session.userName(), "Оператор");
    EXPECT_EQ(m_settings.statusPeriodSeconds(), -1);
    EXPECT_EQ(m_settings.workingPeriodSeconds(), 45 * 60);
    EXPECT_TRUE(m_lists.projects().empty()); // dictionaries are loaded separately
}

TEST_F(SettingsTest, AnyMissingValueMakesTheConfigurationIncomplete)
{
    const std::vector<std::pair<std::string, std::string>> missing = {
        {"Paths", "Projects"},
        {"Paths", "Tasks"},
        {"Paths", "Proto"},
        {"Config", "UserName"},
        {"Config", "StatusTimeout"},
        {"Config", "NoTaskTimeout"},
        {"Config", "InactiveTimeout"},
        {"Config", "InactiveExitTimeout"},
        {"Config", "WorkingTimeout"},
    };
    for (const auto& key : missing) {
        // Every pass gets its own host, session, settings and editor, so values loaded in an
        // earlier pass cannot fill the gap, and settingsShown counts the dialogs of this pass
        // alone.
        TestSettingsHost otherHost;
        TrackingSession otherSession(otherHost);
        Settings loaded;
        ListStore lists;
        SettingsEditor editor(loaded, lists, otherSession, otherHost);
        storeCompleteProfile();
        // The complete set is copied, and the entry is erased from the copy, so m_host keeps all
        // nine.
        otherHost.memoryProfile.values = m_host.memoryProfile.values;
        otherHost.memoryProfile.values.erase(key);

        EXPECT_FALSE(editor.load()) << key.second; // the unscripted dialog is cancelled
        EXPECT_EQ(otherHost.dialogs.settingsShown.size(), 1u) << key.second;
    }
}

// A flag is on for a stored 1 and nothing else. A stored 2 or -1 loads as off, and the next save()
// replaces it with 0.
TEST_F(SettingsTest, FlagsAreSetOnlyByAStoredOneAndSavedAsZeroOrOne)
{
    struct Case
    {
        std::optional<std::int32_t> stored;
        bool flag;
        std::int32_t saved;
    };
    const Case cases[] = {
        {std::nullopt, false, 0}, {0, false, 0}, {1, true, 1}, {2, false, 0}, {-1, false, 0}};
    for (const Case& c : cases) {
        storeCompleteProfile();
        // The save() of the pass before has left both flags in the profile, and
        // storeCompleteProfile() does not touch them. Without the erase the passes would not start
        // alike.
        m_host.memoryProfile.values.erase({"Config", "FirstLaunchProto"});
        m_host.memoryProfile.values.erase({"Config", "Topmost"});
        if (c.stored) {
            m_host.memoryProfile.values[{"Config", "FirstLaunchProto"}] = *c.stored;
            m_host.memoryProfile.values[{"Config", "Topmost"}] = *c.stored;
        }
        ASSERT_TRUE(m_editor.load());
        EXPECT_EQ(m_settings.firstLaunchProtocol, c.flag);
        EXPECT_EQ(m_settings.topmost, c.flag);

        m_editor.save();
        // -5 is neither 0 nor 1, so a flag that save() did not write shows up below, although the
        // results of readNumber are not checked.
        std::int32_t first = -5;
        std::int32_t topmost = -5;
        m_host.memoryProfile.readNumber("Config", "FirstLaunchProto", first);
        m_host.memoryProfile.readNumber("Config", "Topmost", topmost);
        EXPECT_EQ(first, c.saved);
        EXPECT_EQ(topmost, c.saved);
    }
}

// The return value tells whether a number could be read, while installType ends as 3 for anything
// other than 1, 2 or 3. "4" is therefore readable and still gives 3.
TEST_F(SettingsTest, InstallTypeFromTheMachineWideValue)
{
    struct Case
    {
        std::optional<std::string> stored;
        bool readable;
        int installType;
    };
    // 4294967295 is the largest number that fits in 32 bits. 4294967297 is 2 to the power of 32
    // plus 1, and cutting it to 32 bits would leave 1, a valid type, so the expected 3 shows that
    // it is refused as a whole.
    const Case cases[] = {
        {std::nullopt, false, 3},
        {"0", true, 3},
        {"1", true, 1},
        {"2", true, 2},
        {"3", true, 3},
        {"4", true, 3},
        {"4294967295", true, 3},  // all bits set: -1 read as
                                  // unsigned
        {"4294967297", false, 3}, // needs 8 bytes
        {"two", false, 3},
        {"", false, 3},
    };
    for (const Case& c : cases) {
        m_host.memoryProfile.machine.clear();
        if (c.stored) {
            m_host.memoryProfile.setMachineValue("InstallType", *c.stored);
        }
        // Set to 1 first, so a 3 found afterwards must come from the call and not from an earlier
        // row.
        m_settings.installType = 1;
        EXPECT_EQ(m_settings.readInstallType(m_host.memoryProfile), c.readable)
            << c.stored.value_or("missing");
        EXPECT_EQ(m_settings.installType, c.installType) << c.stored.value_or("missing");
    }
}

TEST_F(SettingsTest, RecentListsStopAtTheFirstGapAndHoldFiveAtMost)
{
    storeCompleteProfile();
    auto& values = m_host.memoryProfile.values;
    // An empty text is a gap just like a missing entry: Proj0 is empty, so Proj1 is not reached.
    // For the tasks the missing Task2 ends the list after a and b, and Task3 is ignored.
    values[{"MRU", "Proj0"}] = std::string();
    values[{"MRU", "Proj1"}] = std::string("Проект");
    values[{"MRU", "Task0"}] = std::string("a");
    values[{"MRU", "Task1"}] = std::string("b");
    values[{"MRU", "Task3"}] = std::string("d");

    ASSERT_TRUE(m_editor.load());
    EXPECT_TRUE(m_settings.recentProjects.empty());
    EXPECT_EQ(m_settings.recentTasks, (std::vector<std::string>{"a", "b"}));

    // Stores seven entries without a gap, replacing the empty Proj0. Loading takes p0 to p4 and
    // leaves p5 and p6 out.
    for (int i = 0; i < 7; ++i) {
        values[{"MRU", "Proj" + std::to_string(i)}] = "p" + std::to_string(i);
    }
    ASSERT_TRUE(m_editor.load());
    EXPECT_EQ(m_settings.recentProjects, (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
}

TEST_F(SettingsTest, SaveThenLoadGivesTheSameSettings)
{
    storeCompleteProfile();
    ASSERT_TRUE(m_editor.load());
    // Quotes, a semicolon, a comma and blanks have to survive the way through the profile
    // unchanged.
    m_settings.userName = "Пользователь \"1\"; ,x";
    m_settings.inactiveExitTimeout = 0;
    m_settings.topmost = true;
    // Slot 6 is the last one, as 7 already counts as outside in the test of the shortcut texts.
    m_settings.shortcuts[6] = {"Проект", "Задача", 19};
    m_settings.recentProjects = {"b", "a"};
    m_settings.recentTasks = {"t"};
    m_host.memoryProfile.values[{"MRU", "Proj2"}] = std::string("stale"); // beyond the list: left alone

    EXPECT_TRUE(m_editor.save());

    // Loads into a separate object, so an entry that save() forgot cannot be hidden by the value
    // still held in m_settings.
    Settings loaded;
    loaded.load(m_host.memoryProfile);
    ASSERT_FALSE(loaded.isIncomplete());
    EXPECT_EQ(loaded.userName, m_settings.userName);
    EXPECT_EQ(loaded.inactiveExitTimeout, 0);
    EXPECT_EQ(loaded.noTaskTimeout, 10);
    EXPECT_TRUE(loaded.topmost);
    EXPECT_EQ(loaded.shortcuts[6].project, "Проект");
    EXPECT_EQ(loaded.shortcuts[6].task, "Задача");
    EXPECT_EQ(loaded.shortcuts[6].icon, 19);
    EXPECT_EQ(loaded.shortcuts[0].icon, -1);
    // save() wrote Proj0 and Proj1 and left Proj2 standing. Loading goes on to the first gap, so
    // the old entry comes back as the third project.
    EXPECT_EQ(loaded.recentProjects, (std::vector<std::string>{"b", "a", "stale"}));
    EXPECT_EQ(loaded.recentTasks, (std::vector<std::string>{"t"}));
}

TEST_F(SettingsTest, SaveReportsAProfileThatCannotBeWritten)
{
    storeCompleteProfile();
    ASSERT_TRUE(m_editor.load());
    // Switched on after loading, so the failure concerns save() alone. It reports through its
    // result and shows no box of its own.
    m_host.memoryProfile.failWrites = true;
    EXPECT_FALSE(m_editor.save());
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(SettingsTest, PeriodsInTimerUnits)
{
    struct Value
    {
        std::int32_t minutes;
        int seconds;
        int exitMilliseconds;
    };
    // Both -1 and 0 minutes mean no period, which is -1 in seconds but 0 in the exit milliseconds.
    // 7 minutes give 7 * 60 = 420 seconds and 420000 milliseconds. INT_MAX minutes would overflow
    // an int when multiplied, so the result stops at INT_MAX.
    const Value values[] = {
        {-1, -1, 0},
        {0, -1, 0},
        {1, 60, 60000},
        {7, 420, 420000},
        {600, 36000, 36000000},
        {INT_MAX, INT_MAX, INT_MAX},
    };
    // Each row gives the five time-outs five different values, and every time-out meets every value,
    // so a period read from the wrong field fails.
    const size_t count = std::size(values);
    for (size_t row = 0; row < count; ++row) {
        // Shifts the table by one row per field. In row 4 the fields 0 to 4 take the entries 4, 5,
        // 0, 1 and 2, that is 600, INT_MAX, -1, 0 and 1 minutes.
        const auto value = [&](size_t field) { return values[(row + field) % count]; };
        m_settings.statusTimeout = value(0).minutes;
        m_settings.noTaskTimeout = value(1).minutes;
        m_settings.inactiveTimeout = value(2).minutes;
        m_settings.workingTimeout = value(3).minutes;
        m_settings.inactiveExitTimeout = value(4).minutes;
        EXPECT_EQ(m_settings.statusPeriodSeconds(), value(0).seconds) << row;
        EXPECT_EQ(m_settings.noTaskPeriodSeconds(), value(1).seconds) << row;
        EXPECT_EQ(m_settings.inactivePeriodSeconds(), value(2).seconds) << row;
        EXPECT_EQ(m_settings.workingPeriodSeconds(), value(3).seconds) << row;
        EXPECT_EQ(m_settings.inactiveExitMilliseconds(), value(4).exitMilliseconds) << row;
    }
}

TEST_F(SettingsTest, ShortcutIsValidOnlyWhenBothTextsAreInTheDictionaries)
{
    m_lists.setProjects({"Проект А", "Проект Б"});
    m_lists.setTasks({"Анализ"});
    struct Case
    {
        int slot;
        Shortcut shortcut;
        bool valid;
        const char* text;
    };
    // The lower-case "анализ" is refused, so dictionary texts are compared with regard to case.
    // One unknown text is enough to make a shortcut invalid, and so are two empty ones.
    const Case cases[] = {
        {0, {"Проект А", "Анализ", -1}, true, "Проект А / Анализ"},
        {1, {"Проект В", "Анализ", 3}, false, "<нет>"},
        {2, {"Проект А", "анализ", 3}, false, "<нет>"},
        {3, {"", "", -1}, false, "<нет>"},
        {6, {"Проект Б", "Анализ", 19}, true, "Проект Б / Анализ"},
    };
    // All slots are filled before the first one is checked, so a lookup that reads a neighbouring
    // slot gives a wrong answer instead of passing.
    for (const Case& c : cases) {
        m_settings.shortcuts[static_cast<size_t>(c.slot)] = c.shortcut;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(m_choices.isShortcutValid(c.slot), c.valid) << c.slot;
        EXPECT_EQ(m_choices.shortcutText(c.slot), c.text) << c.slot;
        // The settings hand out the stored project for invalid shortcuts too, since validity is
        // judged by m_choices against the lists.
        EXPECT_EQ(m_settings.shortcut(c.slot).project, c.shortcut.project) << c.slot;
    }
    // These are the nearest indexes outside the slots 0 to 6. They give an empty shortcut with
    // icon -1 rather than an access past the array.
    for (int outside : {-1, 7}) {
        EXPECT_FALSE(m_choices.isShortcutValid(outside));
        EXPECT_EQ(m_choices.shortcutText(outside), "<нет>");
        const Shortcut empty = m_settings.shortcut(outside);
        EXPECT_EQ(empty.project, "");
        EXPECT_EQ(empty.task, "");
        EXPECT_EQ(empty.icon, -1);
    }
    // The logic knows an icon by its index only; the windows draw it.
    EXPECT_EQ(m_settings.shortcut(6).icon, 19);
    EXPECT_EQ(m_settings.shortcut(0).icon, -1);
}

TEST_F(SettingsTest, InvalidShortcutIsKeptAndSavedBackUnchanged)
{
    storeCompleteProfile();
    m_host.memoryProfile.values[{"Shortcut", "2proj"}] = std::string("Старый проект");
    m_host.memoryProfile.values[{"Shortcut", "2task"}] = std::string("Задача");
    m_host.memoryProfile.values[{"Shortcut", "2img"}] = 4;
    ASSERT_TRUE(m_editor.load());
    // The task is in its list and the project is not, so the project alone makes slot 2 invalid.
    m_lists.setProjects({"Проект"});
    m_lists.setTasks({"Задача"});
    EXPECT_FALSE(m_choices.isShortcutValid(2));

    // Validity depends on the lists, which can change later. Dropping the slot here would lose an
    // entry that a later list could make valid again.
    m_editor.save();
    EXPECT_EQ(stored("Shortcut", "2proj"), "Старый проект");
    EXPECT_EQ(stored("Shortcut", "2task"), "Задача");
    EXPECT_EQ(stored("Shortcut", "2img"), "4");
}

TEST_F(SettingsTest, ConfirmedShortcutEditorTakesTheSlotsAndSavesTheProfile)
{
    storeCompleteProfile();
    ASSERT_TRUE(m_editor.load());
    int busyDuringRun = 0;
    m_host.dialogs.shortcutsSteps.push_back([&](ShortcutSlots& slots) {
        // Has to be read while the dialog runs, because the counter is back at 0 once
        // editShortcuts() returns.
        busyDuringRun = m_host.busy;
        slots[3] = {"П", "З", 7};
        return true;
    });

    EXPECT_TRUE(m_editor.editShortcuts(3));

    EXPECT_EQ(m_host.dialogs.shortcutSlotsShown, std::vector<int>{3});
    EXPECT_EQ(busyDuringRun, 1);
    EXPECT_EQ(m_host.busy, 0);
    EXPECT_EQ(m_settings.shortcuts[3].icon, 7);
    EXPECT_EQ(stored("Shortcut", "3proj"), "П");
    EXPECT_EQ(stored("Config", "UserName"), "Оператор"); // the whole profile is written
}

TEST_F(SettingsTest, CancelledShortcutEditorChangesNothing)
{
    storeCompleteProfile();
    ASSERT_TRUE(m_editor.load());
    // Taken after load(), so the comparison below covers the writes of editShortcuts() alone.
    const int writesBefore = m_host.memoryProfile.writes;
    m_host.dialogs.shortcutsSteps.push_back([](ShortcutSlots& slots) {
        slots[0] = {"П", "З", 7};
        return false;
    });

    EXPECT_FALSE(m_editor.editShortcuts(0));

    // The dialog must work on a copy of the slots: its change to slot 0 is gone after the refusal.
    EXPECT_EQ(m_settings.shortcuts[0].icon, -1);
    EXPECT_EQ(m_host.memoryProfile.writes, writesBefore);
    EXPECT_EQ(m_host.busy, 0);
}

} // namespace zelta
