/*
 * Tests CProtoDlg, the dialog for editing protocol records, by working its real Qt widgets, which
 * are found by their object names. The fixture holds five records, and Dialog() builds the dialog
 * from them at its first use, so a test can change data beforehand or reset dialog to start again.
 * Helpers select rows, fill in fields and press buttons, and Lines() reads the records back while
 * checking them against the rows of the list. Message boxes go to a scripted prompter, which gives
 * the answers and keeps the texts. The last test runs the dialog modally through Run.
 */
#include "editor/ProtoDlg.h"
#include "protocol/TimeText.h"
#include "tests/support/FakeClock.h"
#include "tests/support/LocalTime.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// "Код" in Windows-1251, as an older installation wrote it.
const std::string oldTask = "\xCA\xEE\xE4";

class ProtoDlgTest : public testing::Test
{
protected:
    ProtoDlgTest()
    {
        // The clock is shared by the whole program; the destructor takes it away again before the
        // member is destroyed.
        SetAppClock(&clock);
        data.user = "user2";
        data.projects = {"Alpha", "Beta"};
        data.tasks = {"Code", "Design"};
        // In order of time. Two records share 10:00, which the tests of inserting need, and the
        // last one has a task that the dictionary does not hold.
        data.records = {
            {LocalTime(2024, 3, 4, 9, 0), "user1", "Alpha", "Design", Change},
            {LocalTime(2024, 3, 4, 10, 0), "user1", "Beta", "Code", Change},
            {LocalTime(2024, 3, 4, 10, 0), "user1", "Gamma", "Code", Change}, // no longer in the dictionary
            {LocalTime(2024, 3, 4, 12, 0), "user1", "", "", Exit},
            {LocalTime(2024, 3, 5, 9, 0), "user1", "Alpha", oldTask, Change},
        };
    }
    ~ProtoDlgTest() override { SetAppClock(nullptr); }

    // The dialog over data, opened once a test has set data up.
    CProtoDlg& Dialog()
    {
        if (!dialog) {
            dialog = std::make_unique<CProtoDlg>(data, prompter);
        }
        return *dialog;
    }
    // The leading :: is needed: inside the class, the plain name would find this member and not
    // the function that it calls.
    template <class T> T* Control(const char* name) { return ::Control<T>(&Dialog(), name); }
    QTreeWidget* List() { return Control<QTreeWidget>("list"); }
    void Click(const char* button) { Control<QPushButton>(button)->click(); }

    // The rows are added one after another and the current item is not moved, so the dialog passes
    // through every selection in between. The first row given is therefore the one that fills the
    // fields.
    void Select(std::initializer_list<int> rows)
    {
        List()->clearSelection();
        for (int row : rows) {
            List()->topLevelItem(row)->setSelected(true);
        }
    }
    // Sets date and time only; the project, the task and the end of work stay as they were.
    void Enter(QDate date, const QString& hour, const QString& minute)
    {
        Control<QDateEdit>("datePicker")->setDate(date);
        Control<QLineEdit>("hourEdit")->setText(hour);
        Control<QLineEdit>("minuteEdit")->setText(minute);
    }
    std::vector<int> SelectedRows()
    {
        std::vector<int> rows;
        for (int i = 0; i < List()->topLevelItemCount(); ++i) {
            if (List()->topLevelItem(i)->isSelected()) {
                rows.push_back(i);
            }
        }
        return rows;
    }
    // The records and the rows agree, and these are the records' lines.
    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        const auto& records = Dialog().Records();
        EXPECT_EQ(static_cast<int>(records.size()), List()->topLevelItemCount());
        for (size_t i = 0; i < records.size(); ++i) {
            // Compares the time column alone, which is enough to notice a row that was inserted or
            // removed at another place than its record.
            EXPECT_EQ(List()->topLevelItem(static_cast<int>(i))->text(0).toStdString(),
                      DisplayStamp(records[i].time));
            lines.push_back(records[i].ToLine(false));
        }
        return lines;
    }
    // In both lists entry 0 is the empty one and the dictionary begins at 1, so project 2 is
    // "Beta" and task 1 is "Code". -1 means that nothing is chosen.
    void ExpectFields(const char* hour, const char* minute, int project, int task, bool endOfWork)
    {
        EXPECT_EQ(Control<QLineEdit>("hourEdit")->text(), QString(hour));
        EXPECT_EQ(Control<QLineEdit>("minuteEdit")->text(), QString(minute));
        EXPECT_EQ(Control<QComboBox>("projectCombo")->currentIndex(), project);
        EXPECT_EQ(Control<QComboBox>("taskCombo")->currentIndex(), task);
        EXPECT_EQ(Control<QCheckBox>("endOfWorkCheck")->isChecked(), endOfWork);
    }

    // Also the latest time the dialog accepts: with this clock, 14:08 on 5 March lies in the
    // future.
    CFakeClock clock{LocalTime(2024, 3, 5, 14, 7)};
    CProtoEditData data;
    CScriptedPrompter prompter;
    std::unique_ptr<CProtoDlg> dialog;
};

