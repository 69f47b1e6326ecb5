/*
 * Tests the protocol editor dialog through its widgets, found by object name, against five fixed
 * records and a fake clock. The fixture holds the input data and opens the dialog on first use, so
 * a test adjusts the data before it touches a control. Tests then select rows, fill fields and
 * click buttons, and compare the result with the record lines, the selected rows, the field
 * contents and the prompts that the scripted prompter recorded. Tests that need a modal run
 * register a callback beforehand, because the call that shows the dialog returns after it has
 * closed.
 */
#include "editor/qt/ProtocolEditorDialog.h"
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
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <algorithm>

namespace zelta {

namespace {

// "Код" in Windows-1251, as an older installation wrote it.
const std::string oldTask = "\xCA\xEE\xE4";

// Shares the clock, data, prompter and dialog among the tests. GoogleTest builds a new fixture for
// each test, so changes to the data or the prompter do not carry over from one to the next.
class ProtocolEditorDialogTest : public testing::Test
{
protected:
    ProtocolEditorDialogTest()
    {
        // The dialog takes the current time from this clock: 5 March 2024, 14:07. The picker's
        // first date and the refusal of later start times depend on it.
        setAppClock(&m_clock);
        // Differs from the user1 of the loaded records, so a written line shows whether the dialog
        // created or replaced that record.
        m_data.user = "user2";
        m_data.projects = {"Alpha", "Beta"};
        m_data.tasks = {"Code", "Design"};
        // The tests address these by row number, 0 to 4, so the order matters. Rows 1 and 2 share
        // 10:00, which shows where a record with an equal time goes, and row 3 is the end of work,
        // which has no project or task.
        m_data.records = {
            {localTime(2024, 3, 4, 9, 0), "user1", "Alpha", "Design", RecordKind::Change},
            {localTime(2024, 3, 4, 10, 0), "user1", "Beta", "Code", RecordKind::Change},
            {localTime(2024, 3, 4, 10, 0), "user1", "Gamma", "Code",
             RecordKind::Change}, // no longer in the dictionary
            {localTime(2024, 3, 4, 12, 0), "user1", "", "", RecordKind::Exit},
            {localTime(2024, 3, 5, 9, 0), "user1", "Alpha", oldTask, RecordKind::Change},
        };
    }
    // The body of a destructor runs before the members are destroyed, so the application clock is
    // reset while m_clock still exists and no pointer to a dead object stays behind.
    ~ProtocolEditorDialogTest() override { setAppClock(nullptr); }

    // The dialog over data, opened once a test has set data up.
    ProtocolEditorDialog& dialog()
    {
        // The helpers below get their widgets through this call, so the first of them fixes the
        // data the dialog opens with. After m_dialog.reset() the next call opens a new dialog, and
        // widget pointers taken from the old one are no longer valid.
        if (!m_dialog) {
            m_dialog = std::make_unique<ProtocolEditorDialog>(m_data, m_prompter);
        }
        return *m_dialog;
    }
    // The qualified name is needed: inside the class, plain control would find this member and not
    // the free function.
    template <class T> T* control(const char* name) { return zelta::control<T>(&dialog(), name); }
    QTreeWidget* rowList() { return control<QTreeWidget>("list"); }
    void click(const char* button) { control<QPushButton>(button)->click(); }

