/*
 * Runs the settings dialog as a real Qt widget and checks how switches enable fields, how minutes
 * are checked, which questions OK asks, how browsing works and how texts keep their bytes. The
 * dialog is modal, so a test registers an action through WhenModalShown first; once the dialog is
 * open, the action types and clicks in it and has to close it, or the call would not return. After
 * OK the entered values are in data, after Cancel it is unchanged. Boxes go to the scripted
 * prompter, which a test loads with one answer per expected box.
 */
#include "settings/qt/ConfDlg.h"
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

QLineEdit* Edit(QWidget* dialog, const char* name)
{
    return Control<QLineEdit>(dialog, name);
}

QCheckBox* Check(QWidget* dialog, const char* name)
{
    return Control<QCheckBox>(dialog, name);
}

// QAbstractButton is the common base of push buttons and check boxes, so this serves "okButton"
// and "workingOn" alike.
void Click(QWidget* dialog, const char* name)
{
    Control<QAbstractButton>(dialog, name)->click();
}

class ConfDlgTest : public testing::Test
{
protected:
    // Fills the data so that a plain OK raises no box: the minutes lie within their ranges, and no
    // path or name is empty.
    ConfDlgTest()
    {
        data.projectsPath = "/home/u/projects.txt";
        data.tasksPath = "/home/u/tasks.txt";
        data.protoPath = "/home/u/proto.zlg";
        data.userName = "Оператор";
        data.statusMinutes = 10;
        data.noTaskOn = data.inactiveOn = data.inactiveExitOn = data.workingOn = true;
        data.noTaskMinutes = 3;
        data.inactiveMinutes = 30;
        data.inactiveExitMinutes = 5;
        data.workingMinutes = 60;
    }

    // Runs the dialog over data; action runs once it is on screen and has to end it.
    bool Run(const std::function<void(QWidget*)>& action)
    {
        // Comes first because CConfDlg::Run does not return until the dialog is closed.
        WhenModalShown(action);
        return CConfDlg::Run(data, prompter, files);
    }

    // Scripts the given number of refusals: boxes with only an OK button.
    void ExpectRefusals(int count)
    {
        for (int i = 0; i < count; ++i) {
            prompter.Answer(PromptAnswer::Ok);
        }
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : prompter.shown) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    // Serves as input and as result, so a loop that accepts the dialog has to restore it if later
    // passes need the first values.
    CConfDlgData data;
    CScriptedPrompter prompter;
    CFakeFileDialogs files;
};

