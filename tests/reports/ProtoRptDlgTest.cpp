/*
 * Drives the modal report dialog through its real Qt controls and checks what it writes back into
 * the data it was given. Each test passes an action to the fixture's Run, which schedules it
 * before opening the dialog; the action finds controls by object name and has to click OK or
 * Cancel, since Run returns only once the dialog is closed. The fixture's data is both input and
 * result, so the expectations after Run read the same choice the dialog started from. Strings in
 * Windows-1251 bytes check that text is converted for display while the stored bytes survive.
 */
#include "reports/ProtoRptDlg.h"
#include "protocol/TimeText.h"
#include "tests/support/LocalTime.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/ui/QtEnvironment.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <optional>

namespace {

// "Альфа" from an older installation's list, in Windows-1251.
const std::string oldProject = "\xC0\xEB\xFC\xF4\xE0";

class ProtoRptDlgTest : public testing::Test
{
protected:
    // Both bounds carry 14:07 although the pickers show only a date, so a test can tell whether
    // the time of day survives.
    ProtoRptDlgTest()
    {
        data.title = "Итоговый отчет";
        data.projects = {"Beta", oldProject};
        data.tasks = {"Code"};
        data.choice.periodFrom = LocalTime(2024, 2, 27, 14, 7);
        data.choice.periodTo = LocalTime(2024, 3, 5, 14, 7);
        data.choice.protocolPath = "/data/proto.zlg";
    }

    // Runs the dialog; action works on it while it is open and closes it.
    bool Run(std::function<void(QWidget*)> action)
    {
        // Has to come before the blocking call below: scheduled after it, the action would not run
        // until the dialog had already closed.
        WhenModalShown(std::move(action));
        return CProtoRptDlg::Run(data, fileDialogs, nullptr);
    }

    static QStringList Entries(const QComboBox* combo)
    {
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i) {
            entries << combo->itemText(i);
        }
        return entries;
    }

    // The dialog only ever browses for a protocol to read.
    void TearDown() override { EXPECT_EQ(fileDialogs.saves, 0); }

    CReportDlgData data;
    CScriptedFileDialogs fileDialogs;
};

TEST_F(ProtoRptDlgTest, OpensWithThePeriodAllEntriesAndThePath)
{
    EXPECT_TRUE(Run([](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Итоговый отчет"));
        EXPECT_EQ(Control<QDateEdit>(dialog, "fromPicker")->date(), QDate(2024, 2, 27));
        EXPECT_EQ(Control<QDateEdit>(dialog, "toPicker")->date(), QDate(2024, 3, 5));
        auto* projects = Control<QComboBox>(dialog, "projectCombo");
        auto* tasks = Control<QComboBox>(dialog, "taskCombo");
        EXPECT_EQ(Entries(projects), QStringList({"<все>", "Beta", "Альфа"}));
        EXPECT_EQ(Entries(tasks), QStringList({"<все>", "Code"}));
        EXPECT_EQ(projects->currentIndex(), 0);
        EXPECT_EQ(tasks->currentIndex(), 0);
        EXPECT_EQ(Control<QLineEdit>(dialog, "pathEdit")->text(), QStringLiteral("/data/proto.zlg"));
        Control<QPushButton>(dialog, "okButton")->click();
    }));
    // "<все>" in both lists: every project and every task; the untouched period keeps its moments.
    EXPECT_EQ(data.choice.projectFilter, "");
    EXPECT_EQ(data.choice.taskFilter, "");
    EXPECT_EQ(data.choice.periodFrom, LocalTime(2024, 2, 27, 14, 7));
    EXPECT_EQ(data.choice.periodTo, LocalTime(2024, 3, 5, 14, 7));
    EXPECT_EQ(data.choice.protocolPath, "/data/proto.zlg");
}

