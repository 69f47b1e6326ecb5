/*
 * Drives the settings dialog through its widgets and checks what it leaves in the caller's data. A
 * test prepares m_data, hands an action to whenModalShown and then enters the modal loop, where
 * the action finds widgets by object name, changes them and has to close the dialog so that the
 * loop returns. Message boxes and file dialogs are replaced by scripted fakes, which take their
 * answers beforehand and keep the requests for checks afterwards. The same m_data is input and
 * result, so loops that accept the dialog have to restore it between rounds.
 */
#include "settings/qt/SettingsDialog.h"
#include "tests/settings/qt/WidgetFakes.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

namespace zelta {

namespace {

// Pairs of a caption and a pattern, separated by bars and closed by two. The browse test compares
// the whole text, so a change to a filter in the dialog has to be repeated here.
const char* const textFilter = "Текстовые файлы (*.txt)|*.txt|Все файлы (*)|*||";
const char* const protocolFilter = "Протоколы Zelta (*.zlg)|*.zlg|Все файлы (*)|*||";

QLineEdit* edit(QWidget* dialog, const char* name)
{
    return control<QLineEdit>(dialog, name);
}

QSpinBox* minutes(QWidget* dialog, const char* name)
{
    return control<QSpinBox>(dialog, name);
}

// Types into a minute box over what it shows, as a user who selected its text would.
void typeMinutes(QWidget* dialog, const char* name, const char* typed)
{
    QSpinBox* box = minutes(dialog, name);
    box->setFocus();
    // With everything selected the first accepted key replaces the number shown. An empty text
    // sends no key at all, so the box keeps its number.
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(typed));
}

QCheckBox* check(QWidget* dialog, const char* name)
{
    return control<QCheckBox>(dialog, name);
}

void click(QWidget* dialog, const char* name)
{
    // Looked up as the common base class, so the same helper serves push buttons and check boxes.
    // Qt ignores click() on a disabled button.
    control<QAbstractButton>(dialog, name)->click();
}

class SettingsDialogTest : public testing::Test
{
protected:
    // Every text is filled, so OK raises no question, and every switch is on, so one click turns
    // it off. The five minute values all differ (10, 3, 30, 5, 60), which lets a value that lands
    // in the wrong field show up.
    SettingsDialogTest()
    {
        m_data.projectsPath = "/home/u/projects.txt";
        m_data.tasksPath = "/home/u/tasks.txt";
        m_data.protocolPath = "/home/u/proto.zlg";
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
        // Has to be set up before the dialog runs, because the next call blocks until the dialog
        // is closed.
        whenModalShown(action);
        return SettingsDialog::run(m_data, m_prompter, m_files);
    }

