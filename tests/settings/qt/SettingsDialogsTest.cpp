/*
 * Runs the settings editor with the real widget dialogs and checks the whole way from stored
 * settings through the dialog and back to the settings, the profile and the list files. The host
 * hands the editor a runner that opens the widgets, while the profile stays in memory and messages
 * are answered from a script. Calls to the editor that open a dialog block until it closes, so the
 * action for the dialog and the answers to messages have to be queued first.
 */
#include "platform/AccountName.h"
#include "platform/DataFolder.h"
#include "platform/FileOps.h"
#include "tests/settings/SettingsFixture.h"
#include "tests/settings/qt/WidgetFakes.h"
#include "tests/ui/QtEnvironment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

namespace zelta {

namespace {

// The settings logic with the real dialogs behind its dialog runner.
class WidgetSettingsHost : public TestSettingsHost
{
public:
    SettingsDialogRunner& settingsDialogs() override { return widgetDialogs; }

    FakeFileDialogs files;
    // Keeps references to both arguments. The prompter belongs to the base class and the file
    // dialogs are declared above, so both outlive the runner.
    WidgetDialogRunner widgetDialogs{prompts, files};
};

class SettingsDialogsTest : public testing::Test
{
protected:
    std::int32_t storedNumber(const std::string& name) const
    {
        // A number no test expects, so a failed read cannot pass for a stored 0, which means
        // switched off.
        std::int32_t value = -99;
        EXPECT_TRUE(m_host.memoryProfile.readNumber("Config", name, value)) << name;
        return value;
    }

    // What a field shows: a line edit's text, a minute box's number.
    QString text(QWidget* dialog, const char* name) const
    {
        // Minute boxes are tried first. findChild() gives null when no spin box has this name, and
        // the name is then taken for a line edit.
        if (const auto* box = dialog->findChild<QSpinBox*>(QString::fromLatin1(name))) {
            return QString::number(box->value());
        }
        return control<QLineEdit>(dialog, name)->text();
    }
    bool checked(QWidget* dialog, const char* name) const
    {
        return control<QCheckBox>(dialog, name)->isChecked();
    }
    bool enabled(QWidget* dialog, const char* name) const
    {
        return control<QWidget>(dialog, name)->isEnabled();
    }

