#include "platform/DataFolder.h"
#include "platform/FileOps.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/settings/qt/WidgetFakes.h"
#include "tests/ui/QtEnvironment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The settings logic with the real dialogs behind its dialog runner.
class CWidgetSettingsHost : public CTestSettingsHost
{
public:
    CSettingsDialogRunner& SettingsDialogs() override { return widgetDialogs; }

    CFakeFileDialogs files;
    CWidgetDialogRunner widgetDialogs{prompter, files};
};

class SettingsDialogsTest : public testing::Test
{
protected:
    std::int32_t StoredNumber(const std::string& name) const
    {
        std::int32_t value = -99;
        EXPECT_TRUE(host.memoryProfile.ReadNumber("Config", name, value)) << name;
        return value;
    }

    QString Text(QWidget* dialog, const char* name) const { return Control<QLineEdit>(dialog, name)->text(); }
    bool Checked(QWidget* dialog, const char* name) const
    {
        return Control<QCheckBox>(dialog, name)->isChecked();
    }
    bool Enabled(QWidget* dialog, const char* name) const
    {
        return Control<QWidget>(dialog, name)->isEnabled();
    }

    CTempDir dir;
    CWidgetSettingsHost host;
    CTrackingSession session{host};
    CSettings settings{session, host};
};

TEST_F(SettingsDialogsTest, FirstStartShowsTheDefaultsAndStoresThemOnOk)
{
    const std::string data = UserDataFolder();
    WriteBytes(data + "projects.txt", "");
    WriteBytes(data + "tasks.txt", "");
    ASSERT_TRUE(host.memoryProfile.values.empty());
    int busyWhileShown = 0;
    WhenModalShown([&](QWidget* dialog) {
        busyWhileShown = host.busy;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Настройки"));
        EXPECT_EQ(Text(dialog, "projectsPathField").toStdString(), data + "projects.txt");
        EXPECT_EQ(Text(dialog, "tasksPathField").toStdString(), data + "tasks.txt");
        EXPECT_EQ(Text(dialog, "protoPathField").toStdString(), data + "proto.zlg");
        EXPECT_EQ(Text(dialog, "userNameField"), QStringLiteral("Имя пользователя"));
        EXPECT_EQ(Text(dialog, "statusMinutesEdit"), QStringLiteral("30"));
        EXPECT_EQ(Text(dialog, "noTaskMinutes"), QStringLiteral("3"));
        EXPECT_EQ(Text(dialog, "inactiveMinutes"), QStringLiteral("30"));
        EXPECT_EQ(Text(dialog, "inactiveExitMinutes"), QStringLiteral("5"));
        EXPECT_EQ(Text(dialog, "workingMinutes"), QStringLiteral("60"));
        for (const char* name : {"noTaskOn", "inactiveOn", "inactiveExitOn", "workingOn"}) {
            EXPECT_TRUE(Checked(dialog, name)) << name;
        }
        for (const char* name :
             {"noTaskMinutes", "inactiveMinutes", "inactiveExitMinutes", "workingMinutes"}) {
            EXPECT_TRUE(Enabled(dialog, name)) << name;
        }
        EXPECT_FALSE(Checked(dialog, "firstLaunchProtoCheck"));
        Control<QPushButton>(dialog, "okButton")->click();
    });

    EXPECT_TRUE(settings.LoadSettings());

    EXPECT_EQ(busyWhileShown, 1);
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(settings.protoPath, data + "proto.zlg");
    EXPECT_EQ(settings.userName, "Имя пользователя");
    EXPECT_EQ(session.UserName(), "Имя пользователя");
    EXPECT_EQ(StoredNumber("StatusTimeout"), 30);
    EXPECT_EQ(StoredNumber("NoTaskTimeout"), 3);
    EXPECT_EQ(StoredNumber("InactiveTimeout"), 30);
    EXPECT_EQ(StoredNumber("InactiveExitTimeout"), 5);
    EXPECT_EQ(StoredNumber("WorkingTimeout"), 60);
    EXPECT_EQ(StoredNumber("FirstLaunchProto"), 0);
    EXPECT_TRUE(host.prompter.shown.empty());
}

TEST_F(SettingsDialogsTest, CancellingTheFirstStartDialogEndsTheLoad)
{
    WhenModalShown([](QWidget* dialog) { Control<QPushButton>(dialog, "cancelButton")->click(); });
    EXPECT_FALSE(settings.LoadSettings());
    EXPECT_EQ(host.busy, 0);
    EXPECT_FALSE(host.memoryProfile.values.count({"Paths", "Proto"}));
}