TEST_F(ProtoDlgTest, OpensWithFiveEqualColumnsTheRowsAndEmptyFields)
{
    QTreeWidget* list = List();
    EXPECT_EQ(Dialog().windowTitle(), QStringLiteral("Редактирование протокола"));
    ASSERT_EQ(list->columnCount(), 5);
    const QStringList headers = {"Дата начала", "Проект", "Задача", "Тип", "Пользователь"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), headers[column]);
        // Each column takes a fifth of the width inside the list's frame, rounded down.
        EXPECT_EQ(list->columnWidth(column), list->contentsRect().width() / 5);
    }
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);

    ASSERT_EQ(list->topLevelItemCount(), 5);
    // The type column has text for an end of work only; for a change it stays empty.
    const QStringList row3 = {"04/03/2024 12:00", "", "", "Работа завершена", "user1"};
    // The task is stored as Windows-1251 bytes and has to be shown decoded.
    const QStringList row4 = {"05/03/2024 09:00", "Alpha", "Код", "", "user1"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(list->topLevelItem(3)->text(column), row3[column]);
        EXPECT_EQ(list->topLevelItem(4)->text(column), row4[column]);
    }
    EXPECT_TRUE(SelectedRows().empty());
    EXPECT_FALSE(Control<QPushButton>("changeButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("deleteButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("addButton")->isEnabled());
    EXPECT_EQ(Control<QDateEdit>("datePicker")->date(), QDate(2024, 3, 5));
    // No row is selected yet, so nothing is chosen in the two lists, not even their empty entry.
    ExpectFields("", "", -1, -1, false);
    auto* projects = Control<QComboBox>("projectCombo");
    // Two projects and the empty entry in front of them.
    ASSERT_EQ(projects->count(), 3);
    EXPECT_EQ(projects->itemText(0), QString());
    EXPECT_EQ(projects->itemText(2), QStringLiteral("Beta"));
    EXPECT_EQ(Control<QComboBox>("taskCombo")->count(), 3);
}

