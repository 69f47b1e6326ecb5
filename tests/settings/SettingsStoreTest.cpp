#include "tests/settings/SettingsFixture.h"

#include <climits>
#include <iterator>
#include <optional>

namespace {

const char* const timeoutNames[] = {"StatusTimeout", "NoTaskTimeout", "InactiveTimeout",
                                    "InactiveExitTimeout", "WorkingTimeout"};

} // namespace

TEST_F(SettingsTest, EmptyProfileOpensDialogAndConfirmingStoresEverything)
{
    host.dialogs.settingsSteps.push_back([](CConfDlgData&) { return true; });

    EXPECT_TRUE(settings.LoadSettings());

    ASSERT_EQ(host.dialogs.settingsShown.size(), 1u);
    for (const char* name : {"Projects", "Tasks", "Proto"}) {
        EXPECT_FALSE(Stored("Paths", name).empty()) << name;
    }
    EXPECT_EQ(Stored("Config", "UserName"), "Имя пользователя");
    for (const char* name : timeoutNames) {
        std::int32_t minutes = -1;
        EXPECT_TRUE(host.memoryProfile.ReadNumber("Config", name, minutes));
        EXPECT_GT(minutes, 0) << name;
    }
    EXPECT_EQ(session.UserName(), "Имя пользователя");
}

TEST_F(SettingsTest, EmptyProfileCancelledEndsWithoutWritingAnything)
{
    host.dialogs.settingsSteps.push_back([](CConfDlgData&) { return false; });

    EXPECT_FALSE(settings.LoadSettings());

    EXPECT_EQ(host.memoryProfile.writes, 0);
    EXPECT_TRUE(host.prompts.shown.empty());
    EXPECT_EQ(session.UserName(), "");
}

TEST_F(SettingsTest, CompleteProfileLoadsWithoutDialog)
{
    StoreCompleteProfile();
    host.memoryProfile.values[{"Config", "StatusTimeout"}] = 0;
    host.memoryProfile.values[{"Config", "WorkingTimeout"}] = 45; // out of the dialog's range, kept

    EXPECT_TRUE(settings.LoadSettings());

    EXPECT_TRUE(host.dialogs.settingsShown.empty());
    EXPECT_EQ(settings.GetProtoPath(), dir.File("proto.zlg"));
    EXPECT_EQ(settings.projectsPath, dir.File("projects.txt"));
    EXPECT_EQ(settings.GetUser(), "Оператор");
    EXPECT_EQ(session.UserName(), "Оператор");
    EXPECT_EQ(settings.StatusPeriodSeconds(), -1);
    EXPECT_EQ(settings.WorkingPeriodSeconds(), 45 * 60);
    EXPECT_TRUE(settings.projects.empty()); // dictionaries are loaded separately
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
        CTestSettingsHost otherHost;
        CTrackingSession otherSession(otherHost);
        CSettings loaded(otherSession, otherHost);
        StoreCompleteProfile();
        otherHost.memoryProfile.values = host.memoryProfile.values;
        otherHost.memoryProfile.values.erase(key);

        EXPECT_FALSE(loaded.LoadSettings()) << key.second; // the unscripted dialog is cancelled
        EXPECT_EQ(otherHost.dialogs.settingsShown.size(), 1u) << key.second;
    }
}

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
        StoreCompleteProfile();
        host.memoryProfile.values.erase({"Config", "FirstLaunchProto"});
        host.memoryProfile.values.erase({"Config", "Topmost"});
        if (c.stored) {
            host.memoryProfile.values[{"Config", "FirstLaunchProto"}] = *c.stored;
            host.memoryProfile.values[{"Config", "Topmost"}] = *c.stored;
        }
        ASSERT_TRUE(settings.LoadSettings());
        EXPECT_EQ(settings.firstLaunchProto, c.flag);
        EXPECT_EQ(settings.topmost, c.flag);

        settings.SaveSettings();
        std::int32_t first = -5;
        std::int32_t topmost = -5;
        host.memoryProfile.ReadNumber("Config", "FirstLaunchProto", first);
        host.memoryProfile.ReadNumber("Config", "Topmost", topmost);
        EXPECT_EQ(first, c.saved);
        EXPECT_EQ(topmost, c.saved);
    }
}

