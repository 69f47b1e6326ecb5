/*
 * Drives the report dialog through its real widgets and checks both what it shows and what it
 * leaves in m_data.choice. Apart from the calendar test, a case prepares m_data or the scripted
 * file answers, then gives run() an action that finds widgets by object name and ends by pressing
 * OK or Cancel. The bool from run() tells which button closed the dialog, and the expectations
 * after it read the choice. Text in an old one-byte encoding must be readable on screen yet come
 * back with its original bytes.
 */
#include "reports/qt/ReportDialog.h"
#include "protocol/TimeText.h"
#include "tests/support/LocalTime.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/ui/QtEnvironment.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>

namespace zelta {

namespace {

// "Альфа" from an older installation's list, in Windows-1251.
const std::string oldProject = "\xC0\xEB\xFC\xF4\xE0";

class ReportDialogTest : public testing::Test
{
protected:
    // m_data is input and output at once: the dialog fills its widgets from it, and OK writes the
    // picked values back into choice. Google Test builds a new fixture for each test, so a changed
    // choice does not reach the next one.
    ReportDialogTest()
    {
        m_data.title = "Итоговый отчет";
        m_data.projects = {"Beta", oldProject};
        m_data.tasks = {"Code"};
        // The pickers show dates without a time, so 14:07 can survive only if the dialog carries
        // it along. A lost time of day would come back as a different moment and fail the
        // comparisons.
        m_data.choice.periodFrom = localTime(2024, 2, 27, 14, 7);
        m_data.choice.periodTo = localTime(2024, 3, 5, 14, 7);
        m_data.choice.protocolPath = "/data/proto.zlg";
    }

    // Runs the dialog; action works on it while it is open and closes it.
    bool run(std::function<void(QWidget*)> action)
    {
        // The action has to be registered before the dialog opens, because ReportDialog::run does
        // not return until the dialog is closed. An action that presses neither button would leave
        // the test waiting.
        whenModalShown(std::move(action));
        return ReportDialog::run(m_data, m_fileDialogs, nullptr);
    }

    static QStringList entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i) {
            entries << combo->itemText(i);
        }
        return entries;
    }

    // The dialog only ever browses for a protocol to read.
    void TearDown() override { EXPECT_EQ(m_fileDialogs.saves, 0); }

    ReportDialogData m_data;
    ScriptedFileDialogs m_fileDialogs;
};

TEST_F(ReportDialogTest, OpensWithThePeriodAllEntriesAndThePath)
{
    EXPECT_TRUE(run([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Итоговый отчет"));
        EXPECT_EQ(control<QDateEdit>(dialog, "fromPicker")->date(), QDate(2024, 2, 27));
        EXPECT_EQ(control<QDateEdit>(dialog, "toPicker")->date(), QDate(2024, 3, 5));
        auto* projects = control<QComboBox>(dialog, "projectCombo");
        auto* tasks = control<QComboBox>(dialog, "taskCombo");
        // "<все>" takes row 0, so the entry at index i of m_data.projects stands in row i + 1:
        // "Beta" in row 1 and the Windows-1251 name, decoded for display, in row 2.
        EXPECT_EQ(entries(projects), QStringList({"<все>", "Beta", "Альфа"}));
        EXPECT_EQ(entries(tasks), QStringList({"<все>", "Code"}));
        EXPECT_EQ(projects->currentIndex(), 0);
        EXPECT_EQ(tasks->currentIndex(), 0);
        EXPECT_EQ(control<QLineEdit>(dialog, "pathEdit")->text(), QStringLiteral("/data/proto.zlg"));
        control<QPushButton>(dialog, "okButton")->click();
    }));
    // "<все>" in both lists: every project and every task; the untouched period keeps its moments.
    EXPECT_EQ(m_data.choice.projectFilter, "");
    EXPECT_EQ(m_data.choice.taskFilter, "");
    EXPECT_EQ(m_data.choice.periodFrom, localTime(2024, 2, 27, 14, 7));
    EXPECT_EQ(m_data.choice.periodTo, localTime(2024, 3, 5, 14, 7));
    EXPECT_EQ(m_data.choice.protocolPath, "/data/proto.zlg");
}

TEST_F(ReportDialogTest, PickedEntriesKeepTheirBytesAndChangedDatesTheirTimeOfDay)
{
    EXPECT_TRUE(run([](QWidget* dialog) {
        // Row 2 is projects[1], the Windows-1251 name, and row 1 of the tasks is "Code".
        control<QComboBox>(dialog, "projectCombo")->setCurrentIndex(2);
        control<QComboBox>(dialog, "taskCombo")->setCurrentIndex(1);
        control<QDateEdit>(dialog, "fromPicker")->setDate(QDate(2024, 1, 10));
        control<QPushButton>(dialog, "okButton")->click();
    }));
    // The combo shows "Альфа" as Unicode text, but the filter must equal the five original bytes.
    // Converting the shown text to UTF-8 would give ten bytes, which would not match the name as
    // the list holds it.
    EXPECT_EQ(m_data.choice.projectFilter, oldProject);
    EXPECT_EQ(m_data.choice.taskFilter, "Code");
    // Only the date part moves: 27 February 14:07 becomes 10 January 14:07, and the untouched end
    // of the period stays as it was.
    EXPECT_EQ(m_data.choice.periodFrom, localTime(2024, 1, 10, 14, 7));
    EXPECT_EQ(m_data.choice.periodTo, localTime(2024, 3, 5, 14, 7));
}