    TempDir m_dir;
    WidgetSettingsHost m_host;
    TrackingSession m_session{m_host};
    Settings m_settings;
    ListStore m_lists;
    // Built last from the settings, lists, session and host above. The tests change those same
    // objects directly and read the results from them, so the order of these members matters.
    SettingsEditor m_editor{m_settings, m_lists, m_session, m_host};
};

TEST_F(SettingsDialogsTest, FirstStartShowsTheDefaultsAndStoresThemOnOk)
{
    const std::string data = userDataFolder();
    // Both lists exist, though empty, so that accepting the dialog brings up no message about a
    // missing file.
    writeBytes(data + "projects.txt", "");
    writeBytes(data + "tasks.txt", "");
    // The empty profile is what makes this a first start.
    ASSERT_TRUE(m_host.memoryProfile.values.empty());
    int busyWhileShown = 0;
    whenModalShown([&](QWidget* dialog) {
        // Copied while the dialog is open, because the counter is back at 0 once load() returns.
        // The two checks below expect 1 during the dialog and 0 after it.
        busyWhileShown = m_host.busy;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Настройки"));
        EXPECT_EQ(text(dialog, "projectsPathField").toStdString(), data + "projects.txt");
        EXPECT_EQ(text(dialog, "tasksPathField").toStdString(), data + "tasks.txt");
        EXPECT_EQ(text(dialog, "protoPathField").toStdString(), data + "proto.zlg");
        EXPECT_EQ(text(dialog, "userNameField").toStdString(), accountDisplayName());
        EXPECT_EQ(text(dialog, "statusMinutesEdit"), QStringLiteral("30"));
        EXPECT_EQ(text(dialog, "noTaskMinutes"), QStringLiteral("3"));
        EXPECT_EQ(text(dialog, "inactiveMinutes"), QStringLiteral("30"));
        EXPECT_EQ(text(dialog, "inactiveExitMinutes"), QStringLiteral("5"));
        EXPECT_EQ(text(dialog, "workingMinutes"), QStringLiteral("60"));
        for (const char* name : {"noTaskOn", "inactiveOn", "inactiveExitOn", "workingOn"}) {
            EXPECT_TRUE(checked(dialog, name)) << name;
        }
        for (const char* name :
             {"noTaskMinutes", "inactiveMinutes", "inactiveExitMinutes", "workingMinutes"}) {
            EXPECT_TRUE(enabled(dialog, name)) << name;
        }
        EXPECT_FALSE(checked(dialog, "firstLaunchProtoCheck"));
        control<QPushButton>(dialog, "okButton")->click();
    });

    EXPECT_TRUE(m_editor.load());

    EXPECT_EQ(busyWhileShown, 1);
    EXPECT_EQ(m_host.busy, 0);
    EXPECT_EQ(m_settings.protocolPath, data + "proto.zlg");
    EXPECT_EQ(m_settings.userName, accountDisplayName());
    EXPECT_EQ(m_session.userName(), accountDisplayName());
    // Nothing was edited, yet OK has to write the defaults shown into the profile.
    EXPECT_EQ(storedNumber("StatusTimeout"), 30);
    EXPECT_EQ(storedNumber("NoTaskTimeout"), 3);
    EXPECT_EQ(storedNumber("InactiveTimeout"), 30);
    EXPECT_EQ(storedNumber("InactiveExitTimeout"), 5);
    EXPECT_EQ(storedNumber("WorkingTimeout"), 60);
    EXPECT_EQ(storedNumber("FirstLaunchProto"), 0);
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(SettingsDialogsTest, CancellingTheFirstStartDialogEndsTheLoad)
{
    whenModalShown([](QWidget* dialog) { control<QPushButton>(dialog, "cancelButton")->click(); });
    EXPECT_FALSE(m_editor.load());
    EXPECT_EQ(m_host.busy, 0);
    // The path offered in the dialog must not have been stored.
    EXPECT_FALSE(m_host.memoryProfile.values.count({"Paths", "Proto"}));
}

// A timeout of 0 means switched off. The dialog then shows the default minutes in a disabled box,
// and OK has to store 0 again and not the number shown: a NoTaskTimeout of 0 appears as an
// unchecked switch with 3 and is saved as 0.
TEST_F(SettingsDialogsTest, SwitchedOffTimeoutShowsItsDefaultDisabledAndStaysOff)
{
    struct Case
    {
        std::int32_t Settings::*timeout;
        const char* name;
        const char* check;
        const char* edit;
        const char* shown;
    };
    const Case cases[] = {
        {&Settings::noTaskTimeout, "NoTaskTimeout", "noTaskOn", "noTaskMinutes", "3"},
        {&Settings::inactiveTimeout, "InactiveTimeout", "inactiveOn", "inactiveMinutes", "30"},
        {&Settings::inactiveExitTimeout, "InactiveExitTimeout", "inactiveExitOn", "inactiveExitMinutes", "5"},
        {&Settings::workingTimeout, "WorkingTimeout", "workingOn", "workingMinutes", "60"},
    };
    writeBytes(m_dir.file("projects.txt"), "");
    writeBytes(m_dir.file("tasks.txt"), "");
    for (const Case& c : cases) {
        m_settings.projectsPath = m_dir.file("projects.txt");
        m_settings.tasksPath = m_dir.file("tasks.txt");
        m_settings.protocolPath = m_dir.file("proto.zlg");
        m_settings.userName = "Оператор";
        // 10 differs from all the defaults in the table (3, 30, 5, 60), so a default shown below
        // cannot be a leftover stored value.
        m_settings.statusTimeout = m_settings.noTaskTimeout = m_settings.inactiveTimeout = 10;
        m_settings.inactiveExitTimeout = m_settings.workingTimeout = 10;
        // One timeout is off per round and the others stay on.
        m_settings.*c.timeout = 0;
        whenModalShown([&](QWidget* dialog) {
            EXPECT_FALSE(checked(dialog, c.check)) << c.name;
            EXPECT_EQ(text(dialog, c.edit), QString::fromUtf8(c.shown)) << c.name;
            EXPECT_FALSE(enabled(dialog, c.edit)) << c.name;
            control<QPushButton>(dialog, "okButton")->click();
        });

        EXPECT_TRUE(m_editor.editSettings()) << c.name;

        EXPECT_EQ(m_settings.*c.timeout, 0) << c.name;
        EXPECT_EQ(storedNumber(c.name), 0) << c.name;
        // A timeout that was on is saved with its own value in the same pass.
        EXPECT_EQ(storedNumber("StatusTimeout"), 10) << c.name;
    }
    EXPECT_TRUE(m_host.prompts.shown.empty());
}

TEST_F(SettingsDialogsTest, ReadOnlyTaskListThatIsMissingIsOnlyReported)
{
    writeBytes(m_dir.file("projects.txt"), "Проект\r\n");
    // With this value a missing task list is not created. The editor reports it and then reports
    // the failed load, so two answers are queued below.
    m_settings.installType = 3;
    m_settings.projectsPath = m_dir.file("projects.txt");
    m_settings.tasksPath = m_dir.file("tasks.txt");
    m_settings.protocolPath = m_dir.file("proto.zlg");
    m_settings.userName = "Оператор";
    whenModalShown([](QWidget* dialog) { control<QPushButton>(dialog, "okButton")->click(); });
    m_host.prompts.answer(PromptAnswer::Ok);
    m_host.prompts.answer(PromptAnswer::Ok);

    // The edit still counts as done, and the project list is loaded although the task list could
    // not be.
    EXPECT_TRUE(m_editor.editSettings());

    ASSERT_EQ(m_host.prompts.shown.size(), 2u);
    EXPECT_EQ(m_host.prompts.shown[0].text, "Файл задач не найден.");
    EXPECT_EQ(m_host.prompts.shown[0].icon, PromptIcon::Information);
    EXPECT_EQ(m_host.prompts.shown[0].buttons, PromptButtons::Ok);
    EXPECT_EQ(m_host.prompts.shown[1].text,
              "Ошибка загрузки конфигурации:\r\nНе удалось загрузить список задач из " +
                  m_dir.file("tasks.txt"));
    EXPECT_FALSE(fileExists(m_dir.file("tasks.txt")));
    EXPECT_EQ(m_lists.projects(), std::vector<std::string>{"Проект"});
}

TEST_F(SettingsDialogsTest, EditedProjectListIsWrittenThroughTheListEditor)
{
    writeBytes(m_dir.file("projects.txt"), "Бета\r\nАльфа\r\n");
    writeBytes(m_dir.file("tasks.txt"), "");
    m_settings.installType = 1;
    m_settings.projectsPath = m_dir.file("projects.txt");
    m_settings.tasksPath = m_dir.file("tasks.txt");
    ASSERT_TRUE(m_editor.loadLists());
    whenModalShown([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Редактирование списка проектов"));
        auto* list = control<QListWidget>(dialog, "listBox");
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Бета")); // file order
        // Picks the row to delete explicitly. Removing the first of Бета, Альфа and adding Гамма
        // leaves Альфа, Гамма, the order expected in the file and in memory.
        list->setCurrentRow(0);
        control<QPushButton>(dialog, "deleteButton")->click();
        control<QLineEdit>(dialog, "textField")->setText(QStringLiteral("Гамма"));
        control<QPushButton>(dialog, "addButton")->click();
        control<QPushButton>(dialog, "okButton")->click();
    });

    EXPECT_TRUE(m_editor.editProjectList());

    // Each entry, the last one included, ends with CR LF.
    EXPECT_EQ(readBytes(m_dir.file("projects.txt")), "Альфа\r\nГамма\r\n");
    EXPECT_EQ(m_lists.projects(), (std::vector<std::string>{"Альфа", "Гамма"}));
    EXPECT_EQ(m_host.busy, 0);
}

} // namespace

} // namespace zelta