TEST_F(SettingsDialogsTest, SwitchedOffTimeoutShowsItsDefaultDisabledAndStaysOff)
{
    struct Case
    {
        std::int32_t CSettings::*timeout;
        const char* name;
        const char* check;
        const char* edit;
        const char* shown;
    };
    const Case cases[] = {
        {&CSettings::noTaskTimeout, "NoTaskTimeout", "noTaskOn", "noTaskMinutes", "3"},
        {&CSettings::inactiveTimeout, "InactiveTimeout", "inactiveOn", "inactiveMinutes", "30"},
        {&CSettings::inactiveExitTimeout, "InactiveExitTimeout", "inactiveExitOn", "inactiveExitMinutes",
         "5"},
        {&CSettings::workingTimeout, "WorkingTimeout", "workingOn", "workingMinutes", "60"},
    };
    WriteBytes(dir.File("projects.txt"), "");
    WriteBytes(dir.File("tasks.txt"), "");
    for (const Case& c : cases) {
        settings.projectsPath = dir.File("projects.txt");
        settings.tasksPath = dir.File("tasks.txt");
        settings.protoPath = dir.File("proto.zlg");
        settings.userName = "Оператор";
        settings.statusTimeout = settings.noTaskTimeout = settings.inactiveTimeout = 10;
        settings.inactiveExitTimeout = settings.workingTimeout = 10;
        settings.*c.timeout = 0;
        WhenModalShown([&](QWidget* dialog) {
            EXPECT_FALSE(Checked(dialog, c.check)) << c.name;
            EXPECT_EQ(Text(dialog, c.edit), QString::fromUtf8(c.shown)) << c.name;
            EXPECT_FALSE(Enabled(dialog, c.edit)) << c.name;
            Control<QPushButton>(dialog, "okButton")->click();
        });

        EXPECT_TRUE(settings.EditSettings()) << c.name;

        EXPECT_EQ(settings.*c.timeout, 0) << c.name;
        EXPECT_EQ(StoredNumber(c.name), 0) << c.name;
        EXPECT_EQ(StoredNumber("StatusTimeout"), 10) << c.name;
    }
    EXPECT_TRUE(host.prompter.shown.empty());
}

TEST_F(SettingsDialogsTest, ReadOnlyTaskListThatIsMissingIsOnlyReported)
{
    WriteBytes(dir.File("projects.txt"), "Проект\r\n");
    settings.installType = 3;
    settings.projectsPath = dir.File("projects.txt");
    settings.tasksPath = dir.File("tasks.txt");
    settings.protoPath = dir.File("proto.zlg");
    settings.userName = "Оператор";
    WhenModalShown([](QWidget* dialog) { Control<QPushButton>(dialog, "okButton")->click(); });
    host.prompter.Answer(PromptAnswer::Ok);
    host.prompter.Answer(PromptAnswer::Ok);

    EXPECT_TRUE(settings.EditSettings());

    ASSERT_EQ(host.prompter.shown.size(), 2u);
    EXPECT_EQ(host.prompter.shown[0].text, "Файл задач не найден.");
    EXPECT_EQ(host.prompter.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(host.prompter.shown[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(host.prompter.shown[1].text,
              "Ошибка загрузки конфигурации:\r\nНе удалось загрузить список задач из " +
                  dir.File("tasks.txt"));
    EXPECT_FALSE(FileExists(dir.File("tasks.txt")));
    EXPECT_EQ(settings.projects, std::vector<std::string>{"Проект"});
}

TEST_F(SettingsDialogsTest, EditedProjectListIsWrittenThroughTheListEditor)
{
    WriteBytes(dir.File("projects.txt"), "Бета\r\nАльфа\r\n");
    WriteBytes(dir.File("tasks.txt"), "");
    settings.installType = 1;
    settings.projectsPath = dir.File("projects.txt");
    settings.tasksPath = dir.File("tasks.txt");
    ASSERT_TRUE(settings.LoadDictionaries());
    WhenModalShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Редактирование списка проектов"));
        auto* list = Control<QListWidget>(dialog, "listBox");
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Бета")); // file order
        list->setCurrentRow(0);
        Control<QPushButton>(dialog, "deleteButton")->click();
        Control<QLineEdit>(dialog, "textField")->setText(QStringLiteral("Гамма"));
        Control<QPushButton>(dialog, "addButton")->click();
        Control<QPushButton>(dialog, "okButton")->click();
    });

    EXPECT_TRUE(settings.EditProjectList());

    EXPECT_EQ(ReadBytes(dir.File("projects.txt")), "Альфа\r\nГамма\r\n");
    EXPECT_EQ(settings.projects, (std::vector<std::string>{"Альфа", "Гамма"}));
    EXPECT_EQ(host.busy, 0);
}

} // namespace