TEST_F(ReportDialogTest, CancelGivesNothingBack)
{
    const ReportChoice before = m_data.choice;
    EXPECT_FALSE(run([](QWidget* dialog) {
        // Picks "Beta" first, so that a dialog writing its fields back on Cancel would be caught
        // by the projectFilter check.
        control<QComboBox>(dialog, "projectCombo")->setCurrentIndex(1);
        control<QPushButton>(dialog, "cancelButton")->click();
    }));
    EXPECT_EQ(m_data.choice.projectFilter, before.projectFilter);
    EXPECT_EQ(m_data.choice.protocolPath, before.protocolPath);
    EXPECT_TRUE(m_fileDialogs.opened.empty());
}

TEST_F(ReportDialogTest, BrowseChangesOnlyThePath)
{
    // The answers are used up in order: the first Browse is cancelled and must leave the path
    // alone, the second returns a new file.
    m_fileDialogs.answers = {std::nullopt, std::string("/other/старый.zlg")};
    EXPECT_TRUE(run([](QWidget* dialog) {
        auto* path = control<QLineEdit>(dialog, "pathEdit");
        auto* browse = control<QPushButton>(dialog, "browseButton");
        // The date is changed before browsing to show that neither a cancelled nor a successful
        // Browse refills the other fields from m_data.
        control<QDateEdit>(dialog, "toPicker")->setDate(QDate(2024, 3, 1));
        browse->click();
        EXPECT_EQ(path->text(), QStringLiteral("/data/proto.zlg"));
        browse->click();
        EXPECT_EQ(path->text(), QStringLiteral("/other/старый.zlg"));
        EXPECT_EQ(control<QDateEdit>(dialog, "toPicker")->date(), QDate(2024, 3, 1));
        control<QPushButton>(dialog, "okButton")->click();
    }));
    EXPECT_EQ(m_data.choice.protocolPath, "/other/старый.zlg");
    EXPECT_EQ(m_data.choice.periodTo, localTime(2024, 3, 1, 14, 7));
    ASSERT_EQ(m_fileDialogs.opened.size(), 2u);
    // The first request was made while the field still held the path from m_data, so that is the
    // path the file dialog must start from.
    const FileDialogs::Request& request = m_fileDialogs.opened[0];
    EXPECT_EQ(request.filter, "Протоколы Zelta (*.zlg)|*.zlg|Все файлы (*)|*||");
    EXPECT_EQ(request.defaultExtension, "zlg");
    EXPECT_EQ(request.initialPath, "/data/proto.zlg"); // opens in the protocol's folder
}

TEST_F(ReportDialogTest, PathOfAnOlderInstallationKeepsItsBytes)
{
    // The bytes are "Протокол" in Windows-1251. A hex escape runs on over any hex digits after it;
    // here the dot ends the last one, so ".zlg" can follow in the same literal.
    m_data.choice.protocolPath = "/data/\xCF\xF0\xEE\xF2\xEE\xEA\xEE\xEB.zlg";
    EXPECT_TRUE(run([](QWidget* dialog) {
        EXPECT_EQ(control<QLineEdit>(dialog, "pathEdit")->text(), QStringLiteral("/data/Протокол.zlg"));
        control<QPushButton>(dialog, "okButton")->click();
    }));
    // Pressing OK without touching the field must return the stored bytes, not a UTF-8 version of
    // the shown text, since on a byte-based file system that would name another file.
    EXPECT_EQ(m_data.choice.protocolPath, "/data/\xCF\xF0\xEE\xF2\xEE\xEA\xEE\xEB.zlg");
}

// "с:", "по:", "Проекты:" and "Задачи:" stand on the line of the fields they name.
TEST_F(ReportDialogTest, LabelsStandOnTheLinesOfTheirFields)
{
    EXPECT_FALSE(run([](QWidget* dialog) {
        // The helper's result is compared with 4, one for each label, so a label that is missing
        // or not matched to a field fails here too.
        EXPECT_EQ(expectLabelsBesideTheirFields(*dialog), 4);
        control<QPushButton>(dialog, "cancelButton")->click();
    }));
}

// Both calendars drop down as the protocol editor's does: right edge under the picker's.
TEST_F(ReportDialogTest, CalendarsDropDownAlignedToThePickersRightEdge)
{
    for (const char* name : {"fromPicker", "toPicker"}) {
        // Built directly and opened with show(), which returns at once, so the test can click and
        // measure in a straight line. Each picker gets a new dialog.
        ReportDialog dialog(m_data, m_fileDialogs);
        dialog.move(300, 50); // room on the left for the calendar, which is wider than the picker
        dialog.show();
        auto* picker = control<QDateEdit>(&dialog, name);
        // Four pixels in from the right edge, at half height, is where the drop-down button is; a
        // click in the text part would not open the calendar.
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(picker->width() - 4, picker->height() / 2));
        // The calendar widget sits inside a popup, and window() gives that top-level widget, whose
        // geometry is in screen coordinates.
        QWidget* calendar = picker->calendarWidget()->window();
        ASSERT_TRUE(calendar->isVisible()) << name;
        // The picker's rectangle starts at (0, 0) in its own coordinates, so it is shifted by its
        // screen position to be comparable with the popup.
        const QRect place = picker->rect().translated(picker->mapToGlobal(QPoint(0, 0)));
        EXPECT_EQ(calendar->geometry().right(), place.right()) << name;
        // With the right edges equal, a wider calendar must stick out on the left. This rules out
        // a pass in which the two merely have the same width and left edge.
        EXPECT_GT(calendar->width(), place.width()) << name;
        // QRect::bottom() is the last row inside the rectangle, top + height - 1, so a popup that
        // shares this one row with the picker still passes.
        EXPECT_GE(calendar->geometry().top(), place.bottom()) << name;
        calendar->close();
    }
}

} // namespace

} // namespace zelta