    // Replaces the selection, adding the rows one at a time in the given order. The order counts,
    // because a lone selected row fills the fields and further rows leave them alone: {4, 0, 2}
    // ends with the fields of row 4. An empty list clears the selection.
    void select(std::initializer_list<int> rows)
    {
        rowList()->clearSelection();
        for (int row : rows) {
            rowList()->topLevelItem(row)->setSelected(true);
        }
    }
    // Sets just the date and time and leaves the combo boxes and the end of work mark as they are.
    // Call it after selecting, since selecting a single row overwrites these fields.
    void enter(QDate date, const QString& hour, const QString& minute)
    {
        control<QDateEdit>("datePicker")->setDate(date);
        control<QLineEdit>("hourEdit")->setText(hour);
        control<QLineEdit>("minuteEdit")->setText(minute);
    }
    // Walks the rows from top to bottom, so the result is in ascending order whatever the order of
    // selection. Expected lists must be sorted too.
    std::vector<int> selectedRows()
    {
        std::vector<int> rows;
        for (int i = 0; i < rowList()->topLevelItemCount(); ++i) {
            if (rowList()->topLevelItem(i)->isSelected()) {
                rows.push_back(i);
            }
        }
        return rows;
    }
    // The records and the rows agree, and these are the records' lines.
    std::vector<std::string> writtenLines()
    {
        std::vector<std::string> lines;
        const auto& records = dialog().records();
        // Comparing the count and each row's time here means that every test reading the lines
        // also notices a list that has drifted from the records.
        EXPECT_EQ(static_cast<int>(records.size()), rowList()->topLevelItemCount());
        for (size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ(rowList()->topLevelItem(static_cast<int>(i))->text(0).toStdString(),
                      displayStamp(records[i].time));
            // Without a line end the expected strings can be written plainly. The text keeps the
            // record's own bytes, so an old Windows-1251 name is compared undecoded.
            lines.push_back(records[i].toLine(LineEnd::None));
        }
        return lines;
    }
    // Project and task are combo box indexes: -1 means nothing is chosen, 0 is the empty entry,
    // and the dictionary names start at 1. Beta with Code is therefore 2, 1.
    void expectFields(const char* hour, const char* minute, int project, int task, bool endOfWork)
    {
        EXPECT_EQ(control<QLineEdit>("hourEdit")->text(), QString(hour));
        EXPECT_EQ(control<QLineEdit>("minuteEdit")->text(), QString(minute));
        EXPECT_EQ(control<QComboBox>("projectCombo")->currentIndex(), project);
        EXPECT_EQ(control<QComboBox>("taskCombo")->currentIndex(), task);
        EXPECT_EQ(control<QCheckBox>("endOfWorkCheck")->isChecked(), endOfWork);
    }

    FakeClock m_clock{localTime(2024, 3, 5, 14, 7)};
    ProtocolEditorData m_data;
    ScriptedPrompter m_prompter;
    // Declared last and so destroyed first, while the prompter and the data it was built from
    // still exist.
    std::unique_ptr<ProtocolEditorDialog> m_dialog;
};

TEST_F(ProtocolEditorDialogTest, OpensWithFiveEqualColumnsTheRowsAndEmptyFields)
{
    QTreeWidget* list = rowList();
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("Редактирование протокола"));
    ASSERT_EQ(list->columnCount(), 5);
    const QStringList headers = {"Дата начала", "Проект", "Задача", "Тип", "Пользователь"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), headers[column]);
    }
    // The column widths are compared once the dialog has been shown and its list has a real
    // viewport width.
    dialog().show();
    for (int column = 0; column < 5; ++column) {
        // The tolerance of one pixel covers a viewport width that does not divide by five.
        EXPECT_NEAR(list->columnWidth(column), list->viewport()->width() / 5, 1) << column;
    }
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);

    ASSERT_EQ(list->topLevelItemCount(), 5);
    const QStringList row3 = {"04/03/2024 12:00", "", "", "Работа завершена", "user1"};
    const QStringList row4 = {"05/03/2024 09:00", "Alpha", "Код", "", "user1"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(list->topLevelItem(3)->text(column), row3[column]);
        EXPECT_EQ(list->topLevelItem(4)->text(column), row4[column]);
    }
    EXPECT_TRUE(selectedRows().empty());
    EXPECT_FALSE(control<QPushButton>("changeButton")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("deleteButton")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("addButton")->isEnabled());
    EXPECT_EQ(control<QDateEdit>("datePicker")->date(), QDate(2024, 3, 5));
    // A newly opened dialog has no choice at all in the combo boxes, index -1, which differs from
    // the empty entry at index 0 that an end of work record shows.
    expectFields("", "", -1, -1, false);
    auto* projects = control<QComboBox>("projectCombo");
    // The empty entry plus Alpha and Beta. Gamma occurs in a record but not in the dictionary, so
    // it is not listed while its record is not selected.
    ASSERT_EQ(projects->count(), 3);
    EXPECT_EQ(projects->itemText(0), QString());
    EXPECT_EQ(projects->itemText(2), QStringLiteral("Beta"));
    EXPECT_EQ(control<QComboBox>("taskCombo")->count(), 3);
}