TEST_F(ProtoDlgTest, CalendarDropsDownAlignedToThePickersRightEdge)
{
    Dialog().move(300, 50); // room on the left for the calendar, which is wider than the picker
    Dialog().show();
    auto* picker = Control<QDateEdit>("datePicker");
    // Four pixels from the right edge is where the picker has its drop-down arrow; a click further
    // left would go to the date's text.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    // The calendar sits in a popup of its own, and it is this window whose place is measured.
    QWidget* calendar = picker->calendarWidget()->window();
    ASSERT_TRUE(calendar->isVisible());
    const QRect place = picker->rect().translated(picker->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(calendar->geometry().right(), place.right());
    EXPECT_GT(calendar->width(), place.width());
    // QRect::bottom() is the last row of pixels inside the rectangle, so a calendar may touch the
    // picker but not cover it.
    EXPECT_GE(calendar->geometry().top(), place.bottom());
    calendar->close();
}

// "Проект:", "Задача:", "ч." and "м." stand on the line of their fields' text.
TEST_F(ProtoDlgTest, LabelsStandOnTheLinesOfTheirFields)
{
    // Filling the fields puts text into them, whose line the labels can be compared with.
    Select({0});
    Control<QLineEdit>("minuteEdit")->setText("10");
    EXPECT_EQ(ExpectLabelsOnTheLinesOfTheirFields(Dialog()), 16); // four labels, four fields on their row
}

TEST_F(ProtoDlgTest, TheSelectedRecordFillsTheFields)
{
    Select({1});
    EXPECT_EQ(Control<QDateEdit>("datePicker")->date(), QDate(2024, 3, 4));
    // The hour and the minute are shown without a leading zero, so 10:00 gives "10" and "0".
    ExpectFields("10", "0", 2, 1, false);
    EXPECT_TRUE(Control<QPushButton>("changeButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("deleteButton")->isEnabled());

    Select({3}); // end of work: the empty entries
    ExpectFields("12", "0", 0, 0, true);

    // Several rows: only deleting is offered, and the fields keep what they show.
    List()->topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(Control<QPushButton>("changeButton")->isEnabled());
    EXPECT_TRUE(Control<QPushButton>("deleteButton")->isEnabled());
    ExpectFields("12", "0", 0, 0, true);

    // Moving with the keyboard shows the row moved to, the one "Изменить" would replace.
    List()->setCurrentItem(List()->topLevelItem(0));
    ExpectFields("9", "0", 1, 2, false);
    // The Down key goes on from the current row 0 and, without a modifier, leaves just row 1
    // selected.
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(SelectedRows(), std::vector<int>{1});
    ExpectFields("10", "0", 2, 1, false);
}

TEST_F(ProtoDlgTest, AddedRecordsGoIntoTimeOrder)
{
    // Empty fields: midnight of the picked day, no project or task.
    Enter(QDate(2024, 3, 4), "", "");
    Click("addButton");
    // At an existing time: after every record of that time, selected in addition.
    Enter(QDate(2024, 3, 4), " 10 ", "0");
    // Project 1 and task 2 are "Alpha" and "Design", as entry 0 is empty.
    Control<QComboBox>("projectCombo")->setCurrentIndex(1);
    Control<QComboBox>("taskCombo")->setCurrentIndex(2);
    Click("addButton");
    // At the first record's time: before it.
    Enter(QDate(2024, 3, 4), "0", "0");
    // The project and the task chosen above do not get into the record: an end of work is written
    // without them.
    Control<QCheckBox>("endOfWorkCheck")->setChecked(true);
    Click("addButton");

    // Of the two records at midnight the later one stands first, because an equal time at the top
    // goes before the first record. At 10:00 the new record comes after both old ones. All three
    // carry user2, the user of the dialog.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "2;202403040000;user2;;;",
                           "1;202403040000;user2;;;",
                           "1;202403040900;user1;Alpha;Design;",
                           "1;202403041000;user1;Beta;Code;",
                           "1;202403041000;user1;Gamma;Code;",
                           "1;202403041000;user2;Alpha;Design;",
                           "2;202403041200;user1;;;",
                           "1;202403050900;user1;Alpha;" + oldTask + ";",
                       }));
    EXPECT_EQ(List()->topLevelItem(0)->text(3), QStringLiteral("Работа завершена"));
    // Rows move with their records. The first record went in at 0 and the second at 4; the third,
    // inserted at 0, pushed them to 1 and 5.
    EXPECT_EQ(SelectedRows(), (std::vector<int>{0, 1, 5}));
    EXPECT_TRUE(Dialog().Modified());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(ProtoDlgTest, RefusedEntryAddsNothing)
{
    const std::vector<std::string> before = Lines();
    // One answer for each of the two messages that the refused entries bring up.
    prompter.Answer(PromptAnswer::Ok);
    prompter.Answer(PromptAnswer::Ok);
    // Hours end at 23, so 24 is the first value beyond the range.
    Enter(QDate(2024, 3, 4), "24", "0");
    Click("addButton");
    // One minute after the clock's 14:07, the smallest step into the future.
    Enter(QDate(2024, 3, 5), "14", "8");
    Click("addButton");
    EXPECT_EQ(Lines(), before);
    EXPECT_FALSE(Dialog().Modified());
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, "Час не может быть меньше 0 и больше 23");
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(prompter.shown[1].text, "Время начала больше текущего");
}