TEST_F(SettingsTest, InstallTypeFromTheMachineWideValue)
{
    struct Case
    {
        std::optional<std::string> stored;
        bool readable;
        int installType;
    };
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
        host.memoryProfile.machine.clear();
        if (c.stored) {
            host.memoryProfile.SetMachineValue("InstallType", *c.stored);
        }
        settings.installType = 1;
        EXPECT_EQ(settings.ReadInstallType(), c.readable) << c.stored.value_or("missing");
        EXPECT_EQ(settings.installType, c.installType) << c.stored.value_or("missing");
    }
}

TEST_F(SettingsTest, RecentListsStopAtTheFirstGapAndHoldFiveAtMost)
{
    StoreCompleteProfile();
    auto& values = host.memoryProfile.values;
    values[{"MRU", "Proj0"}] = std::string();
    values[{"MRU", "Proj1"}] = std::string("Проект");
    values[{"MRU", "Task0"}] = std::string("a");
    values[{"MRU", "Task1"}] = std::string("b");
    values[{"MRU", "Task3"}] = std::string("d");

    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_TRUE(settings.recentProjects.empty());
    EXPECT_EQ(settings.recentTasks, (std::vector<std::string>{"a", "b"}));

    for (int i = 0; i < 7; ++i) {
        values[{"MRU", "Proj" + std::to_string(i)}] = "p" + std::to_string(i);
    }
    ASSERT_TRUE(settings.LoadSettings());
    EXPECT_EQ(settings.recentProjects, (std::vector<std::string>{"p0", "p1", "p2", "p3", "p4"}));
}

TEST_F(SettingsTest, SaveThenLoadGivesTheSameSettings)
{
    StoreCompleteProfile();
    ASSERT_TRUE(settings.LoadSettings());
    settings.userName = "Пользователь \"1\"; ,x";
    settings.inactiveExitTimeout = 0;
    settings.topmost = true;
    settings.shortcuts[6] = {"Проект", "Задача", 19};
    settings.recentProjects = {"b", "a"};
    settings.recentTasks = {"t"};
    host.memoryProfile.values[{"MRU", "Proj2"}] = std::string("stale"); // beyond the list: left alone

    EXPECT_TRUE(settings.SaveSettings());

    CSettings loaded(session, host);
    ASSERT_TRUE(loaded.LoadSettings());
    EXPECT_EQ(loaded.userName, settings.userName);
    EXPECT_EQ(loaded.inactiveExitTimeout, 0);
    EXPECT_EQ(loaded.noTaskTimeout, 10);
    EXPECT_TRUE(loaded.topmost);
    EXPECT_EQ(loaded.shortcuts[6].project, "Проект");
    EXPECT_EQ(loaded.shortcuts[6].task, "Задача");
    EXPECT_EQ(loaded.shortcuts[6].icon, 19);
    EXPECT_EQ(loaded.shortcuts[0].icon, -1);
    EXPECT_EQ(loaded.recentProjects, (std::vector<std::string>{"b", "a", "stale"}));
    EXPECT_EQ(loaded.recentTasks, (std::vector<std::string>{"t"}));
}

TEST_F(SettingsTest, SaveReportsAProfileThatCannotBeWritten)
{
    StoreCompleteProfile();
    ASSERT_TRUE(settings.LoadSettings());
    host.memoryProfile.failWrites = true;
    EXPECT_FALSE(settings.SaveSettings());
    EXPECT_TRUE(host.prompts.shown.empty());
}

TEST_F(SettingsTest, PeriodsInTimerUnits)
{
    struct Value
    {
        std::int32_t minutes;
        int seconds;
        int exitMilliseconds;
    };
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
        const auto value = [&](size_t field) { return values[(row + field) % count]; };
        settings.statusTimeout = value(0).minutes;
        settings.noTaskTimeout = value(1).minutes;
        settings.inactiveTimeout = value(2).minutes;
        settings.workingTimeout = value(3).minutes;
        settings.inactiveExitTimeout = value(4).minutes;
        EXPECT_EQ(settings.StatusPeriodSeconds(), value(0).seconds) << row;
        EXPECT_EQ(settings.NoTaskPeriodSeconds(), value(1).seconds) << row;
        EXPECT_EQ(settings.InactivePeriodSeconds(), value(2).seconds) << row;
        EXPECT_EQ(settings.WorkingPeriodSeconds(), value(3).seconds) << row;
        EXPECT_EQ(settings.InactiveExitMilliseconds(), value(4).exitMilliseconds) << row;
    }
}

