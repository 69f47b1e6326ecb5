#include "tests/settings/SettingsFixture.h"

#include "platform/FileOps.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

std::int32_t StoredNumber(const CMemoryProfile& profile, const std::string& name)
{
    std::int32_t value = -99;
    EXPECT_TRUE(profile.ReadNumber("Config", name, value)) << name;
    return value;
}

// The user picks the lists and the protocol in folder in the dialog, then confirms.
std::function<bool(CConfDlgData&)> ChooseFilesIn(const CTempDir& folder)
{
    return [&folder](CConfDlgData& data) {
        data.projectsPath = folder.File("projects.txt");
        data.tasksPath = folder.File("tasks.txt");
        data.protoPath = folder.File("proto.zlg");
        return true;
    };
}

std::string DataFolder()
{
    return std::string(std::getenv("XDG_DATA_HOME")) + "/Zelta/";
}

} // namespace

TEST_F(SettingsTest, FirstStartShowsDefaultsInTheUserDataFolder)
{
    settings.statusTimeout = settings.noTaskTimeout = settings.inactiveTimeout = -1;
    settings.inactiveExitTimeout = settings.workingTimeout = -1;
    host.dialogs.settingsSteps.push_back([](CConfDlgData&) { return true; });

    EXPECT_TRUE(settings.EditSettings());

    ASSERT_EQ(host.dialogs.settingsShown.size(), 1u);
    const CConfDlgData& shown = host.dialogs.settingsShown[0];
    EXPECT_EQ(shown.projectsPath, DataFolder() + "projects.txt");
    EXPECT_EQ(shown.tasksPath, DataFolder() + "tasks.txt");
    EXPECT_EQ(shown.protoPath, DataFolder() + "proto.zlg");
    EXPECT_EQ(shown.userName, "Имя пользователя");
    EXPECT_EQ(shown.statusMinutes, 30);
    EXPECT_TRUE(shown.noTaskOn && shown.inactiveOn && shown.inactiveExitOn && shown.workingOn);
    EXPECT_EQ(shown.noTaskMinutes, 3);
    EXPECT_EQ(shown.inactiveMinutes, 30);
    EXPECT_EQ(shown.inactiveExitMinutes, 5);
    EXPECT_EQ(shown.workingMinutes, 60);
    EXPECT_FALSE(shown.firstLaunchProto);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(DataFolder().c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 07777, 0700u);

    EXPECT_EQ(Stored("Paths", "Proto"), DataFolder() + "proto.zlg");
    EXPECT_EQ(Stored("Config", "UserName"), "Имя пользователя");
    EXPECT_EQ(StoredNumber(host.memoryProfile, "StatusTimeout"), 30);
    EXPECT_EQ(StoredNumber(host.memoryProfile, "NoTaskTimeout"), 3);
    EXPECT_EQ(StoredNumber(host.memoryProfile, "InactiveTimeout"), 30);
    EXPECT_EQ(StoredNumber(host.memoryProfile, "InactiveExitTimeout"), 5);
    EXPECT_EQ(StoredNumber(host.memoryProfile, "WorkingTimeout"), 60);
    EXPECT_EQ(StoredNumber(host.memoryProfile, "FirstLaunchProto"), 0);
    EXPECT_EQ(session.UserName(), "Имя пользователя");
    EXPECT_EQ(host.busy, 0);
}

// A path the profile holds stays as it is, wherever it points.
TEST_F(SettingsTest, StoredPathsAreKeptAndOnlyMissingOnesGoToTheDataFolder)
{
    settings.protoPath = dir.File("kept.zlg");

    EXPECT_FALSE(settings.EditSettings());

    const CConfDlgData& shown = host.dialogs.settingsShown.at(0);
    EXPECT_EQ(shown.projectsPath, DataFolder() + "projects.txt");
    EXPECT_EQ(shown.tasksPath, DataFolder() + "tasks.txt");
    EXPECT_EQ(shown.protoPath, dir.File("kept.zlg"));
}

