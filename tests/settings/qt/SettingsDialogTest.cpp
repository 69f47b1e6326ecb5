#include "settings/qt/SettingsDialog.h"
#include "tests/settings/qt/WidgetFakes.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char* const RANGE_1_30 = "Please enter an integer between 1 and 30.";
const char* const RANGE_1_600 = "Please enter an integer between 1 and 600.";
const char* const NOT_AN_INTEGER = "Please enter an integer.";

QLineEdit* edit(QWidget* dialog, const char* name)
{
    return control<QLineEdit>(dialog, name);
}

QCheckBox* check(QWidget* dialog, const char* name)
{
    return control<QCheckBox>(dialog, name);
}

void click(QWidget* dialog, const char* name)
{
    control<QAbstractButton>(dialog, name)->click();
}

class SettingsDialogTest : public testing::Test
{
protected:
    SettingsDialogTest()
    {
        m_data.projectsPath = "/home/u/projects.txt";
        m_data.tasksPath = "/home/u/tasks.txt";
        m_data.protoPath = "/home/u/proto.zlg";
        m_data.userName = "Оператор";
        m_data.statusMinutes = 10;
        m_data.noTaskOn = m_data.inactiveOn = m_data.inactiveExitOn = m_data.workingOn = true;
        m_data.noTaskMinutes = 3;
        m_data.inactiveMinutes = 30;
        m_data.inactiveExitMinutes = 5;
        m_data.workingMinutes = 60;
    }

    // Runs the dialog over data; action runs once it is on screen and has to end it.
    bool run(const std::function<void(QWidget*)>& action)
    {
        whenModalShown(action);
        return SettingsDialog::run(m_data, m_prompter, m_files);
    }

    // Scripts the given number of refusals: boxes with only an OK button.
    void expectRefusals(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_prompter.answer(PromptAnswer::Ok);
        }
    }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : m_prompter.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    SettingsDialogData m_data;
    ScriptedPrompter m_prompter;
    FakeFileDialogs m_files;
};