TEST_F(SettingsTest, ShortcutIsValidOnlyWhenBothTextsAreInTheDictionaries)
{
    settings.projects = {"Проект А", "Проект Б"};
    settings.tasks = {"Анализ"};
    struct Case
    {
        int slot;
        CShortcut shortcut;
        bool valid;
        const char* text;
    };
    const Case cases[] = {
        {0, {"Проект А", "Анализ", -1}, true, "Проект А / Анализ"},
        {1, {"Проект В", "Анализ", 3}, false, "<нет>"},
        {2, {"Проект А", "анализ", 3}, false, "<нет>"},
        {3, {"", "", -1}, false, "<нет>"},
        {6, {"Проект Б", "Анализ", 19}, true, "Проект Б / Анализ"},
    };
    for (const Case& c : cases) {
        settings.shortcuts[static_cast<size_t>(c.slot)] = c.shortcut;
    }
    for (const Case& c : cases) {
        EXPECT_EQ(settings.IsShortcutValid(c.slot), c.valid) << c.slot;
        EXPECT_EQ(settings.ShortcutText(c.slot), c.text) << c.slot;
        EXPECT_EQ(settings.GetShortcut(c.slot).project, c.shortcut.project) << c.slot;
    }
    for (int outside : {-1, 7}) {
        EXPECT_FALSE(settings.IsShortcutValid(outside));
        EXPECT_EQ(settings.ShortcutText(outside), "<нет>");
        const CShortcut empty = settings.GetShortcut(outside);
        EXPECT_EQ(empty.project, "");
        EXPECT_EQ(empty.task, "");
        EXPECT_EQ(empty.icon, -1);
        EXPECT_EQ(settings.ShortcutBitmap(outside, true), nullptr);
    }
    EXPECT_EQ(settings.ShortcutBitmap(6, true), &host.icons[1][19]);
    EXPECT_EQ(settings.ShortcutBitmap(6, false), &host.icons[0][19]);
    EXPECT_EQ(settings.ShortcutBitmap(0, true), nullptr);
}

TEST_F(SettingsTest, InvalidShortcutIsKeptAndSavedBackUnchanged)
{
    StoreCompleteProfile();
    host.memoryProfile.values[{"Shortcut", "2proj"}] = std::string("Старый проект");
    host.memoryProfile.values[{"Shortcut", "2task"}] = std::string("Задача");
    host.memoryProfile.values[{"Shortcut", "2img"}] = 4;
    ASSERT_TRUE(settings.LoadSettings());
    settings.projects = {"Проект"};
    settings.tasks = {"Задача"};
    EXPECT_FALSE(settings.IsShortcutValid(2));

    settings.SaveSettings();
    EXPECT_EQ(Stored("Shortcut", "2proj"), "Старый проект");
    EXPECT_EQ(Stored("Shortcut", "2task"), "Задача");
    EXPECT_EQ(Stored("Shortcut", "2img"), "4");
}

TEST_F(SettingsTest, ConfirmedShortcutEditorTakesTheSlotsAndSavesTheProfile)
{
    StoreCompleteProfile();
    ASSERT_TRUE(settings.LoadSettings());
    int busyDuringRun = 0;
    host.dialogs.shortcutsSteps.push_back([&](CShortcutSlots& slots) {
        busyDuringRun = host.busy;
        slots[3] = {"П", "З", 7};
        return true;
    });

    EXPECT_TRUE(settings.EditShortcuts(3));

    EXPECT_EQ(host.dialogs.shortcutSlotsShown, std::vector<int>{3});
    EXPECT_EQ(busyDuringRun, 1);
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(settings.shortcuts[3].icon, 7);
    EXPECT_EQ(Stored("Shortcut", "3proj"), "П");
    EXPECT_EQ(Stored("Config", "UserName"), "Оператор"); // the whole profile is written
}

TEST_F(SettingsTest, CancelledShortcutEditorChangesNothing)
{
    StoreCompleteProfile();
    ASSERT_TRUE(settings.LoadSettings());
    const int writesBefore = host.memoryProfile.writes;
    host.dialogs.shortcutsSteps.push_back([](CShortcutSlots& slots) {
        slots[0] = {"П", "З", 7};
        return false;
    });

    EXPECT_FALSE(settings.EditShortcuts(0));

    EXPECT_EQ(settings.shortcuts[0].icon, -1);
    EXPECT_EQ(host.memoryProfile.writes, writesBefore);
    EXPECT_EQ(host.busy, 0);
}