TEST_F(SettingsTest, ConfirmedMinutesBecomeTimeouts)
{
    struct Case
    {
        const char* name;
        std::function<void(CConfDlgData&)> change;
        std::int32_t status, noTask, inactive, inactiveExit, working;
    };
    const Case cases[] = {
        {"switched off is stored as 0", [](CConfDlgData&) {}, 15, 0, 20, 0, 0},
        {"status above 30", [](CConfDlgData& d) { d.statusMinutes = 45; }, 30, 0, 20, 0, 0},
        {"status negative", [](CConfDlgData& d) { d.statusMinutes = -2; }, 30, 0, 20, 0, 0},
        {"exit kept without the warning",
         [](CConfDlgData& d) {
             d.inactiveOn = false;
             d.inactiveExitOn = true;
             d.inactiveExitMinutes = 7;
         },
         15, 0, 0, 7, 0},
        {"switched on",
         [](CConfDlgData& d) {
             d.noTaskOn = d.workingOn = true;
             d.noTaskMinutes = 600;
         },
         15, 600, 20, 0, 60},
    };
    for (const Case& c : cases) {
        settings.statusTimeout = 15;
        settings.noTaskTimeout = 0;
        settings.inactiveTimeout = 20;
        settings.inactiveExitTimeout = 0;
        settings.workingTimeout = 0;
        host.dialogs.settingsSteps.push_back([&c](CConfDlgData& data) {
            c.change(data);
            return true;
        });
        host.prompts.shown.clear();

        EXPECT_TRUE(settings.EditSettings()) << c.name;

        const CConfDlgData& shown = host.dialogs.settingsShown.back();
        EXPECT_FALSE(shown.noTaskOn) << c.name;
        EXPECT_EQ(shown.noTaskMinutes, 3) << c.name; // off shows the default minutes
        EXPECT_TRUE(shown.inactiveOn) << c.name;
        EXPECT_EQ(settings.statusTimeout, c.status) << c.name;
        EXPECT_EQ(settings.noTaskTimeout, c.noTask) << c.name;
        EXPECT_EQ(settings.inactiveTimeout, c.inactive) << c.name;
        EXPECT_EQ(settings.inactiveExitTimeout, c.inactiveExit) << c.name;
        EXPECT_EQ(settings.workingTimeout, c.working) << c.name;
        EXPECT_EQ(StoredNumber(host.memoryProfile, "InactiveExitTimeout"), c.inactiveExit) << c.name;
    }
}

TEST_F(SettingsTest, CancelledDialogChangesNothing)
{
    settings.userName = "Оператор";
    settings.statusTimeout = 10;
    host.dialogs.settingsSteps.push_back([&](CConfDlgData& data) {
        EXPECT_EQ(host.busy, 1);
        data.userName = "Другой";
        data.statusMinutes = 20;
        return false;
    });

    EXPECT_FALSE(settings.EditSettings());

    EXPECT_EQ(settings.userName, "Оператор");
    EXPECT_EQ(settings.statusTimeout, 10);
    EXPECT_EQ(settings.projectsPath, "");
    EXPECT_EQ(host.memoryProfile.writes, 0);
    EXPECT_TRUE(host.prompts.shown.empty());
    EXPECT_EQ(host.busy, 0);
}

TEST_F(SettingsTest, MissingListFilesAreReportedOrOffered)
{
    struct Case
    {
        int installType;
        std::vector<PromptAnswer> answers;
        std::vector<std::pair<std::string, PromptIcon>> shown;
        bool projectsCreated;
        bool tasksCreated;
    };
    const std::string projectsQuestion = "Файл проектов не найден. Попробовать создать?";
    const std::string tasksQuestion = "Файл задач не найден. Попробовать создать?";
    const std::string projectsInfo = "Файл проектов не найден.";
    const std::string tasksInfo = "Файл задач не найден.";
    const std::string projectsLoad =
        "Не удалось загрузить список проектов из " + dir.File("projects.txt") + "\r\n";
    const std::string tasksLoad = "Не удалось загрузить список задач из " + dir.File("tasks.txt");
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
    for (const Case& c : cases) {
        ::unlink(dir.File("projects.txt").c_str());
        ::unlink(dir.File("tasks.txt").c_str());
        settings.installType = c.installType;
        host.prompts = CScriptedPrompter();
        for (PromptAnswer answer : c.answers) {
            host.prompts.Answer(answer);
        }
        host.dialogs.settingsSteps.push_back(ChooseFilesIn(dir));

        EXPECT_TRUE(settings.EditSettings());

        std::vector<std::pair<std::string, PromptIcon>> shown;
        for (const auto& box : host.prompts.shown) {
            shown.emplace_back(box.text, box.icon);
        }
        EXPECT_EQ(shown, c.shown) << c.installType;
        EXPECT_EQ(host.prompts.unscripted, 0) << c.installType;
        EXPECT_EQ(FileExists(dir.File("projects.txt")), c.projectsCreated) << c.installType;
        EXPECT_EQ(FileExists(dir.File("tasks.txt")), c.tasksCreated) << c.installType;
    }
}

TEST_F(SettingsTest, ExistingListFilesAreLoadedAfterConfirming)
{
    WriteBytes(dir.File("projects.txt"), "b\r\na\r\n");
    WriteBytes(dir.File("tasks.txt"), "t\r\n");
    settings.installType = 1;
    host.dialogs.settingsSteps.push_back(ChooseFilesIn(dir));

    EXPECT_TRUE(settings.EditSettings());

    EXPECT_TRUE(host.prompts.shown.empty());
    EXPECT_EQ(settings.projects, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(settings.tasks, (std::vector<std::string>{"t"}));
    EXPECT_EQ(ReadBytes(dir.File("projects.txt")), "b\r\na\r\n");
}