TEST_F(ProtocolEditorDialogTest, CalendarDropsDownAlignedToThePickersRightEdge)
{
    dialog().move(300, 50); // room on the left for the calendar, which is wider than the picker
    dialog().show();
    auto* picker = control<QDateEdit>("datePicker");
    // Four pixels in from the right edge hits the drop-down arrow; a click in the text part would
    // not open the calendar.
    QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
    QWidget* calendar = picker->calendarWidget()->window();
    ASSERT_TRUE(calendar->isVisible());
    // The picker's rectangle is in its own coordinates and the calendar is a separate window, so
    // it is moved to screen coordinates before the two are compared.
    const QRect place = picker->rect().translated(picker->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(calendar->geometry().right(), place.right());
    EXPECT_GT(calendar->width(), place.width());
    EXPECT_GE(calendar->geometry().top(), place.bottom());
    calendar->close();
}

// "Проект:", "Задача:", "ч." and "м." stand on the line of their fields' text.
TEST_F(ProtocolEditorDialogTest, LabelsStandOnTheLinesOfTheirFields)
{
    dialog().show();
    EXPECT_EQ(expectLabelsBesideTheirFields(dialog()), 4);
}

// A vertical scroll bar narrows the columns; no horizontal one appears to cover the newest row.
TEST_F(ProtocolEditorDialogTest, ManyRowsScrollDownOnlyAndTheNewestRowShowsWhole)
{
    // Sixty more rows, to overflow the list. They must be added before the first dialog() call,
    // and their date, 6 March, puts them after the other five, so the last row is the newest.
    for (int minute = 0; minute < 60; ++minute) {
        m_data.records.push_back(
            {localTime(2024, 3, 6, 9, minute), "user1", "Alpha", "Code", RecordKind::Change});
    }
    // Registered before exec(), which blocks until the dialog closes. The click on cancelButton at
    // the end of the callback is what lets exec() return.
    whenModalShown([this](QWidget*) {
        QTreeWidget* list = rowList();
        EXPECT_TRUE(list->verticalScrollBar()->isVisible());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        const QRect newest = list->visualItemRect(list->topLevelItem(list->topLevelItemCount() - 1));
        EXPECT_TRUE(list->viewport()->rect().contains(newest)) << newest.y() << " " << newest.bottom();
        click("cancelButton");
    });
    dialog().exec();
}

TEST_F(ProtocolEditorDialogTest, TheSelectedRecordFillsTheFields)
{
    select({1});
    EXPECT_EQ(control<QDateEdit>("datePicker")->date(), QDate(2024, 3, 4));
    // The fields show plain numbers, so 10:00 gives "10" and "0", while the list pads the same
    // time to two digits.
    expectFields("10", "0", 2, 1, false);
    EXPECT_TRUE(control<QPushButton>("changeButton")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("deleteButton")->isEnabled());

    select({3}); // end of work: the empty entries
    expectFields("12", "0", 0, 0, true);

    // Several rows: only deleting is offered, and the fields keep what they show.
    rowList()->topLevelItem(0)->setSelected(true);
    EXPECT_FALSE(control<QPushButton>("changeButton")->isEnabled());
    EXPECT_TRUE(control<QPushButton>("deleteButton")->isEnabled());
    expectFields("12", "0", 0, 0, true);

    // Moving with the keyboard shows the row moved to, the one "Изменить" would replace.
    rowList()->setCurrentItem(rowList()->topLevelItem(0));
    expectFields("9", "0", 1, 2, false);
    QTest::keyClick(rowList(), Qt::Key_Down);
    EXPECT_EQ(selectedRows(), std::vector<int>{1});
    expectFields("10", "0", 2, 1, false);
}

TEST_F(ProtocolEditorDialogTest, AddedRecordsGoIntoTimeOrder)
{
    // Empty fields: midnight of the picked day, no project or task.
    enter(QDate(2024, 3, 4), "", "");
    // No row was selected before, so the new one is now the single selected row, and its values
    // are in the fields when the next entry is typed.
    click("addButton");
    // At an existing time: after every record of that time, selected in addition.
    enter(QDate(2024, 3, 4), " 10 ", "0");
    // Alpha and Design. The spaces around the hour typed above must not matter: the line is
    // expected to carry 1000 as its time.
    control<QComboBox>("projectCombo")->setCurrentIndex(1);
    control<QComboBox>("taskCombo")->setCurrentIndex(2);
    click("addButton");
    // At the first record's time: before it.
    enter(QDate(2024, 3, 4), "0", "0");
    // The combo boxes were last set to Alpha and Design, yet the line expected for this record has
    // both names empty, as an end of work carries none.
    control<QCheckBox>("endOfWorkCheck")->setChecked(true);
    click("addButton");

    EXPECT_EQ(writtenLines(), (std::vector<std::string>{
                                  "2;202403040000;user2;;;",
                                  "1;202403040000;user2;;;",
                                  "1;202403040900;user1;Alpha;Design;",
                                  "1;202403041000;user1;Beta;Code;",
                                  "1;202403041000;user1;Gamma;Code;",
                                  "1;202403041000;user2;Alpha;Design;",
                                  "2;202403041200;user1;;;",
                                  "1;202403050900;user1;Alpha;" + oldTask + ";",
                              }));
    EXPECT_EQ(rowList()->topLevelItem(0)->text(3), QStringLiteral("Работа завершена"));
    // The first record was added at row 0, the second at row 4, and the third at row 0 again,
    // which pushes the others to 1 and 5. All three stay selected.
    EXPECT_EQ(selectedRows(), (std::vector<int>{0, 1, 5}));
    EXPECT_TRUE(dialog().modified());
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(ProtocolEditorDialogTest, RefusedEntryAddsNothing)
{
    const std::vector<std::string> before = writtenLines();
    // One answer for each of the two refusals below, queued before the clicks that raise the
    // prompts.
    m_prompter.answer(PromptAnswer::Ok);
    m_prompter.answer(PromptAnswer::Ok);
    enter(QDate(2024, 3, 4), "24", "0");
    click("addButton");
    // One minute after the fake clock's 14:07, the smallest step that counts as later than now.
    enter(QDate(2024, 3, 5), "14", "8");
    click("addButton");
    EXPECT_EQ(writtenLines(), before);
    EXPECT_FALSE(dialog().modified());
    ASSERT_EQ(m_prompter.shown.size(), 2u);
    EXPECT_EQ(m_prompter.shown[0].text, "Час не может быть меньше 0 и больше 23");
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Error);
    EXPECT_EQ(m_prompter.shown[1].text, "Время начала больше текущего");
}

TEST_F(ProtocolEditorDialogTest, ChangeMovesTheRecordAndTakesTheFields)
{
    select({0});
    control<QLineEdit>("hourEdit")->setText("11");
    click("changeButton");
    // Moving from 09:00 to 11:00 passes both 10:00 records and stops before the 12:00 one, so row
    // 0 becomes row 2. The user turns into user2, the one making the change.
    EXPECT_EQ(writtenLines()[2], "1;202403041100;user2;Alpha;Design;");
    EXPECT_EQ(writtenLines()[0], "1;202403041000;user1;Beta;Code;");
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_TRUE(dialog().modified());
}

TEST_F(ProtocolEditorDialogTest, RefusedChangeRestoresTheOldRecord)
{
    const std::vector<std::string> before = writtenLines();
    select({2});
    control<QLineEdit>("minuteEdit")->setText("60");
    // A valid edit next to the invalid minute. The refusal must undo it as well, so the task is
    // expected back at index 1, Code.
    control<QComboBox>("taskCombo")->setCurrentIndex(2);
    m_prompter.answer(PromptAnswer::Ok);
    click("changeButton");
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Минута не может быть меньше 0 и больше 60");
    EXPECT_EQ(writtenLines(), before);
    // Row 1 has the same time, so putting the record back by time alone could swap the two. It has
    // to return to its old row.
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_EQ(control<QLineEdit>("minuteEdit")->text(), QStringLiteral("0"));
    EXPECT_EQ(control<QComboBox>("taskCombo")->currentIndex(), 1);
    EXPECT_FALSE(dialog().modified());
}

// Changing only the time of a record keeps its names, also those the dictionaries no longer hold
// (or hold in another case or spelling): such a name gets an entry of its own while it is shown.
TEST_F(ProtocolEditorDialogTest, ChangingTheTimeKeepsNamesTheDictionaryDoesNotHold)
{
    // Alpha2 stands before Alpha and begins with it, so a lookup that accepted a matching start
    // would pick the wrong project for rows 0 and 4.
    m_data.projects = {"Alpha2", "Alpha", "Beta"};
    struct Case
    {
        int row;
        const char* shownProject;
        const char* shownTask;
        std::string changed;
    };
    const Case cases[] = {
        {0, "Alpha", "Design", "1;202403040905;user2;Alpha;Design;"},
        {2, "Gamma", "Code", "1;202403041005;user2;Gamma;Code;"},
        {4, "Alpha", "Код", "1;202403050905;user2;Alpha;" + oldTask + ";"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Each case starts from the five original records, and the combo box pointers are fetched
        // after this because the old widgets are gone.
        m_dialog.reset();
        auto* projects = control<QComboBox>("projectCombo");
        auto* tasks = control<QComboBox>("taskCombo");
        select({c.row});
        EXPECT_EQ(projects->currentText(), QString::fromUtf8(c.shownProject));
        EXPECT_EQ(tasks->currentText(), QString::fromUtf8(c.shownTask));
        control<QLineEdit>("minuteEdit")->setText("5");
        click("changeButton");
        ASSERT_EQ(selectedRows().size(), 1u);
        // For row 4 the combo box shows the readable name, but the written line must hold the
        // original bytes, so the name may not be converted on the way through.
        EXPECT_EQ(writtenLines()[static_cast<size_t>(selectedRows().front())], c.changed);
        // Another record takes the extra entries away again.
        select({1});
        // Back to the empty entry plus three projects, and below to the empty entry plus two
        // tasks.
        EXPECT_EQ(projects->count(), 4);
        EXPECT_EQ(tasks->count(), 3);
        EXPECT_EQ(projects->currentText(), QStringLiteral("Beta"));
    }
}

// Adding above selected rows moves them down; the fields must not pick up the record that moved
// into a selected row's old place. With one row selected after the insert (none before) they show
// the new record, otherwise they keep what was typed, so a second "Добавить" with only the minute
// changed gives the same record half an hour later.
TEST_F(ProtocolEditorDialogTest, AddingAboveSelectedRowsKeepsTheTypedFields)
{
    struct Case
    {
        const char* name;
        // Row numbers before anything is added.
        std::vector<int> selected;
        int day;
        const char* hour;
        bool endOfWork;
        // Row of the first added record. The second is half an hour later and lands directly below
        // it.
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
        m_dialog.reset();
        // Opens the new dialog with nothing selected. The rows follow in a loop because select()
        // takes an initializer list, not a vector.
        select({});
        for (int row : c.selected) {
            rowList()->topLevelItem(row)->setSelected(true);
        }
        // The fields are filled after the selection, since selecting a single row would overwrite
        // them. Projects index 2 is Beta and tasks index 1 is Code.
        control<QCheckBox>("endOfWorkCheck")->setChecked(c.endOfWork);
        control<QComboBox>("projectCombo")->setCurrentIndex(2);
        control<QComboBox>("taskCombo")->setCurrentIndex(1);
        enter(QDate(2024, 3, c.day), c.hour, "0");
        // Date and two-digit hour, without the minute: day 4 and hour "8" give 2024030408, and
        // line("00") completes it to 202403040800.
        const std::string stamp = "202403" + std::string(c.day == 4 ? "04" : "05") +
                                  (std::string(c.hour).size() == 1 ? "0" : "") + c.hour;
        const std::string rest = c.endOfWork ? ";user2;;;" : ";user2;Beta;Code;";
        const char* kind = c.endOfWork ? "2;" : "1;";

        click("addButton");
        expectFields(c.hour, "0", c.projectShown, c.taskShown, c.endOfWork);
        control<QLineEdit>("minuteEdit")->setText("30");
        click("addButton");
        // In the last case the new end of work record already replaced the typed names by the
        // empty entries, so the second click must leave those: a second selected row does not
        // refill the fields.
        expectFields(c.hour, "30", c.projectShown, c.taskShown, c.endOfWork);

        const std::vector<std::string> lines = writtenLines();
        // The five loaded records and the two added ones.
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
            // Rows at or below the insert position move down by two. With row 3 selected and
            // position 3, the new records take rows 3 and 4, the old row becomes 5, and {3, 4, 5}
            // is expected.
            selected.push_back(row >= static_cast<int>(c.position) ? row + 2 : row);
        }
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selectedRows(), selected);
    }
}