    // The messages shown so far, in order, so that a test can compare the whole sequence at once.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : m_prompter.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    // Changed in place when the dialog is accepted and left alone when it is cancelled.
    SettingsDialogData m_data;
    ScriptedPrompter m_prompter;
    FakeFileDialogs m_files;
};

TEST_F(SettingsDialogTest, ClearingTheInactivityWarningDisablesItsDependants)
{
    const bool ok = run([](QWidget* dialog) {
        // Checked before the click as well: otherwise a box that was never enabled would pass the
        // checks below.
        EXPECT_TRUE(minutes(dialog, "inactiveExitMinutes")->isEnabled());
        click(dialog, "inactiveOn");
        EXPECT_FALSE(minutes(dialog, "inactiveMinutes")->isEnabled());
        EXPECT_FALSE(check(dialog, "inactiveExitOn")->isEnabled());
        EXPECT_FALSE(minutes(dialog, "inactiveExitMinutes")->isEnabled());
        // The minutes of another switch must not follow this one.
        EXPECT_TRUE(minutes(dialog, "noTaskMinutes")->isEnabled());
        click(dialog, "okButton");
    });

    ASSERT_TRUE(ok);
    EXPECT_FALSE(m_data.inactiveOn);
    EXPECT_TRUE(m_data.inactiveExitOn); // kept from its own box, whatever the warning says
    EXPECT_EQ(m_data.inactiveExitMinutes, 5);
    EXPECT_TRUE(m_prompter.shown.empty());
}

// The exit switch is enabled by the inactivity warning alone, while its minutes need both switches
// on. With the warning off and the exit switch on, the exit box therefore stays checked but is
// disabled, and so are its minutes.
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
        // The data goes in before exec(), and nothing is clicked before the checks, so the enabled
        // states seen there come from loading the data and not from a user's toggle.
        dialog.setData(m_data);
        whenModalShown([&](QWidget*) {
            EXPECT_EQ(minutes(&dialog, "inactiveExitMinutes")->isEnabled(), c.exitMinutesEnabled)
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
    // The inactivity warning is left out because it governs more than its own minutes and has its
    // own test. The exit switch can be clicked here only because the fixture has that warning on.
    for (const Case& c : {Case{"noTaskOn", "noTaskMinutes"}, Case{"inactiveExitOn", "inactiveExitMinutes"},
                          Case{"workingOn", "workingMinutes"}}) {
        SettingsDialog dialog(m_prompter, m_files);
        dialog.setData(m_data);
        whenModalShown([&](QWidget*) {
            click(&dialog, c.check);
            EXPECT_FALSE(minutes(&dialog, c.edit)->isEnabled()) << c.check;
            // The second click brings the switch back on, so both directions are covered.
            click(&dialog, c.check);
            EXPECT_TRUE(minutes(&dialog, c.edit)->isEnabled()) << c.check;
            click(&dialog, "cancelButton");
        });
        dialog.exec();
    }
}

// The boxes take whole minutes in their range and nothing else, so OK never has a number to refuse
// and no message box appears.
TEST_F(SettingsDialogTest, MinuteBoxesTakeOnlyWholeMinutesInTheirRange)
{
    struct Case
    {
        const char* box;
        const char* typed;
        // A pointer to the member that the box fills, so one loop can check different fields.
        int SettingsDialogData::*field;
        int read;
    };
    // Keys are judged one at a time. Typing 601 gives 6, then 60, and the last digit is refused
    // because 601 exceeds 600, so 60 is read. In "-1" only the minus is refused, which leaves 1,
    // and in "5 min" everything after the 5 is. The long row of nines stops at 99, as 999 would be
    // too much.
    const Case cases[] = {
        {"statusMinutesEdit", "31", &SettingsDialogData::statusMinutes, 3}, // the second digit is refused
        {"statusMinutesEdit", "0", &SettingsDialogData::statusMinutes, 10}, // below the range: kept as it was
        {"statusMinutesEdit", "x", &SettingsDialogData::statusMinutes, 10},
        {"statusMinutesEdit", "12", &SettingsDialogData::statusMinutes, 12},
        {"noTaskMinutes", "601", &SettingsDialogData::noTaskMinutes, 60},
        {"noTaskMinutes", "600", &SettingsDialogData::noTaskMinutes, 600},
        {"inactiveMinutes", "", &SettingsDialogData::inactiveMinutes, 30},
        {"inactiveExitMinutes", "5 min", &SettingsDialogData::inactiveExitMinutes, 5},
        {"workingMinutes", "-1", &SettingsDialogData::workingMinutes, 1},
        {"workingMinutes", "99999999999", &SettingsDialogData::workingMinutes, 99},
    };
    const SettingsDialogData before = m_data;
    for (const Case& c : cases) {
        // Each round ends with OK and overwrites the data. The rows that expect the old number,
        // such as 10 after typing "x", need the starting values back.
        m_data = before;
        const bool ok = run([&](QWidget* dialog) {
            typeMinutes(dialog, c.box, c.typed);
            // Return goes to the box being edited, so this one key has to take over the typed
            // number and accept the dialog.
            QTest::keyClick(minutes(dialog, c.box), Qt::Key_Return);
        });
        EXPECT_TRUE(ok) << c.box << " " << c.typed;
        EXPECT_EQ(m_data.*c.field, c.read) << c.box << " " << c.typed;
    }
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(SettingsDialogTest, DisabledMinutesAreKeptAsShown)
{
    const bool ok = run([](QWidget* dialog) {
        click(dialog, "workingOn");
        // setValue() works on a disabled box too, which stands in for a number that differs from
        // the stored 60. Switch and minutes are saved separately: the result is off, with 45 kept.
        minutes(dialog, "workingMinutes")->setValue(45);
        click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_FALSE(m_data.workingOn);
    EXPECT_EQ(m_data.workingMinutes, 45);
    EXPECT_TRUE(m_prompter.shown.empty());
}

// A profile written by hand or by an older version may hold more minutes than a box takes.
TEST_F(SettingsDialogTest, StoredMinutesBeyondTheRangeShowAsTheNearestWithoutAMessage)
{
    // Both lie above the maximum of their box: 45 is shown as 30 and 900 as 600.
    m_data.statusMinutes = 45;
    m_data.noTaskMinutes = 900;
    const bool ok = run([this](QWidget* dialog) {
        EXPECT_EQ(minutes(dialog, "statusMinutesEdit")->value(), 30);
        EXPECT_EQ(minutes(dialog, "noTaskMinutes")->value(), 600);
        EXPECT_TRUE(m_prompter.shown.empty());
        click(dialog, "cancelButton");
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(m_data.statusMinutes, 45); // cancelled: the caller's data is as it was
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(SettingsDialogTest, EmptyPathsAndNameAreConfirmedInOrder)
{
    struct Case
    {
        std::vector<PromptAnswer> answers;
        bool accepted;
    };
    // The order in which the dialog asks, which is not the order in which the action below clears
    // the fields.
    const std::vector<std::string> questions = {
        "Вы действительно хотите оставить путь к файлу протокола незаполненным?",
        "Вы действительно хотите оставить путь к файлу проектов незаполненным?",
        "Вы действительно хотите оставить путь к файлу задач незаполненным?",
        "Вы действительно хотите оставить имя пользователя незаполненными?",
    };
    // Each answer belongs to the question at the same position, and the first No ends the asking.
    // Yes, Yes, No thus means that protocol and projects may stay empty but tasks may not. The
    // accepting row has to stand last, since it empties the texts in m_data that the refusing rows
    // rely on.
    const Case cases[] = {
        {{PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes}, true},
    };
    for (const Case& c : cases) {
        // A new prompter drops the messages recorded in the round before.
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
            minutes(dialog, "statusMinutesEdit")->setValue(20);
            click(dialog, "okButton");
            // After a No the dialog must stay open with everything the user entered, the cleared
            // path and the 20 minutes included. It then has to be cancelled here, or the modal
            // loop would not end.
            if (!c.accepted) {
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(minutes(dialog, "statusMinutesEdit")->value(), 20);
                EXPECT_TRUE(edit(dialog, "protoPathField")->text().isEmpty());
                click(dialog, "cancelButton");
            }
        });
        EXPECT_EQ(ok, c.accepted);
        // As many questions as there are answers: a row with three answers expects the first three
        // texts and no fourth.
        const std::vector<std::string> asked(questions.begin(),
                                             questions.begin() + static_cast<long>(c.answers.size()));
        EXPECT_EQ(texts(), asked);
        for (const auto& shown : m_prompter.shown) {
            EXPECT_EQ(shown.icon, PromptIcon::Question);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNo);
        }
        EXPECT_EQ(m_prompter.unscripted, 0);
        if (c.accepted) {
            EXPECT_TRUE(m_data.protocolPath.empty() && m_data.projectsPath.empty() &&
                        m_data.tasksPath.empty() && m_data.userName.empty());
            EXPECT_EQ(m_data.statusMinutes, 20);
        } else {
            EXPECT_EQ(m_data.protocolPath, "/home/u/proto.zlg");
        }
    }
}

TEST_F(SettingsDialogTest, EscapeAndTheCloseBoxCancelWithoutAQuestion)
{
    for (bool closeBox : {false, true}) {
        const bool ok = run([closeBox](QWidget* dialog) {
            // An empty path would bring up a question on OK, so the empty message list below shows
            // that cancelling skips that check.
            edit(dialog, "protoPathField")->clear();
            if (closeBox) {
                dialog->close();
            } else {
                QTest::keyClick(edit(dialog, "userNameField"), Qt::Key_Escape);
            }
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(m_data.protocolPath, "/home/u/proto.zlg");
        EXPECT_TRUE(m_prompter.shown.empty());
    }
}

TEST_F(SettingsDialogTest, EnterConfirms)
{
    const bool ok = run([](QWidget* dialog) {
        edit(dialog, "userNameField")->setText("Пётр");
        click(dialog, "firstLaunchProtoCheck");
        // Return is pressed in a text field and not on the button, so the dialog has to treat it
        // as OK.
        QTest::keyClick(edit(dialog, "userNameField"), Qt::Key_Return);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.userName, "Пётр");
    EXPECT_TRUE(m_data.firstLaunchProtocol);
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
        {"projectsBrowseButton", "projectsPathField", &SettingsDialogData::projectsPath, textFilter, "txt"},
        {"tasksBrowseButton", "tasksPathField", &SettingsDialogData::tasksPath, textFilter, "txt"},
        {"protoBrowseButton", "protoPathField", &SettingsDialogData::protocolPath, protocolFilter, "zlg"},
    };
    for (const Case& c : cases) {
        const SettingsDialogData before = m_data;
        m_files = FakeFileDialogs();
        // The first click gets no file, as if the user had cancelled, and the second gets a path.
        // That path has no extension and must reach the field and the data exactly so: the default
        // extension is only passed on with the request.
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
        // A browse button must fill its own path and leave the other two alone.
        for (auto other : {&SettingsDialogData::projectsPath, &SettingsDialogData::tasksPath,
                           &SettingsDialogData::protocolPath}) {
            if (other != c.path) {
                EXPECT_EQ(m_data.*other, before.*other);
            }
        }
        ASSERT_EQ(m_files.opened.size(), 2u);
        for (const auto& request : m_files.opened) {
            EXPECT_EQ(request.filter, c.filter);
            EXPECT_EQ(request.defaultExtension, c.extension);
            // The user may name a file that does not exist yet.
            EXPECT_FALSE(request.mustExist);
        }
        // Each dialog opens on the file the field names at that moment, in its folder.
        EXPECT_EQ(m_files.opened[0].initialPath, before.*c.path);
        // The same path again, because the first request was cancelled and left the field
        // unchanged.
        EXPECT_EQ(m_files.opened[1].initialPath, before.*c.path);
        m_data = before;
    }
    EXPECT_TRUE(m_prompter.shown.empty());
}

// Choosing a file in the middle of other edits must change only its own path. If the dialog
// reloaded its fields from the data at that point, the minutes, the switch and the name entered
// before would be lost.
TEST_F(SettingsDialogTest, BrowsingKeepsWhatWasTypedElsewhere)
{
    m_files.answers = {std::string("/data/p.zlg")};
    const bool ok = run([](QWidget* dialog) {
        typeMinutes(dialog, "statusMinutesEdit", "7");
        click(dialog, "workingOn");
        edit(dialog, "userNameField")->setText(QStringLiteral("Пётр"));
        click(dialog, "protoBrowseButton");
        EXPECT_EQ(minutes(dialog, "statusMinutesEdit")->value(), 7);
        EXPECT_FALSE(check(dialog, "workingOn")->isChecked());
        EXPECT_EQ(edit(dialog, "userNameField")->text(), QStringLiteral("Пётр"));
        click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.protocolPath, "/data/p.zlg");
    EXPECT_EQ(m_data.statusMinutes, 7);
    EXPECT_FALSE(m_data.workingOn);
    EXPECT_EQ(m_data.userName, "Пётр");
    EXPECT_TRUE(m_prompter.shown.empty());
}

// A stored text that is not UTF-8 is shown decoded as Windows-1251, but goes back byte for byte
// unless the user edits it. Encoding the field again would turn the single byte C8 of the first
// letter into the two bytes D0 98 and so change a value nobody touched.
TEST_F(SettingsDialogTest, UntouchedTextsKeepTheirBytesAndTypedOnesAreUtf8)
{
    m_data.userName = "\xC8\xE2\xE0\xED";          // "Иван", Windows-1251
    m_data.projectsPath = "/old/\xCF\xF0\xEE.txt"; // "/old/Про.txt"
    const bool ok = run([](QWidget* dialog) {
        EXPECT_EQ(edit(dialog, "userNameField")->text(), QStringLiteral("Иван"));
        EXPECT_EQ(edit(dialog, "projectsPathField")->text(), QStringLiteral("/old/Про.txt"));
        // This field is changed, so its new text is expected in UTF-8.
        edit(dialog, "tasksPathField")->setText(QStringLiteral("/new/Задачи.txt"));
        click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(m_data.userName, "\xC8\xE2\xE0\xED");
    EXPECT_EQ(m_data.projectsPath, "/old/\xCF\xF0\xEE.txt");
    EXPECT_EQ(m_data.tasksPath, "/new/Задачи.txt");
}

// The left-hand labels stand on the line of their fields' text.
TEST_F(SettingsDialogTest, LabelsStandOnTheLinesOfTheirFields)
{
    const bool ok = run([](QWidget* dialog) {
        EXPECT_EQ(expectLabelsBesideTheirFields(*dialog), 5);
        click(dialog, "cancelButton");
    });
    EXPECT_FALSE(ok);
}

} // namespace

} // namespace zelta
