#include "platform/DataFolder.h"
#include "platform/FileOps.h"
#include "resources/ResourceIds.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/settings/qt/WidgetFakes.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/DialogBuilder.h"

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

    QString Text(QWidget* dialog, int id) const { return DialogControl<QLineEdit>(dialog, id)->text(); }
    bool Checked(QWidget* dialog, int id) const { return DialogControl<QCheckBox>(dialog, id)->isChecked(); }
    bool Enabled(QWidget* dialog, int id) const
    {
        return dialog->findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly)->isEnabled();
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
        EXPECT_EQ(Text(dialog, IDC_CONF_PROJECTS_PATH).toStdString(), data + "projects.txt");
        EXPECT_EQ(Text(dialog, IDC_CONF_TASKS_PATH).toStdString(), data + "tasks.txt");
        EXPECT_EQ(Text(dialog, IDC_CONF_PROTO_PATH).toStdString(), data + "proto.zlg");
        EXPECT_EQ(Text(dialog, IDC_CONF_USER), QStringLiteral("Имя пользователя"));
        EXPECT_EQ(Text(dialog, IDC_CONF_STATUS_MINUTES), QStringLiteral("30"));
        EXPECT_EQ(Text(dialog, IDC_CONF_NO_TASK_MINUTES), QStringLiteral("3"));
        EXPECT_EQ(Text(dialog, IDC_CONF_INACTIVE_MINUTES), QStringLiteral("30"));
        EXPECT_EQ(Text(dialog, IDC_CONF_EXIT_MINUTES), QStringLiteral("5"));
        EXPECT_EQ(Text(dialog, IDC_CONF_WORKING_MINUTES), QStringLiteral("60"));
        for (int id : {IDC_CONF_NO_TASK_ON, IDC_CONF_INACTIVE_ON, IDC_CONF_EXIT_ON, IDC_CONF_WORKING_ON}) {
            EXPECT_TRUE(Checked(dialog, id)) << id;
        }
        for (int id : {IDC_CONF_NO_TASK_MINUTES, IDC_CONF_INACTIVE_MINUTES, IDC_CONF_EXIT_MINUTES,
                       IDC_CONF_WORKING_MINUTES}) {
            EXPECT_TRUE(Enabled(dialog, id)) << id;
        }
        EXPECT_FALSE(Checked(dialog, IDC_CONF_FIRST_LAUNCH_PROTO));
        DialogControl<QPushButton>(dialog, IDOK)->click();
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
    WhenModalShown([](QWidget* dialog) { DialogControl<QPushButton>(dialog, IDCANCEL)->click(); });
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
        int check, edit;
        const char* shown;
    };
    const Case cases[] = {
        {&CSettings::noTaskTimeout, "NoTaskTimeout", IDC_CONF_NO_TASK_ON, IDC_CONF_NO_TASK_MINUTES, "3"},
        {&CSettings::inactiveTimeout, "InactiveTimeout", IDC_CONF_INACTIVE_ON, IDC_CONF_INACTIVE_MINUTES,
         "30"},
        {&CSettings::inactiveExitTimeout, "InactiveExitTimeout", IDC_CONF_EXIT_ON, IDC_CONF_EXIT_MINUTES,
         "5"},
        {&CSettings::workingTimeout, "WorkingTimeout", IDC_CONF_WORKING_ON, IDC_CONF_WORKING_MINUTES, "60"},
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
            DialogControl<QPushButton>(dialog, IDOK)->click();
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
    WhenModalShown([](QWidget* dialog) { DialogControl<QPushButton>(dialog, IDOK)->click(); });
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
        auto* list = DialogControl<QListWidget>(dialog, IDC_LIST_ITEMS);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Бета")); // file order
        list->setCurrentRow(0);
        DialogControl<QPushButton>(dialog, IDC_LIST_DELETE)->click();
        DialogControl<QLineEdit>(dialog, IDC_LIST_TEXT)->setText(QStringLiteral("Гамма"));
        DialogControl<QPushButton>(dialog, IDC_LIST_ADD)->click();
        DialogControl<QPushButton>(dialog, IDOK)->click();
    });

    EXPECT_TRUE(settings.EditProjectList());

    EXPECT_EQ(ReadBytes(dir.File("projects.txt")), "Альфа\r\nГамма\r\n");
    EXPECT_EQ(settings.projects, (std::vector<std::string>{"Альфа", "Гамма"}));
    EXPECT_EQ(host.busy, 0);
}

} // namespace