TEST_F(ProtocolEditorDialogTest, DeleteRemovesExactlyTheSelectedRows)
{
    // Row 4 is selected first and fills the fields. Its task is not in the dictionary, so it has
    // an extra entry at index 3, after the empty one, Code and Design. The unsorted order also
    // checks that removing one row does not shift the deletion to a wrong one.
    select({4, 0, 2});
    expectFields("9", "0", 1, 3, false);
    click("deleteButton");
    // No row is selected any more: the fields keep what they showed.
    expectFields("9", "0", 1, 3, false);
    EXPECT_EQ(writtenLines(),
              (std::vector<std::string>{"1;202403041000;user1;Beta;Code;", "2;202403041200;user1;;;"}));
    EXPECT_FALSE(control<QPushButton>("deleteButton")->isEnabled());
    EXPECT_FALSE(control<QPushButton>("changeButton")->isEnabled());
    EXPECT_TRUE(dialog().modified());
}

TEST_F(ProtocolEditorDialogTest, LeavingAsksToSaveOnlyAfterChangesAndNeverOnCancelButton)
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
        size_t questions;
    };
    const Case cases[] = {
        {"escape, unchanged", false, Way::Escape, {}, false, 0},
        {"escape, cancel then yes", true, Way::Escape, {PromptAnswer::Cancel, PromptAnswer::Yes}, true, 2},
        {"close box, no", true, Way::CloseBox, {PromptAnswer::No}, false, 1},
        {"cancel button after a change", true, Way::CancelButton, {PromptAnswer::Yes}, false, 0},
        {"OK, unchanged", false, Way::OkButton, {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the prompts and any unused answer of the previous case, so the counts below belong
        // to this case alone.
        m_prompter = ScriptedPrompter();
        // A copy, because run() passes accepted changes back through it, and the next case needs
        // the five records again.
        ProtocolEditorData edited = m_data;
        whenModalShown([&](QWidget* shown) {
            // run() creates its own dialog, so the widgets are looked up in the window that is
            // shown and not through the fixture's helpers, which would open a second one.
            auto* list = zelta::control<QTreeWidget>(shown, "list");
            if (c.change) {
                list->topLevelItem(4)->setSelected(true);
                zelta::control<QPushButton>(shown, "deleteButton")->click();
            }
            // At least one attempt, also when no answer is scripted. Cancel then Yes makes two.
            const size_t attempts = c.answers.empty() ? 1 : c.answers.size();
            for (size_t i = 0; i < attempts && shown->isVisible(); ++i) {
                if (i < c.answers.size()) {
                    m_prompter.answer(c.answers[i]);
                }
                switch (c.way) {
                case Way::Escape:
                    QTest::keyClick(shown, Qt::Key_Escape);
                    break;
                case Way::CloseBox:
                    shown->close();
                    break;
                case Way::CancelButton:
                    zelta::control<QPushButton>(shown, "cancelButton")->click();
                    break;
                case Way::OkButton:
                    zelta::control<QPushButton>(shown, "okButton")->click();
                    break;
                }
                // A Cancel answer keeps the dialog open.
                EXPECT_EQ(shown->isVisible(), i + 1 < c.answers.size());
            }
        });
        EXPECT_EQ(ProtocolEditorDialog::run(edited, m_prompter), c.accepted);
        ASSERT_EQ(m_prompter.shown.size(), c.questions);
        for (const auto& shown : m_prompter.shown) {
            EXPECT_EQ(shown.text, "Сохранить изменения?");
            EXPECT_EQ(shown.icon, PromptIcon::None);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
        }
        // Deleting row 4 leaves four records, but the caller's data shows that only when the
        // dialog was accepted. Otherwise it keeps all five.
        const size_t expected = c.accepted && c.change ? 4 : 5;
        EXPECT_EQ(edited.records.size(), expected);
    }
}

} // namespace

} // namespace zelta