TEST_F(ProtoRptDlgTest, PickedEntriesKeepTheirBytesAndChangedDatesTheirTimeOfDay)
{
    EXPECT_TRUE(Run([](QWidget* dialog) {
        // Entry 0 is "<все>", which shifts the names by one, so index 2 is data.projects[1], the
        // Windows-1251 name. It is displayed as "Альфа", but the filter has to come back as the
        // original bytes.
        Control<QComboBox>(dialog, "projectCombo")->setCurrentIndex(2);
        Control<QComboBox>(dialog, "taskCombo")->setCurrentIndex(1);
        // Only the day moves, from 27 February to 10 January; 14:07 is expected to carry over to
        // the new date.
        Control<QDateEdit>(dialog, "fromPicker")->setDate(QDate(2024, 1, 10));
        Control<QPushButton>(dialog, "okButton")->click();
    }));
    EXPECT_EQ(data.choice.projectFilter, oldProject);
    EXPECT_EQ(data.choice.taskFilter, "Code");
    EXPECT_EQ(data.choice.periodFrom, LocalTime(2024, 1, 10, 14, 7));
    EXPECT_EQ(data.choice.periodTo, LocalTime(2024, 3, 5, 14, 7));
}

TEST_F(ProtoRptDlgTest, CancelGivesNothingBack)
{
    const CReportChoice before = data.choice;
    EXPECT_FALSE(Run([](QWidget* dialog) {
        // Picking Beta first makes an early write visible: a combo that wrote straight into data
        // would leave Beta in the filter after Cancel.
        Control<QComboBox>(dialog, "projectCombo")->setCurrentIndex(1);
        Control<QPushButton>(dialog, "cancelButton")->click();
    }));
    EXPECT_EQ(data.choice.projectFilter, before.projectFilter);
    EXPECT_EQ(data.choice.protocolPath, before.protocolPath);
    EXPECT_TRUE(fileDialogs.opened.empty());
}

TEST_F(ProtoRptDlgTest, BrowseChangesOnlyThePath)
{
    // Used in order: the first browse is cancelled and must leave the path alone, the second
    // returns a new path.
    fileDialogs.answers = {std::nullopt, std::string("/other/старый.zlg")};
    EXPECT_TRUE(Run([](QWidget* dialog) {
        auto* path = Control<QLineEdit>(dialog, "pathEdit");
        auto* browse = Control<QPushButton>(dialog, "browseButton");
        // Changed before browsing, so a browse that refilled the controls from data would bring 5
        // March back.
        Control<QDateEdit>(dialog, "toPicker")->setDate(QDate(2024, 3, 1));
        browse->click();
        EXPECT_EQ(path->text(), QStringLiteral("/data/proto.zlg"));
        browse->click();
        EXPECT_EQ(path->text(), QStringLiteral("/other/старый.zlg"));
        EXPECT_EQ(Control<QDateEdit>(dialog, "toPicker")->date(), QDate(2024, 3, 1));
        Control<QPushButton>(dialog, "okButton")->click();
    }));
    EXPECT_EQ(data.choice.protocolPath, "/other/старый.zlg");
    EXPECT_EQ(data.choice.periodTo, LocalTime(2024, 3, 1, 14, 7));
    // Fatal on a mismatch, because element 0 is read next.
    ASSERT_EQ(fileDialogs.opened.size(), 2u);
    const CFileDialogs::Request& request = fileDialogs.opened[0];
    EXPECT_EQ(request.filter, "Zelta protocol files (*.zlg)|*.zlg|All Files (*.*)|*.*||");
    EXPECT_EQ(request.defaultExtension, "zlg");
    EXPECT_EQ(request.initialPath, "");
}

TEST_F(ProtoRptDlgTest, PathOfAnOlderInstallationKeepsItsBytes)
{
    // These bytes are not valid UTF-8. The path is shown as Cyrillic text but not edited, and
    // writing the shown text back as UTF-8 would name a different file, so the original bytes have
    // to return.
    data.choice.protocolPath = "/data/\xCF\xF0\xEE\xF2\xEE\xEA\xEE\xEB.zlg";
    EXPECT_TRUE(Run([](QWidget* dialog) {
        EXPECT_EQ(Control<QLineEdit>(dialog, "pathEdit")->text(), QStringLiteral("/data/Протокол.zlg"));
        Control<QPushButton>(dialog, "okButton")->click();
    }));
    EXPECT_EQ(data.choice.protocolPath, "/data/\xCF\xF0\xEE\xF2\xEE\xEA\xEE\xEB.zlg");
}

} // namespace
