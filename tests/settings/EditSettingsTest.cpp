/*
 * Drives the settings editor through a scripted dialog and compares what the dialog was shown with
 * what ends up in the settings object, the in-memory profile and the session. A test prepares
 * m_settings, may queue a dialog step and box answers, then calls editSettings(). Steps and
 * answers have to be queued before that call, because the dialog and the boxes run inside it. A
 * step returns true for OK and false for Cancel. The objects come from the SettingsTest fixture,
 * which GoogleTest builds anew for each test, so state carries over just between the passes of a
 * table loop.
 */
#include "tests/settings/SettingsFixture.h"

#include "platform/AccountName.h"
#include "platform/FileOps.h"

#include <cstdlib>
#include <sys/stat.h>

namespace zelta {

namespace {

// Starts from -99, a number no test here expects, so a read that leaves it untouched cannot pass
// for a stored time-out.
std::int32_t storedNumber(const MemoryProfile& profile, const std::string& name)
{
    std::int32_t value = -99;
    EXPECT_TRUE(profile.readNumber("Config", name, value)) << name;
    return value;
}

// The user picks the lists and the protocol in folder in the dialog, then confirms.
std::function<bool(SettingsDialogData&)> chooseFilesIn(const TempDir& folder)
{
    // The step keeps a reference to the folder, so the TempDir has to live until the dialog has
    // run. The callers pass the fixture's m_dir, which lasts for the whole test.
    return [&folder](SettingsDialogData& data) {
        data.projectsPath = folder.file("projects.txt");
        data.tasksPath = folder.file("tasks.txt");
        data.protocolPath = folder.file("proto.zlg");
        return true;
    };
}

// XDG_DATA_HOME has to be set before this is called: getenv gives a null pointer for an unset
// variable, and a std::string cannot be built from that. The result ends in a slash, so a file
// name can be appended directly.
std::string dataFolder()
{
    return std::string(std::getenv("XDG_DATA_HOME")) + "/Zelta/";
}

} // namespace

TEST_F(SettingsTest, FirstStartShowsDefaultsInTheUserDataFolder)
{
    // A time-out of -1 counts as not set and is expected to open with its default, while 0 means
    // switched off, as the table in ConfirmedMinutesBecomeTimeouts shows.
    m_settings.statusTimeout = m_settings.noTaskTimeout = m_settings.inactiveTimeout = -1;
    m_settings.inactiveExitTimeout = m_settings.workingTimeout = -1;
    // The step accepts the data untouched, so whatever is stored afterwards is exactly what the
    // dialog opened with.
    m_host.dialogs.settingsSteps.push_back([](SettingsDialogData&) { return true; });

    EXPECT_TRUE(m_editor.editSettings());

    ASSERT_EQ(m_host.dialogs.settingsShown.size(), 1u);
    const SettingsDialogData& shown = m_host.dialogs.settingsShown[0];
    EXPECT_EQ(shown.projectsPath, dataFolder() + "projects.txt");
    EXPECT_EQ(shown.tasksPath, dataFolder() + "tasks.txt");
    EXPECT_EQ(shown.protocolPath, dataFolder() + "proto.zlg");
    // The account's own name, which a plain OK writes into every record.
    EXPECT_EQ(shown.userName, accountDisplayName());
    EXPECT_FALSE(shown.userName.empty());
    EXPECT_EQ(shown.statusMinutes, 30);
    EXPECT_TRUE(shown.noTaskOn && shown.inactiveOn && shown.inactiveExitOn && shown.workingOn);
    EXPECT_EQ(shown.noTaskMinutes, 3);
    EXPECT_EQ(shown.inactiveMinutes, 30);
    EXPECT_EQ(shown.inactiveExitMinutes, 5);
    EXPECT_EQ(shown.workingMinutes, 60);
    EXPECT_FALSE(shown.firstLaunchProtocol);
    struct stat info
    {
    };
    // Stops the test on failure, since info would then still be zeroed and the two checks of its
    // mode would say nothing about the folder.
    ASSERT_EQ(::stat(dataFolder().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type but keeps the set-ID and sticky bits, so 0700 means access for
    // the owner alone and no special bits.
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    EXPECT_EQ(stored("Paths", "Proto"), dataFolder() + "proto.zlg");
    EXPECT_EQ(stored("Config", "UserName"), accountDisplayName());
    EXPECT_EQ(storedNumber(m_host.memoryProfile, "StatusTimeout"), 30);
    EXPECT_EQ(storedNumber(m_host.memoryProfile, "NoTaskTimeout"), 3);
    EXPECT_EQ(storedNumber(m_host.memoryProfile, "InactiveTimeout"), 30);
    EXPECT_EQ(storedNumber(m_host.memoryProfile, "InactiveExitTimeout"), 5);
    EXPECT_EQ(storedNumber(m_host.memoryProfile, "WorkingTimeout"), 60);
    EXPECT_EQ(storedNumber(m_host.memoryProfile, "FirstLaunchProto"), 0);
    EXPECT_EQ(m_session.userName(), accountDisplayName());
    EXPECT_EQ(m_host.busy, 0);
}

// A path the profile holds stays as it is, wherever it points.
TEST_F(SettingsTest, StoredPathsAreKeptAndOnlyMissingOnesGoToTheDataFolder)
{
    m_settings.protocolPath = m_dir.file("kept.zlg");

    // No step is queued, so the dialog counts as cancelled. The runner still records the data it
    // was given, which is enough to see the filled-in paths.
    EXPECT_FALSE(m_editor.editSettings());

    const SettingsDialogData& shown = m_host.dialogs.settingsShown.at(0);
    EXPECT_EQ(shown.projectsPath, dataFolder() + "projects.txt");
    EXPECT_EQ(shown.tasksPath, dataFolder() + "tasks.txt");
    EXPECT_EQ(shown.protocolPath, m_dir.file("kept.zlg"));
}

// Each row starts from the time-outs 15, 0, 20, 0, 0 and gives the five values expected after OK.
TEST_F(SettingsTest, ConfirmedMinutesBecomeTimeouts)
{
    struct Case
    {
        const char* name;
        // Runs on data already filled from m_settings, so a field the row leaves alone keeps the
        // value it was loaded with.
        std::function<void(SettingsDialogData&)> change;
        std::int32_t status, noTask, inactive, inactiveExit, working;
    };
    // Status 45 and -2 both end as 30, so a value out of range is replaced by the default and not
    // moved to the nearest bound. In the last row workingOn is set without minutes and gives 60,
    // because a time-out of 0 opens with its default minutes behind a cleared switch.
    const Case cases[] = {
        {"switched off is stored as 0", [](SettingsDialogData&) {}, 15, 0, 20, 0, 0},
        {"status above 30", [](SettingsDialogData& d) { d.statusMinutes = 45; }, 30, 0, 20, 0, 0},
        {"status negative", [](SettingsDialogData& d) { d.statusMinutes = -2; }, 30, 0, 20, 0, 0},
        {"exit kept without the warning",
         [](SettingsDialogData& d) {
             d.inactiveOn = false;
             d.inactiveExitOn = true;
             d.inactiveExitMinutes = 7;
         },
         15, 0, 0, 7, 0},
        {"switched on",
         [](SettingsDialogData& d) {
             d.noTaskOn = d.workingOn = true;
             d.noTaskMinutes = 600;
         },
         15, 600, 20, 0, 60},
    };
    for (const Case& c : cases) {
        // The confirmed pass before has written its results into m_settings, so the starting
        // values are set again.
        m_settings.statusTimeout = 15;
        m_settings.noTaskTimeout = 0;
        m_settings.inactiveTimeout = 20;
        m_settings.inactiveExitTimeout = 0;
        m_settings.workingTimeout = 0;
        m_host.dialogs.settingsSteps.push_back([&c](SettingsDialogData& data) {
            c.change(data);
            return true;
        });
        m_host.prompts.shown.clear();

        EXPECT_TRUE(m_editor.editSettings()) << c.name;

        // The record is taken before the step changes the data: the last row sets noTaskOn, yet
        // the entry still has it off. The vector grows by one with each pass, hence back().
        const SettingsDialogData& shown = m_host.dialogs.settingsShown.back();
        EXPECT_FALSE(shown.noTaskOn) << c.name;
        EXPECT_EQ(shown.noTaskMinutes, 3) << c.name; // off shows the default minutes
        EXPECT_TRUE(shown.inactiveOn) << c.name;
        EXPECT_EQ(m_settings.statusTimeout, c.status) << c.name;
        EXPECT_EQ(m_settings.noTaskTimeout, c.noTask) << c.name;
        EXPECT_EQ(m_settings.inactiveTimeout, c.inactive) << c.name;
        EXPECT_EQ(m_settings.inactiveExitTimeout, c.inactiveExit) << c.name;
        EXPECT_EQ(m_settings.workingTimeout, c.working) << c.name;
        EXPECT_EQ(storedNumber(m_host.memoryProfile, "InactiveExitTimeout"), c.inactiveExit) << c.name;
    }
}

TEST_F(SettingsTest, CancelledDialogChangesNothing)
{
    m_settings.userName = "Оператор";
    m_settings.statusTimeout = 10;
    // Edits the data first and then refuses, so an editor that let the dialog work on m_settings
    // directly would be caught by the changed name and minutes.
    m_host.dialogs.settingsSteps.push_back([&](SettingsDialogData& data) {
        EXPECT_EQ(m_host.busy, 1);
        data.userName = "Другой";
        data.statusMinutes = 20;
        return false;
    });

    EXPECT_FALSE(m_editor.editSettings());

    EXPECT_EQ(m_settings.userName, "Оператор");
    EXPECT_EQ(m_settings.statusTimeout, 10);
    // The default paths worked out for the dialog must not stay behind in the settings after a
    // cancel.
    EXPECT_EQ(m_settings.projectsPath, "");
    EXPECT_EQ(m_host.memoryProfile.writes, 0);
    EXPECT_TRUE(m_host.prompts.shown.empty());
    EXPECT_EQ(m_host.busy, 0);
}

// The install type decides what happens to a missing list: 1 offers to create both files, 2 offers
// the task list alone, 3 just reports both. A list still missing afterwards leads to one common
// warning.
TEST_F(SettingsTest, MissingListFilesAreReportedOrOffered)
{
    struct Case
    {
        int installType;
        // Used up in the order of the boxes. The closing Ok in the last three rows answers the
        // load warning.
        std::vector<PromptAnswer> answers;
        std::vector<std::pair<std::string, PromptIcon>> shown;
        bool projectsCreated;
        bool tasksCreated;
    };
    const std::string projectsQuestion = "Файл проектов не найден. Попробовать создать?";
    const std::string tasksQuestion = "Файл задач не найден. Попробовать создать?";
    const std::string projectsInfo = "Файл проектов не найден.";
    const std::string tasksInfo = "Файл задач не найден.";
    // The projects line brings its own line break and the tasks line has none, so the two can be
    // joined after the heading when both lists fail, as in the last row.
    const std::string projectsLoad =
        "Не удалось загрузить список проектов из " + m_dir.file("projects.txt") + "\r\n";
    const std::string tasksLoad = "Не удалось загрузить список задач из " + m_dir.file("tasks.txt");
    const std::string loadFailed = "Ошибка загрузки конфигурации:\r\n";
    const Case cases[] = {
        {1,
         {PromptAnswer::Yes, PromptAnswer::Yes},
         {{projectsQuestion, PromptIcon::Question}, {tasksQuestion, PromptIcon::Question}},
         true,
         true},
        {1,
         {PromptAnswer::No, PromptAnswer::Yes, PromptAnswer::Ok},
         {{projectsQuestion, PromptIcon::Question},
          {tasksQuestion, PromptIcon::Question},
          {loadFailed + projectsLoad, PromptIcon::Warning}},
         false,
         true},
        {2,
         {PromptAnswer::Ok, PromptAnswer::Yes, PromptAnswer::Ok},
         {{projectsInfo, PromptIcon::Information},
          {tasksQuestion, PromptIcon::Question},
          {loadFailed + projectsLoad, PromptIcon::Warning}},
         false,
         true},
        {3,
         {PromptAnswer::Ok, PromptAnswer::Ok, PromptAnswer::Ok},
         {{projectsInfo, PromptIcon::Information},
          {tasksInfo, PromptIcon::Information},
          {loadFailed + projectsLoad + tasksLoad, PromptIcon::Warning}},
         false,
         false},
    };
    // Both files are removed at the start of a pass, because a Yes in an earlier row has created
    // them and an existing file brings up no question. In the first pass there is nothing to
    // remove, and the failed unlink does not matter.
    for (const Case& c : cases) {
        ::unlink(m_dir.file("projects.txt").c_str());
        ::unlink(m_dir.file("tasks.txt").c_str());
        m_settings.installType = c.installType;
        // A new prompter drops the old boxes and leftover answers and starts the unscripted count
        // from 0.
        m_host.prompts = ScriptedPrompter();
        for (PromptAnswer answer : c.answers) {
            m_host.prompts.answer(answer);
        }
        m_host.dialogs.settingsSteps.push_back(chooseFilesIn(m_dir));

        // Lists that could not be loaded do not undo the confirmation: the result is true even
        // when both files stay missing.
        EXPECT_TRUE(m_editor.editSettings());

        std::vector<std::pair<std::string, PromptIcon>> shown;
        for (const auto& box : m_host.prompts.shown) {
            shown.emplace_back(box.text, box.icon);
        }
        EXPECT_EQ(shown, c.shown) << c.installType;
        EXPECT_EQ(m_host.prompts.unscripted, 0) << c.installType;
        EXPECT_EQ(fileExists(m_dir.file("projects.txt")), c.projectsCreated) << c.installType;
        EXPECT_EQ(fileExists(m_dir.file("tasks.txt")), c.tasksCreated) << c.installType;
    }
}

TEST_F(SettingsTest, ExistingListFilesAreLoadedAfterConfirming)
{
    // Written as b, a so that the sorted order a, b in memory can be told from the order in the
    // file, which the last check requires to be left as it was.
    writeBytes(m_dir.file("projects.txt"), "b\r\na\r\n");
    writeBytes(m_dir.file("tasks.txt"), "t\r\n");
    m_settings.installType = 1;
    m_host.dialogs.settingsSteps.push_back(chooseFilesIn(m_dir));

    EXPECT_TRUE(m_editor.editSettings());

    EXPECT_TRUE(m_host.prompts.shown.empty());
    EXPECT_EQ(m_lists.projects(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_lists.tasks(), (std::vector<std::string>{"t"}));
    EXPECT_EQ(readBytes(m_dir.file("projects.txt")), "b\r\na\r\n");
}

} // namespace zelta