TEST_F(ProtoDlgTest, ChangeMovesTheRecordAndTakesTheFields)
{
    Select({0});
    Control<QLineEdit>("hourEdit")->setText("11");
    Click("changeButton");
    // From 09:00 the record moves behind both records of 10:00 and before the one of 12:00, so to
    // row 2. It keeps the project and the task that the selection put into the fields, but the
    // user is now the one of the dialog.
    EXPECT_EQ(Lines()[2], "1;202403041100;user2;Alpha;Design;");
    EXPECT_EQ(Lines()[0], "1;202403041000;user1;Beta;Code;");
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_TRUE(Dialog().Modified());
}

TEST_F(ProtoDlgTest, RefusedChangeRestoresTheOldRecord)
{
    const std::vector<std::string> before = Lines();
    Select({2});
    Control<QLineEdit>("minuteEdit")->setText("60");
    // A second field is changed along with the wrong minute, to see that a refusal takes back all
    // of the input and not just the part that was wrong.
    Control<QComboBox>("taskCombo")->setCurrentIndex(2);
    prompter.Answer(PromptAnswer::Ok);
    Click("changeButton");
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Минута не может быть меньше 0 и больше 60");
    // The record is back in its old row and still selected, the fields show what it holds, and the
    // dialog does not count as modified.
    EXPECT_EQ(Lines(), before);
    EXPECT_EQ(SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(Control<QLineEdit>("minuteEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(Control<QComboBox>("taskCombo")->currentIndex(), 1);
    EXPECT_FALSE(Dialog().Modified());
}

// Changing only the time of a record keeps its names, also those the dictionaries no longer hold
// (or hold in another case or spelling): such a name gets an entry of its own while it is shown.
TEST_F(ProtoDlgTest, ChangingTheTimeKeepsNamesTheDictionaryDoesNotHold)
{
    // "Alpha2" stands before "Alpha", so a search that accepts the beginning of a name would
    // choose the wrong project.
    data.projects = {"Alpha2", "Alpha", "Beta"};
    struct Case
    {
        int row;
        const char* shownProject;
        const char* shownTask;
        std::string changed;
    };
    // The last case shows the task decoded, yet the changed record must hold the original bytes
    // again, not a converted text.
    const Case cases[] = {
        {0, "Alpha", "Design", "1;202403040905;user2;Alpha;Design;"},
        {2, "Gamma", "Code", "1;202403041005;user2;Gamma;Code;"},
        {4, "Alpha", "Код", "1;202403050905;user2;Alpha;" + oldTask + ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new dialog is built from data at the next call, so the change made for one case does
        // not reach the next. The widgets are looked up after it, as the old ones are gone.
        dialog.reset();
        auto* projects = Control<QComboBox>("projectCombo");
        auto* tasks = Control<QComboBox>("taskCombo");
        Select({c.row});
        EXPECT_EQ(projects->currentText(), QString::fromUtf8(c.shownProject));
        EXPECT_EQ(tasks->currentText(), QString::fromUtf8(c.shownTask));
        Control<QLineEdit>("minuteEdit")->setText("5");
        Click("changeButton");
        ASSERT_EQ(SelectedRows().size(), 1u);
        // The changed record stays selected, which is how its row is found after it was put in its
        // place by time.
        EXPECT_EQ(Lines()[static_cast<size_t>(SelectedRows().front())], c.changed);
        // Another record takes the extra entries away again.
        Select({1});
        // The empty entry and three projects; the extra "Gamma" of the second case is gone again.
        EXPECT_EQ(projects->count(), 4);
        EXPECT_EQ(tasks->count(), 3);
        EXPECT_EQ(projects->currentText(), QStringLiteral("Beta"));
    }
}

// Adding above selected rows moves them down; the fields must not pick up the record that moved
// into a selected row's old place. With one row selected after the insert (none before) they show
// the new record, otherwise they keep what was typed, so a second "Добавить" with only the minute
// changed gives the same record half an hour later.
TEST_F(ProtoDlgTest, AddingAboveSelectedRowsKeepsTheTypedFields)
{
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        int day;
        const char* hour;
        bool endOfWork;
        // Row at which the first added record is expected; the second one, half an hour later,
        // follows right behind it.
        size_t position;
        int projectShown;
        int taskShown;
    };
    const Case cases[] = {
        {"end of work selected, change above all", {3}, 4, "8", false, 0, 2, 1},
        {"end of work selected, change right above it", {3}, 4, "11", false, 3, 2, 1},
        {"end of work selected, change below it", {3}, 5, "10", false, 5, 2, 1},
        {"change selected, end of work above it", {1}, 4, "8", true, 0, 2, 1},
        {"two rows selected, change above both", {2, 4}, 4, "8", false, 0, 2, 1},
        {"nothing selected, change", {}, 4, "8", false, 0, 2, 1},
        {"nothing selected, end of work: the new record shows", {}, 4, "8", true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialog.reset();
        // Builds the new dialog with nothing selected, before the rows of the case are added one
        // by one.
        Select({});
        for (int row : c.selected) {
            List()->topLevelItem(row)->setSelected(true);
        }
        // The fields are filled after the rows were selected, because a selection would overwrite
        // them.
        Control<QCheckBox>("endOfWorkCheck")->setChecked(c.endOfWork);
        Control<QComboBox>("projectCombo")->setCurrentIndex(2);
        Control<QComboBox>("taskCombo")->setCurrentIndex(1);
        Enter(QDate(2024, 3, c.day), c.hour, "0");
        // Puts a zero before an hour of one digit: day 4 and hour "8" give 2024030408, and the
        // helper below adds the minute.
        const std::string stamp = "202403" + std::string(c.day == 4 ? "04" : "05") +
                                  (std::string(c.hour).size() == 1 ? "0" : "") + c.hour;
        // "Beta" and "Code" are chosen in the end of work cases too, but such a record has no
        // names.
        const std::string rest = c.endOfWork ? ";user2;;;" : ";user2;Beta;Code;";
        const char* kind = c.endOfWork ? "2;" : "1;";

        Click("addButton");
        // For the last case this is the new record itself, with both lists on their empty entry.
        // In the others it is still the typed input, even where an end of work was added.
        ExpectFields(c.hour, "0", c.projectShown, c.taskShown, c.endOfWork);
        Control<QLineEdit>("minuteEdit")->setText("30");
        Click("addButton");
        ExpectFields(c.hour, "30", c.projectShown, c.taskShown, c.endOfWork);

        const std::vector<std::string> lines = Lines();
        // Five records from the fixture and the two that were added.
        ASSERT_EQ(lines.size(), 7u);
        const auto line = [&](const char* minute) {
            std::string text = kind;
            text += stamp;
            text += minute;
            text += rest;
            return text;
        };
        EXPECT_EQ(lines[c.position], line("00"));
        EXPECT_EQ(lines[c.position + 1], line("30"));
        std::vector<int> selected = {static_cast<int>(c.position), static_cast<int>(c.position) + 1};
        for (int row : c.selected) {
            // A selected row at or below the insertion moves down by two, a row above it stays.
            // With row 3 selected, inserting at 0 gives 0, 1 and 5, inserting at 3 gives 3, 4 and
            // 5, and inserting at 5 gives 3, 5 and 6.
            selected.push_back(row >= static_cast<int>(c.position) ? row + 2 : row);
        }
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(SelectedRows(), selected);
    }
}

TEST_F(ProtoDlgTest, DeleteRemovesExactlyTheSelectedRows)
{
    // Not in rising order, so deleting row by row in the order of selection would hit wrong
    // records once the rows have moved.
    Select({4, 0, 2});
    // Row 4 was selected first and filled the fields; the other two rows did not change them. Task
    // 3 is the extra entry for its name, behind the empty one and the two of the dictionary.
    ExpectFields("9", "0", 1, 3, false);
    Click("deleteButton");
    // No row is selected any more: the fields keep what they showed.
    ExpectFields("9", "0", 1, 3, false);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"1;202403041000;user1;Beta;Code;", "2;202403041200;user1;;;"}));
    EXPECT_FALSE(Control<QPushButton>("deleteButton")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("changeButton")->isEnabled());
    EXPECT_TRUE(Dialog().Modified());
}

TEST_F(ProtoDlgTest, LeavingAsksToSaveOnlyAfterChangesAndNeverOnCancelButton)
{
    enum class Way
    {
        Escape,
        CloseBox,
        CancelButton,
        OkButton
    };
    struct Case
    {
        const char* name;
        bool change;
        Way way;
        std::vector<PromptAnswer> answers; // each answer after one more attempt to leave
        bool accepted;
        // Number of times the dialog is expected to ask whether to save.
        size_t questions;
    };
    // The cancel button drops changes without a question, so the Yes prepared for that case must
    // stay unused. Escape and the close box do ask, but only after a change.
    const Case cases[] = {
        {"escape, unchanged", false, Way::Escape, {}, false, 0},
        {"escape, cancel then yes", true, Way::Escape, {PromptAnswer::Cancel, PromptAnswer::Yes}, true, 2},
        {"close box, no", true, Way::CloseBox, {PromptAnswer::No}, false, 1},
        {"cancel button after a change", true, Way::CancelButton, {PromptAnswer::Yes}, false, 0},
        {"OK, unchanged", false, Way::OkButton, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter = CScriptedPrompter();
        // Each case edits a copy, so all of them begin with five records.
        CProtoEditData edited = data;
        // Set up before Run, which does not return until the dialog is closed; the work on the
        // dialog has to happen from inside.
        WhenModalShown([&](QWidget* shown) {
            auto* list = ::Control<QTreeWidget>(shown, "list");
            if (c.change) {
                list->topLevelItem(4)->setSelected(true);
                ::Control<QPushButton>(shown, "deleteButton")->click();
            }
            // A case without answers still makes one attempt to leave.
            const size_t attempts = c.answers.empty() ? 1 : c.answers.size();
            for (size_t i = 0; i < attempts && shown->isVisible(); ++i) {
                if (i < c.answers.size()) {
                    // Prepared before the attempt, because the question is asked while the key
                    // press, close or click is still being handled.
                    prompter.Answer(c.answers[i]);
                }
                switch (c.way) {
                case Way::Escape:
                    QTest::keyClick(shown, Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    shown->close();
                    break;
                case Way::CancelButton:
                    ::Control<QPushButton>(shown, "cancelButton")->click();
                    break;
                case Way::OkButton:
                    ::Control<QPushButton>(shown, "okButton")->click();
                    break;
                }
                // A Cancel answer keeps the dialog open.
                EXPECT_EQ(shown->isVisible(), i + 1 < c.answers.size());
            }
        });
        EXPECT_EQ(CProtoDlg::Run(edited, prompter), c.accepted);
        ASSERT_EQ(prompter.shown.size(), c.questions);
        for (const auto& shown : prompter.shown) {
            EXPECT_EQ(shown.text, "Сохранить изменения?");
            EXPECT_EQ(shown.icon, PromptIcon::None);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
        }
        // The change deletes one row. The caller's records lose it only if the dialog was
        // accepted; after No or the cancel button there are still five.
        const size_t expected = c.accepted && c.change ? 4 : 5;
        EXPECT_EQ(edited.records.size(), expected);
    }
}

} // namespace