TEST_F(SettingsDialogTest, ClearingTheInactivityWarningDisablesItsDependants)
{
    const bool ok = run([](QWidget* dialog) {
        EXPECT_TRUE(edit(dialog, "inactiveExitMinutes")->isEnabled());
        click(dialog, "inactiveOn");
        EXPECT_FALSE(edit(dialog, "inactiveMinutes")->isEnabled());
        EXPECT_FALSE(check(dialog, "inactiveExitOn")->isEnabled());
        EXPECT_FALSE(edit(dialog, "inactiveExitMinutes")->isEnabled());
        EXPECT_TRUE(edit(dialog, "noTaskMinutes")->isEnabled());
        click(dialog, "okButton");
    });

    ASSERT_TRUE(ok);
    EXPECT_FALSE(m_data.inactiveOn);
    EXPECT_TRUE(m_data.inactiveExitOn); // kept from its own box, whatever the warning says
    EXPECT_EQ(m_data.inactiveExitMinutes, 5);
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(SettingsDialogTest, ExitMinutesStartEnabledOnlyWithBothSwitches)
{
    struct Case
    {
        bool inactiveOn, exitOn, exitMinutesEnabled, exitBoxEnabled;
    };
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, false, true},
                          Case{false, true, false, false}, Case{false, false, false, false}}) {
        m_data.inactiveOn = c.inactiveOn;
        m_data.inactiveExitOn = c.exitOn;
        SettingsDialog dialog(m_prompter, m_files);
        dialog.fields = m_data;
        whenModalShown([&](QWidget*) {
            EXPECT_EQ(edit(&dialog, "inactiveExitMinutes")->isEnabled(), c.exitMinutesEnabled)
                << c.inactiveOn << c.exitOn;
            EXPECT_EQ(check(&dialog, "inactiveExitOn")->isEnabled(), c.exitBoxEnabled)
                << c.inactiveOn << c.exitOn;
            EXPECT_EQ(check(&dialog, "inactiveExitOn")->isChecked(), c.exitOn);
            click(&dialog, "cancelButton");
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
}

TEST_F(SettingsDialogTest, SwitchesEnableTheirOwnMinutes)
{
    struct Case
    {
        const char* check;
        const char* edit;
    };
    for (const Case& c : {Case{"noTaskOn", "noTaskMinutes"}, Case{"inactiveExitOn", "inactiveExitMinutes"},
                          Case{"workingOn", "workingMinutes"}}) {
        SettingsDialog dialog(m_prompter, m_files);
        dialog.fields = m_data;
        whenModalShown([&](QWidget*) {
            click(&dialog, c.check);
            EXPECT_FALSE(edit(&dialog, c.edit)->isEnabled()) << c.check;
            click(&dialog, c.check);
            EXPECT_TRUE(edit(&dialog, c.edit)->isEnabled()) << c.check;
            click(&dialog, "cancelButton");
        });
        dialog.exec();
    }
}

TEST_F(SettingsDialogTest, RefusedMinutesKeepTheDialogOpenWithTheFocusOnTheField)
{
    struct Case
    {
        const char* edit;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {"statusMinutesEdit", "31", RANGE_1_30},    {"statusMinutesEdit", "0", RANGE_1_30},
        {"statusMinutesEdit", "x", NOT_AN_INTEGER}, {"noTaskMinutes", "601", RANGE_1_600},
        {"inactiveMinutes", "", NOT_AN_INTEGER},    {"inactiveExitMinutes", "5 мин", NOT_AN_INTEGER},
        {"workingMinutes", "-1", RANGE_1_600},      {"workingMinutes", "99999999999", NOT_AN_INTEGER},
    };
    for (const Case& c : cases) {
        m_prompter.shown.clear();
        expectRefusals(2);
        const bool ok = run([&](QWidget* dialog) {
            edit(dialog, c.edit)->setText(QString::fromUtf8(c.typed));
            click(dialog, "okButton");
            EXPECT_TRUE(dialog->isVisible()) << c.typed;
            EXPECT_EQ(dialog->focusWidget(), edit(dialog, c.edit)) << c.typed;
            click(dialog, "cancelButton");
        });
        EXPECT_FALSE(ok) << c.typed;
        // Once when OK reads the fields before its questions, once more in the final check.
        ASSERT_EQ(m_prompter.shown.size(), 2u) << c.typed;
        for (const auto& shown : m_prompter.shown) {
            EXPECT_EQ(shown.text, c.message) << c.typed;
            EXPECT_EQ(shown.icon, PromptIcon::Error);
            EXPECT_EQ(shown.buttons, PromptButtons::Ok);
        }
    }
}

TEST_F(SettingsDialogTest, RangesAreCheckedOnDisabledFieldsToo)
{
    expectRefusals(2);
    const bool ok = run([](QWidget* dialog) {
        click(dialog, "workingOn");
        edit(dialog, "workingMinutes")->setText("700");
        click(dialog, "okButton");
        EXPECT_TRUE(dialog->isVisible());
        click(dialog, "cancelButton");
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(m_prompter.shown.size(), 2u);
    EXPECT_EQ(m_prompter.shown[0].text, RANGE_1_600);
}

TEST_F(SettingsDialogTest, MinutesWithBlanksAndSignsAreRead)
{
    const bool ok = run([](QWidget* dialog) {
        edit(dialog, "statusMinutesEdit")->setText(" 12\t");
        edit(dialog, "noTaskMinutes")->setText("+600");
        edit(dialog, "workingMinutes")->setText("1");
        click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.statusMinutes, 12);
    EXPECT_EQ(m_data.noTaskMinutes, 600);
    EXPECT_EQ(m_data.workingMinutes, 1);
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(SettingsDialogTest, OutOfRangeStoredStatusIsShownAndRefusedOncePerEnablingUpdate)
{
    m_data.statusMinutes = 45;
    expectRefusals(5);
    const bool ok = run([this](QWidget* dialog) {
        EXPECT_EQ(edit(dialog, "statusMinutesEdit")->text(), QStringLiteral("45"));
        EXPECT_EQ(m_prompter.shown.size(), 4u);
        // The switches still follow their boxes although the reading stopped before them.
        EXPECT_TRUE(edit(dialog, "inactiveExitMinutes")->isEnabled());
        click(dialog, "noTaskOn");
        EXPECT_FALSE(edit(dialog, "noTaskMinutes")->isEnabled());
        click(dialog, "cancelButton");
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(m_prompter.shown.size(), 5u);
    for (const auto& shown : m_prompter.shown) {
        EXPECT_EQ(shown.text, RANGE_1_30);
        EXPECT_EQ(shown.icon, PromptIcon::Error);
    }
    EXPECT_EQ(m_data.statusMinutes, 45); // cancelled: the caller's data is as it was
}

TEST_F(SettingsDialogTest, EmptyPathsAndNameAreConfirmedInOrder)
{
    struct Case
    {
        std::vector<PromptAnswer> answers;
        bool accepted;
    };
    const std::vector<std::string> questions = {
        "Вы действительно хотите оставить путь к файлу протокола незаполненным?",
        "Вы действительно хотите оставить путь к файлу проектов незаполненным?",
        "Вы действительно хотите оставить путь к файлу задач незаполненным?",
        "Вы действительно хотите оставить имя пользователя незаполненными?",
    };
    const Case cases[] = {
        {{PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes}, true},
    };
    for (const Case& c : cases) {
        m_prompter = ScriptedPrompter();
        for (PromptAnswer answer : c.answers) {
            m_prompter.answer(answer);
        }
        m_data.statusMinutes = 10;
        const bool ok = run([&](QWidget* dialog) {
            for (const char* name :
                 {"projectsPathField", "tasksPathField", "protoPathField", "userNameField"}) {
                edit(dialog, name)->clear();
            }
            edit(dialog, "statusMinutesEdit")->setText("20");
            click(dialog, "okButton");
            if (!c.accepted) {
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(edit(dialog, "statusMinutesEdit")->text(), QStringLiteral("20"));
                EXPECT_TRUE(edit(dialog, "protoPathField")->text().isEmpty());
                click(dialog, "cancelButton");
            }
        });
        EXPECT_EQ(ok, c.accepted);
        const std::vector<std::string> asked(questions.begin(),
                                             questions.begin() + static_cast<long>(c.answers.size()));
        EXPECT_EQ(texts(), asked);
        for (const auto& shown : m_prompter.shown) {
            EXPECT_EQ(shown.icon, PromptIcon::Question);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNo);
        }
        EXPECT_EQ(m_prompter.unscripted, 0);
        if (c.accepted) {
            EXPECT_TRUE(m_data.protoPath.empty() && m_data.projectsPath.empty() && m_data.tasksPath.empty() &&
                        m_data.userName.empty());
            EXPECT_EQ(m_data.statusMinutes, 20);
        } else {
            EXPECT_EQ(m_data.protoPath, "/home/u/proto.zlg");
        }
    }
}

TEST_F(SettingsDialogTest, EscapeAndTheCloseBoxCancelWithoutAQuestion)
{
    for (bool closeBox : {false, true}) {
        const bool ok = run([closeBox](QWidget* dialog) {
            edit(dialog, "protoPathField")->clear();
            if (closeBox) {
                dialog->close();
            } else {
                QTest::keyClick(edit(dialog, "userNameField"), Qt::Key_Escape);
            }
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(m_data.protoPath, "/home/u/proto.zlg");
        EXPECT_TRUE(m_prompter.shown.empty());
    }
}

TEST_F(SettingsDialogTest, EnterConfirms)
{
    const bool ok = run([](QWidget* dialog) {
        edit(dialog, "userNameField")->setText("Пётр");
        click(dialog, "firstLaunchProtoCheck");
        QTest::keyClick(edit(dialog, "userNameField"), Qt::Key_Return);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.userName, "Пётр");
    EXPECT_TRUE(m_data.firstLaunchProto);
}

TEST_F(SettingsDialogTest, BrowseButtonsOfferTheirFiltersAndFillTheirPath)
{
    struct Case
    {
        const char* button;
        const char* edit;
        std::string SettingsDialogData::*path;
        const char* filter;
        const char* extension;
    };
    const Case cases[] = {
        {"projectsBrowseButton", "projectsPathField", &SettingsDialogData::projectsPath,
         "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt"},
        {"tasksBrowseButton", "tasksPathField", &SettingsDialogData::tasksPath,
         "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt"},
        {"protoBrowseButton", "protoPathField", &SettingsDialogData::protoPath,
         "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||", "zlg"},
    };
    for (const Case& c : cases) {
        const SettingsDialogData before = m_data;
        m_files = FakeFileDialogs();
        m_files.answers = {std::nullopt, std::string("/data/новый файл")};
        const bool ok = run([&](QWidget* dialog) {
            click(dialog, c.button); // cancelled
            EXPECT_EQ(edit(dialog, c.edit)->text().toStdString(), before.*c.path);
            click(dialog, c.button);
            EXPECT_EQ(edit(dialog, c.edit)->text(), QStringLiteral("/data/новый файл"));
            click(dialog, "okButton");
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(m_data.*c.path, "/data/новый файл");
        for (auto other : {&SettingsDialogData::projectsPath, &SettingsDialogData::tasksPath,
                           &SettingsDialogData::protoPath}) {
            if (other != c.path) {
                EXPECT_EQ(m_data.*other, before.*other);
            }
        }
        ASSERT_EQ(m_files.opened.size(), 2u);
        for (const auto& request : m_files.opened) {
            EXPECT_EQ(request.filter, c.filter);
            EXPECT_EQ(request.defaultExtension, c.extension);
            EXPECT_TRUE(request.initialPath.empty());
            EXPECT_FALSE(request.mustExist);
        }
        m_data = before;
    }
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(SettingsDialogTest, BrowsingKeepsWhatWasTypedElsewhere)
{
    m_files.answers = {std::string("/data/p.zlg")};
    expectRefusals(1);
    const bool ok = run([](QWidget* dialog) {
        edit(dialog, "statusMinutesEdit")->setText("abc");
        click(dialog, "workingOn");
        click(dialog, "protoBrowseButton");
        EXPECT_EQ(edit(dialog, "statusMinutesEdit")->text(), QStringLiteral("abc"));
        EXPECT_FALSE(check(dialog, "workingOn")->isChecked());
        edit(dialog, "statusMinutesEdit")->setText("7");
        click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.protoPath, "/data/p.zlg");
    EXPECT_EQ(m_data.statusMinutes, 7);
    EXPECT_FALSE(m_data.workingOn);
    // Only the refusal of "abc" when the working switch was cleared; the browse reads nothing.
    EXPECT_EQ(texts(), std::vector<std::string>{NOT_AN_INTEGER});
}

TEST_F(SettingsDialogTest, UntouchedTextsKeepTheirBytesAndTypedOnesAreUtf8)
{
    m_data.userName = "\xC8\xE2\xE0\xED";          // "Иван", Windows-1251
    m_data.projectsPath = "/old/\xCF\xF0\xEE.txt"; // "/old/Про.txt"
    const bool ok = run([](QWidget* dialog) {
        EXPECT_EQ(edit(dialog, "userNameField")->text(), QStringLiteral("Иван"));
        EXPECT_EQ(edit(dialog, "projectsPathField")->text(), QStringLiteral("/old/Про.txt"));
        edit(dialog, "tasksPathField")->setText(QStringLiteral("/new/Задачи.txt"));
        click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.userName, "\xC8\xE2\xE0\xED");
    EXPECT_EQ(m_data.projectsPath, "/old/\xCF\xF0\xEE.txt");
    EXPECT_EQ(m_data.tasksPath, "/new/Задачи.txt");
}

// The left-hand labels and the "мин" labels stand on the line of their fields' text.
TEST_F(SettingsDialogTest, LabelsStandOnTheLinesOfTheirFields)
{
    SettingsDialog dialog(m_prompter, m_files);
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        edit->setText(QStringLiteral("Ф"));
    }
    EXPECT_EQ(expectLabelsOnTheLinesOfTheirFields(dialog), 10);
}

} // namespace