TEST_F(ConfDlgTest, ClearingTheInactivityWarningDisablesItsDependants)
{
    const bool ok = Run([](QWidget* dialog) {
        EXPECT_TRUE(Edit(dialog, "inactiveExitMinutes")->isEnabled());
        // One click clears the warning and takes the exit switch and both minute fields with it,
        // while the unrelated noTaskMinutes stays enabled.
        Click(dialog, "inactiveOn");
        EXPECT_FALSE(Edit(dialog, "inactiveMinutes")->isEnabled());
        EXPECT_FALSE(Check(dialog, "inactiveExitOn")->isEnabled());
        EXPECT_FALSE(Edit(dialog, "inactiveExitMinutes")->isEnabled());
        EXPECT_TRUE(Edit(dialog, "noTaskMinutes")->isEnabled());
        Click(dialog, "okButton");
    });

    ASSERT_TRUE(ok);
    EXPECT_FALSE(data.inactiveOn);
    EXPECT_TRUE(data.inactiveExitOn); // kept from its own box, whatever the warning says
    EXPECT_EQ(data.inactiveExitMinutes, 5);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ConfDlgTest, ExitMinutesStartEnabledOnlyWithBothSwitches)
{
    struct Case
    {
        bool inactiveOn, exitOn, exitMinutesEnabled, exitBoxEnabled;
    };
    // The exit switch depends on the warning alone, and the exit minutes on both. The row false,
    // true shows the difference: the exit box keeps its check mark, yet box and minutes are
    // disabled.
    for (const Case& c : {Case{true, true, true, true}, Case{true, false, false, true},
                          Case{false, true, false, false}, Case{false, false, false, false}}) {
        data.inactiveOn = c.inactiveOn;
        data.inactiveExitOn = c.exitOn;
        CConfDlg dialog(prompter, files);
        // The fields are set before exec(), so the dialog opens with them. Using the object
        // directly also lets the test see the result code of exec().
        dialog.fields = data;
        WhenModalShown([&](QWidget*) {
            EXPECT_EQ(Edit(&dialog, "inactiveExitMinutes")->isEnabled(), c.exitMinutesEnabled)
                << c.inactiveOn << c.exitOn;
            EXPECT_EQ(Check(&dialog, "inactiveExitOn")->isEnabled(), c.exitBoxEnabled)
                << c.inactiveOn << c.exitOn;
            EXPECT_EQ(Check(&dialog, "inactiveExitOn")->isChecked(), c.exitOn);
            Click(&dialog, "cancelButton");
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    }
}

TEST_F(ConfDlgTest, SwitchesEnableTheirOwnMinutes)
{
    struct Case
    {
        const char* check;
        const char* edit;
    };
    // inactiveOn is not in this table because it governs more than its own minutes;
    // ClearingTheInactivityWarningDisablesItsDependants covers it.
    for (const Case& c : {Case{"noTaskOn", "noTaskMinutes"}, Case{"inactiveExitOn", "inactiveExitMinutes"},
                          Case{"workingOn", "workingMinutes"}}) {
        CConfDlg dialog(prompter, files);
        dialog.fields = data;
        WhenModalShown([&](QWidget*) {
            // The fixture starts with the switches on, so the first click turns this one off and
            // the second turns it on again.
            Click(&dialog, c.check);
            EXPECT_FALSE(Edit(&dialog, c.edit)->isEnabled()) << c.check;
            Click(&dialog, c.check);
            EXPECT_TRUE(Edit(&dialog, c.edit)->isEnabled()) << c.check;
            Click(&dialog, "cancelButton");
        });
        dialog.exec();
    }
}

TEST_F(ConfDlgTest, RefusedMinutesKeepTheDialogOpenWithTheFocusOnTheField)
{
    struct Case
    {
        const char* edit;
        const char* typed;
        const char* message;
    };
    // Two kinds of refusal are told apart. -1 is a number outside 1 to 600 and gets the range
    // message. "5 мин" is refused for the text after its digits, and 99999999999, which does not
    // fit in 32 bits, is reported as no integer instead of out of range.
    const Case cases[] = {
        {"statusMinutesEdit", "31", RANGE_1_30},    {"statusMinutesEdit", "0", RANGE_1_30},
        {"statusMinutesEdit", "x", NOT_AN_INTEGER}, {"noTaskMinutes", "601", RANGE_1_600},
        {"inactiveMinutes", "", NOT_AN_INTEGER},    {"inactiveExitMinutes", "5 мин", NOT_AN_INTEGER},
        {"workingMinutes", "-1", RANGE_1_600},      {"workingMinutes", "99999999999", NOT_AN_INTEGER},
    };
    for (const Case& c : cases) {
        // Without this the boxes of earlier rows would be counted in the check for two.
        prompter.shown.clear();
        ExpectRefusals(2);
        const bool ok = Run([&](QWidget* dialog) {
            Edit(dialog, c.edit)->setText(QString::fromUtf8(c.typed));
            Click(dialog, "okButton");
            EXPECT_TRUE(dialog->isVisible()) << c.typed;
            // The focus is put on the refused field, so the user can correct it at once.
            EXPECT_EQ(dialog->focusWidget(), Edit(dialog, c.edit)) << c.typed;
            Click(dialog, "cancelButton");
        });
        EXPECT_FALSE(ok) << c.typed;
        // Once when OK reads the fields before its questions, once more in the final check.
        ASSERT_EQ(prompter.shown.size(), 2u) << c.typed;
        for (const auto& shown : prompter.shown) {
            EXPECT_EQ(shown.text, c.message) << c.typed;
            EXPECT_EQ(shown.icon, PromptIcon::Error);
            EXPECT_EQ(shown.buttons, PromptButtons::Ok);
        }
    }
}

TEST_F(ConfDlgTest, RangesAreCheckedOnDisabledFieldsToo)
{
    ExpectRefusals(2);
    const bool ok = Run([](QWidget* dialog) {
        // Clears the switch and so disables the field. setText works on a disabled edit all the
        // same, and 700 is refused as above 600.
        Click(dialog, "workingOn");
        Edit(dialog, "workingMinutes")->setText("700");
        Click(dialog, "okButton");
        EXPECT_TRUE(dialog->isVisible());
        Click(dialog, "cancelButton");
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, RANGE_1_600);
}

TEST_F(ConfDlgTest, MinutesWithBlanksAndSignsAreRead)
{
    const bool ok = Run([](QWidget* dialog) {
        // Blanks and tabs around the number are skipped and a leading plus is accepted. 600 and 1
        // are the ends of the range and still belong to it.
        Edit(dialog, "statusMinutesEdit")->setText(" 12\t");
        Edit(dialog, "noTaskMinutes")->setText("+600");
        Edit(dialog, "workingMinutes")->setText("1");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(data.statusMinutes, 12);
    EXPECT_EQ(data.noTaskMinutes, 600);
    EXPECT_EQ(data.workingMinutes, 1);
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ConfDlgTest, OutOfRangeStoredStatusIsShownAndRefusedOncePerEnablingUpdate)
{
    data.statusMinutes = 45;
    // Four boxes appear while the dialog opens, and the fifth comes from the click on noTaskOn.
    // The stored 45 is above 30, so each of these readings stops at the status field.
    ExpectRefusals(5);
    const bool ok = Run([this](QWidget* dialog) {
        EXPECT_EQ(Edit(dialog, "statusMinutesEdit")->text(), QStringLiteral("45"));
        EXPECT_EQ(prompter.shown.size(), 4u);
        // The switches still follow their boxes although the reading stopped before them.
        EXPECT_TRUE(Edit(dialog, "inactiveExitMinutes")->isEnabled());
        // Reads the fields again and so brings the fifth refusal, but the switch still disables
        // its minutes. Cancelling adds no box, as the count of five shows.
        Click(dialog, "noTaskOn");
        EXPECT_FALSE(Edit(dialog, "noTaskMinutes")->isEnabled());
        Click(dialog, "cancelButton");
    });
    EXPECT_FALSE(ok);
    ASSERT_EQ(prompter.shown.size(), 5u);
    for (const auto& shown : prompter.shown) {
        EXPECT_EQ(shown.text, RANGE_1_30);
        EXPECT_EQ(shown.icon, PromptIcon::Error);
    }
    EXPECT_EQ(data.statusMinutes, 45); // cancelled: the caller's data is as it was
}

TEST_F(ConfDlgTest, EmptyPathsAndNameAreConfirmedInOrder)
{
    struct Case
    {
        std::vector<PromptAnswer> answers;
        bool accepted;
    };
    // This is the order in which OK asks, with the protocol first. It differs from the order in
    // which the action below clears the fields.
    const std::vector<std::string> questions = {
        "Вы действительно хотите оставить путь к файлу протокола незаполненным?",
        "Вы действительно хотите оставить путь к файлу проектов незаполненным?",
        "Вы действительно хотите оставить путь к файлу задач незаполненным?",
        "Вы действительно хотите оставить имя пользователя незаполненными?",
    };
    // A No ends the questions, so a row has as many answers as questions asked. The accepted row
    // has to stay last: it leaves the paths in data empty, and a refused row after it would not
    // find the original protoPath.
    const Case cases[] = {
        {{PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::No}, false},
        {{PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes}, true},
    };
    for (const Case& c : cases) {
        prompter = CScriptedPrompter();
        for (PromptAnswer answer : c.answers) {
            prompter.Answer(answer);
        }
        data.statusMinutes = 10;
        const bool ok = Run([&](QWidget* dialog) {
            for (const char* name :
                 {"projectsPathField", "tasksPathField", "protoPathField", "userNameField"}) {
                Edit(dialog, name)->clear();
            }
            Edit(dialog, "statusMinutesEdit")->setText("20");
            Click(dialog, "okButton");
            // After a No the dialog stays open with the typed texts intact, and the action has to
            // close it. After four times Yes it has closed by itself.
            if (!c.accepted) {
                EXPECT_TRUE(dialog->isVisible());
                EXPECT_EQ(Edit(dialog, "statusMinutesEdit")->text(), QStringLiteral("20"));
                EXPECT_TRUE(Edit(dialog, "protoPathField")->text().isEmpty());
                Click(dialog, "cancelButton");
            }
        });
        EXPECT_EQ(ok, c.accepted);
        // Takes as many questions as there are answers: the row Yes, Yes, No expects the first
        // three, up to the one about the tasks file.
        const std::vector<std::string> asked(questions.begin(),
                                             questions.begin() + static_cast<long>(c.answers.size()));
        EXPECT_EQ(Texts(), asked);
        for (const auto& shown : prompter.shown) {
            EXPECT_EQ(shown.icon, PromptIcon::Question);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNo);
        }
        EXPECT_EQ(prompter.unscripted, 0);
        if (c.accepted) {
            EXPECT_TRUE(data.protoPath.empty() && data.projectsPath.empty() && data.tasksPath.empty() &&
                        data.userName.empty());
            EXPECT_EQ(data.statusMinutes, 20);
        } else {
            EXPECT_EQ(data.protoPath, "/home/u/proto.zlg");
        }
    }
}

TEST_F(ConfDlgTest, EscapeAndTheCloseBoxCancelWithoutAQuestion)
{
    for (bool closeBox : {false, true}) {
        const bool ok = Run([closeBox](QWidget* dialog) {
            // With an empty protocol path OK would ask a question, so the absence of boxes shows
            // that cancelling skips these checks.
            Edit(dialog, "protoPathField")->clear();
            if (closeBox) {
                dialog->close();
            } else {
                QTest::keyClick(Edit(dialog, "userNameField"), Qt::Key_Escape);
            }
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(data.protoPath, "/home/u/proto.zlg");
        EXPECT_TRUE(prompter.shown.empty());
    }
}

TEST_F(ConfDlgTest, EnterConfirms)
{
    const bool ok = Run([](QWidget* dialog) {
        Edit(dialog, "userNameField")->setText("Пётр");
        Click(dialog, "firstLaunchProtoCheck");
        // The key goes to the edit and not to the OK button, so this also checks that Return in a
        // field confirms the dialog.
        QTest::keyClick(Edit(dialog, "userNameField"), Qt::Key_Return);
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(data.userName, "Пётр");
    EXPECT_TRUE(data.firstLaunchProto);
}

TEST_F(ConfDlgTest, BrowseButtonsOfferTheirFiltersAndFillTheirPath)
{
    struct Case
    {
        const char* button;
        const char* edit;
        // A pointer to member lets one loop check the path this button fills and compare the other
        // two with their old values.
        std::string CConfDlgData::*path;
        const char* filter;
        const char* extension;
    };
    const Case cases[] = {
        {"projectsBrowseButton", "projectsPathField", &CConfDlgData::projectsPath,
         "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt"},
        {"tasksBrowseButton", "tasksPathField", &CConfDlgData::tasksPath,
         "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", "txt"},
        {"protoBrowseButton", "protoPathField", &CConfDlgData::protoPath,
         "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||", "zlg"},
    };
    for (const Case& c : cases) {
        const CConfDlgData before = data;
        files = CFakeFileDialogs();
        // The first request is cancelled and the second gives a name without an extension. That
        // name has to arrive unchanged, so the dialog does not append "txt" or "zlg" itself.
        files.answers = {std::nullopt, std::string("/data/новый файл")};
        const bool ok = Run([&](QWidget* dialog) {
            Click(dialog, c.button); // cancelled
            EXPECT_EQ(Edit(dialog, c.edit)->text().toStdString(), before.*c.path);
            Click(dialog, c.button);
            EXPECT_EQ(Edit(dialog, c.edit)->text(), QStringLiteral("/data/новый файл"));
            Click(dialog, "okButton");
        });
        ASSERT_TRUE(ok);
        EXPECT_EQ(data.*c.path, "/data/новый файл");
        for (auto other : {&CConfDlgData::projectsPath, &CConfDlgData::tasksPath, &CConfDlgData::protoPath}) {
            if (other != c.path) {
                EXPECT_EQ(data.*other, before.*other);
            }
        }
        ASSERT_EQ(files.opened.size(), 2u);
        for (const auto& request : files.opened) {
            EXPECT_EQ(request.filter, c.filter);
            EXPECT_EQ(request.defaultExtension, c.extension);
            // The request starts without a path although the field has one, and a file that does
            // not exist yet may be chosen.
            EXPECT_TRUE(request.initialPath.empty());
            EXPECT_FALSE(request.mustExist);
        }
        // The accepted pass changed one path. Restoring the data lets the next button start from
        // the original three.
        data = before;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ConfDlgTest, BrowsingKeepsWhatWasTypedElsewhere)
{
    files.answers = {std::string("/data/p.zlg")};
    ExpectRefusals(1);
    const bool ok = Run([](QWidget* dialog) {
        Edit(dialog, "statusMinutesEdit")->setText("abc");
        Click(dialog, "workingOn");
        Click(dialog, "protoBrowseButton");
        // Browsing fills the protocol path alone. Refreshing the other fields from the stored data
        // would put 10 back over the typed "abc".
        EXPECT_EQ(Edit(dialog, "statusMinutesEdit")->text(), QStringLiteral("abc"));
        EXPECT_FALSE(Check(dialog, "workingOn")->isChecked());
        // Replaces the text that is not a number, since OK would refuse it and the dialog would
        // stay open.
        Edit(dialog, "statusMinutesEdit")->setText("7");
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(data.protoPath, "/data/p.zlg");
    EXPECT_EQ(data.statusMinutes, 7);
    EXPECT_FALSE(data.workingOn);
    // Only the refusal of "abc" when the working switch was cleared; the browse reads nothing.
    EXPECT_EQ(Texts(), std::vector<std::string>{NOT_AN_INTEGER});
}

TEST_F(ConfDlgTest, UntouchedTextsKeepTheirBytesAndTypedOnesAreUtf8)
{
    // These bytes are not valid UTF-8, so they are shown decoded as Windows-1251. An edit the user
    // leaves alone gives back the original bytes, not the decoded text in UTF-8.
    data.userName = "\xC8\xE2\xE0\xED";          // "Иван", Windows-1251
    data.projectsPath = "/old/\xCF\xF0\xEE.txt"; // "/old/Про.txt"
    const bool ok = Run([](QWidget* dialog) {
        EXPECT_EQ(Edit(dialog, "userNameField")->text(), QStringLiteral("Иван"));
        EXPECT_EQ(Edit(dialog, "projectsPathField")->text(), QStringLiteral("/old/Про.txt"));
        Edit(dialog, "tasksPathField")->setText(QStringLiteral("/new/Задачи.txt"));
        Click(dialog, "okButton");
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(data.userName, "\xC8\xE2\xE0\xED");
    // A file name on Linux is a string of bytes, so storing this path converted to UTF-8 would
    // point to a different file.
    EXPECT_EQ(data.projectsPath, "/old/\xCF\xF0\xEE.txt");
    EXPECT_EQ(data.tasksPath, "/new/Задачи.txt");
}

// The left-hand labels and the "мин" labels stand on the line of their fields' text.
TEST_F(ConfDlgTest, LabelsStandOnTheLinesOfTheirFields)
{
    CConfDlg dialog(prompter, files);
    // The dialog is not run here, so the edits get a letter directly to have a line of text the
    // labels can be compared with.
    for (QLineEdit* edit : dialog.findChildren<QLineEdit*>()) {
        edit->setText(QStringLiteral("Ф"));
    }
    EXPECT_EQ(ExpectLabelsOnTheLinesOfTheirFields(dialog), 10);
}

} // namespace
