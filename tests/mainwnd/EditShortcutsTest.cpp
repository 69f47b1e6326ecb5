/*
 * Tests the dialog that edits the shortcut slots: which entries and pictures it marks, that
 * changes stay in its working copy until they are confirmed, and when leaving it asks a question.
 * Many tests build the dialog directly and click its controls. Those about the outcome go through
 * Run, or through the settings' EditShortcuts, which reaches Run by way of the host's
 * CEditorRunner. Both block while the dialog is open, so the steps are registered with
 * WhenModalShown beforehand. The host's busy counter, prompter and profile are then read to see
 * what happened.
 */
#include "mainwnd/EditShortcutsDlg.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsHost.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/IconBitmap.h"
#include "ui/RGBButton.h"
#include "ui/ResourceImages.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

// "Проект" as an older installation stored it, in Windows-1251.
const std::string PROJECT_1251 = "\xCF\xF0\xEE\xE5\xEA\xF2";

// Runs the real editor where the settings ask for it, and notes the busy counter meanwhile.
class CEditorRunner : public CSettingsDialogRunner
{
public:
    CEditorRunner(const CSettings*& settings, CPrompter& prompter, int& busy)
        : settings(settings), prompter(prompter), busy(busy)
    {
    }
    bool RunSettings(CConfDlgData&) override { return false; }
    bool RunListEditor(const std::string&, std::vector<std::string>&) override { return false; }
    bool RunShortcuts(int slot, CShortcutSlots& shortcuts) override
    {
        // Noted before Run blocks, so it is the counter as the settings left it when they asked
        // for the editor.
        busyDuringRun = busy;
        return CEditShortcutsDlg::Run(slot, shortcuts, *settings, prompter);
    }

    // Stays -1 until the editor is asked for, which tells "never run" from "run with the counter
    // at 0".
    int busyDuringRun = -1;

private:
    // A reference to the host's pointer, not a copy: the runner is built while that pointer is
    // still null, and the fixture fills it in afterwards.
    const CSettings*& settings;
    CPrompter& prompter;
    int& busy;
};

// The application around the settings, handing out the program's shortcut pictures.
class CPictureHost : public CSessionHost, public CSettingsHost
{
public:
    CPictureHost()
    {
        // Row 1 holds the colour pictures and row 0 the grey ones, the order GetIconBitmap relies
        // on.
        for (int k = 0; k < SHORTCUT_ICON_COUNT; ++k) {
            icons[1][k].pixmap = ResourceBitmap(COLOUR_ICON_BITMAPS[k]);
            icons[0][k].pixmap = ResourceBitmap(GREY_ICON_BITMAPS[k]);
        }
    }
    int& BusyCount() override { return busy; }
    void RestartStatusTimer() override {}
    CPrompter& Prompter() override { return prompter; }
    CProfile& Profile() override { return profile; }
    CSettingsDialogRunner& SettingsDialogs() override { return runner; }
    const CIconBitmap* GetIconBitmap(int index, bool colour) const override
    {
        // An index outside the set, such as a stored -1 or 99, gives null. Otherwise the pointer
        // leads into the host's own table and is valid as long as the host.
        return index >= 0 && index < SHORTCUT_ICON_COUNT ? &icons[colour ? 1 : 0][index] : nullptr;
    }

    int busy = 0;
    CScriptedPrompter prompter;
    CMemoryProfile profile;
    const CSettings* settings = nullptr;
    CEditorRunner runner{settings, prompter, busy};
    CIconBitmap icons[2][SHORTCUT_ICON_COUNT];
};

// Returns an image because QPixmap has no comparison of its contents; the tests compare the
// expected picture with the shown one through QImage.
QImage Colour(int icon)
{
    return ResourceBitmap(COLOUR_ICON_BITMAPS[icon]).toImage();
}

QImage Grey(int icon)
{
    return ResourceBitmap(GREY_ICON_BITMAPS[icon]).toImage();
}

class EditShortcutsTest : public testing::Test
{
protected:
    EditShortcutsTest()
    {
        // Has to be set before an editor is run through the host, as the runner dereferences it.
        host.settings = &settings;
        settings.projects = {"Альфа", "Бета", "Бетон", PROJECT_1251};
        settings.tasks = {"Анализ", "Код", "Тесты"};
        settings.recentProjects = {"Бета"};
        settings.recentTasks = {"Код"};
        // Slots 0 to 2 match the lists exactly. Slot 3 has a mere beginning of two names and a
        // task in the wrong case, slot 4 is empty, slot 5 names a project missing from the list,
        // and slots 4 to 6 have icons outside the set.
        settings.shortcuts[0] = {"Альфа", "Анализ", 0};
        settings.shortcuts[1] = {"Бетон", "Тесты", 4};
        settings.shortcuts[2] = {"Бета", "Код", 11};
        settings.shortcuts[3] = {"Бет", "код", 19};
        settings.shortcuts[4] = {"", "", -1};
        settings.shortcuts[5] = {"Удалён", "Тесты", 20};
        settings.shortcuts[6] = {"Альфа", "Код", 99};
    }

    CRGBButton* SlotButton(const QWidget& dialog, int slot)
    {
        return Control<CRGBButton>(&dialog, CEditShortcutsDlg::SlotButtonName(slot).constData());
    }
    CRGBButton* IconButton(const QWidget& dialog, int icon)
    {
        return Control<CRGBButton>(&dialog, CEditShortcutsDlg::IconButtonName(icon).constData());
    }
    QComboBox* Projects(const QWidget& dialog) { return Control<QComboBox>(&dialog, "projectCombo"); }
    QComboBox* Tasks(const QWidget& dialog) { return Control<QComboBox>(&dialog, "taskCombo"); }
    QPushButton* Button(const QWidget& dialog, const char* name)
    {
        return Control<QPushButton>(&dialog, name);
    }

    // Collects all checked boxes instead of stopping at the first, so comparing with one number
    // also proves that no other box is checked.
    std::vector<int> CheckedIcons(const QWidget& dialog)
    {
        std::vector<int> checked;
        for (int k = 0; k < SHORTCUT_ICON_COUNT; ++k) {
            if (IconButton(dialog, k)->isChecked()) {
                checked.push_back(k);
            }
        }
        return checked;
    }

    std::vector<int> CheckedSlots(const QWidget& dialog)
    {
        std::vector<int> checked;
        for (int i = 0; i < shortcutCount; ++i) {
            if (SlotButton(dialog, i)->isChecked()) {
                checked.push_back(i);
            }
        }
        return checked;
    }

    // Runs the editor through its entry point; drive acts on it once it is shown.
    bool RunEditor(int slot, CShortcutSlots& shortcuts, const std::function<void(CEditShortcutsDlg&)>& drive)
    {
        // Registered before Run, which returns only once the dialog is closed; drive therefore has
        // to end by closing it.
        WhenModalShown([drive](QWidget* shown) {
            auto* dialog = qobject_cast<CEditShortcutsDlg*>(shown);
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        return CEditShortcutsDlg::Run(slot, shortcuts, settings, host.prompter);
    }

    // The order matters: the session is built on the host, and the settings on both.
    CPictureHost host;
    CTrackingSession session{host};
    CSettings settings{session, host};
};

TEST_F(EditShortcutsTest, OpensOnTheGivenSlotOverTheDictionariesOnly)
{
    CEditShortcutsDlg dialog(2, settings.shortcuts, settings, host.prompter);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Редактирование ярлыков"));
    QComboBox* projects = Projects(dialog);
    ASSERT_EQ(projects->count(), 4); // no recent entries, no separator
    EXPECT_EQ(projects->itemText(0), QStringLiteral("Альфа"));
    // Stored in Windows-1251 but shown as readable text.
    EXPECT_EQ(projects->itemText(3), QStringLiteral("Проект"));
    EXPECT_EQ(Tasks(dialog)->count(), 3);
    // Slot 2 holds "Бета" and "Код", each the second entry of its list.
    EXPECT_EQ(projects->currentIndex(), 1);
    EXPECT_EQ(Tasks(dialog)->currentIndex(), 1);

    EXPECT_EQ(dialog.CurrentSlot(), 2);
    EXPECT_EQ(CheckedSlots(dialog), std::vector<int>{2});
    EXPECT_EQ(CheckedIcons(dialog), std::vector<int>{11});
    EXPECT_FALSE(dialog.Modified());

    // Each slot shows its own icon: the colour picture while chosen, the grey one otherwise.
    EXPECT_EQ(SlotButton(dialog, 2)->ShownBitmap().toImage(), Colour(11));
    EXPECT_EQ(SlotButton(dialog, 0)->ShownBitmap().toImage(), Grey(0));
    EXPECT_EQ(SlotButton(dialog, 1)->ShownBitmap().toImage(), Grey(4));
    // The first, one middle and the last box; none of them is the slot's icon 11, so all are
    // expected in grey.
    for (int k : {0, 7, 19}) {
        EXPECT_EQ(IconButton(dialog, k)->ShownBitmap().toImage(), k == 11 ? Colour(k) : Grey(k)) << k;
    }
}

TEST_F(EditShortcutsTest, PickingAnIconChangesOnlyTheShownShortcutAndItsButtonAtOnce)
{
    CEditShortcutsDlg dialog(2, settings.shortcuts, settings, host.prompter);
    // A copy: the shortcuts as they were before the click.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const CShortcutSlots before = dialog.EditedShortcuts();

    // The click should reach the working copy, the checked box and the slot's picture together,
    // with no OK in between.
    IconButton(dialog, 5)->click();

    EXPECT_EQ(dialog.EditedShortcuts()[2].icon, 5);
    for (int i : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(dialog.EditedShortcuts()[static_cast<size_t>(i)].icon, before[static_cast<size_t>(i)].icon)
            << i;
    }
    EXPECT_EQ(CheckedIcons(dialog), std::vector<int>{5});
    EXPECT_EQ(CheckedSlots(dialog), std::vector<int>{2});
    EXPECT_EQ(SlotButton(dialog, 2)->ShownBitmap().toImage(), Colour(5));
    EXPECT_EQ(SlotButton(dialog, 1)->ShownBitmap().toImage(), Grey(4));
    EXPECT_TRUE(dialog.Modified());
    EXPECT_EQ(settings.shortcuts[2].icon, 11); // the stored shortcut waits for OK

    // The pictures stay with the slot: leaving it shows the new icon in grey.
    SlotButton(dialog, 0)->click();
    // Grey, but already icon 5: the slot's picture follows the working copy, not the stored icon
    // 11.
    EXPECT_EQ(SlotButton(dialog, 2)->ShownBitmap().toImage(), Grey(5));
    EXPECT_EQ(CheckedIcons(dialog), std::vector<int>{0});

    // Clicking the box of the icon the shortcut already has keeps it checked.
    IconButton(dialog, 0)->click();
    EXPECT_EQ(CheckedIcons(dialog), std::vector<int>{0});
    EXPECT_EQ(dialog.EditedShortcuts()[0].icon, 0);
}

TEST_F(EditShortcutsTest, PickingEntriesChangesTheWorkingCopyWithTheStoredBytes)
{
    CEditShortcutsDlg dialog(4, settings.shortcuts, settings, host.prompter);
    // Slot 4 has empty texts, so nothing is marked and the first Down key lands on the first
    // entry.
    ASSERT_EQ(Projects(dialog)->currentIndex(), -1);

    QTest::keyClick(Projects(dialog), Qt::Key_End);
    // End picks the last project. The working copy receives the bytes from the list, not the
    // converted text the box displays.
    EXPECT_EQ(dialog.EditedShortcuts()[4].project, PROJECT_1251);
    EXPECT_TRUE(dialog.Modified());
    QTest::keyClick(Tasks(dialog), Qt::Key_Down);
    EXPECT_EQ(dialog.EditedShortcuts()[4].task, "Анализ");
    QTest::keyClick(Tasks(dialog), Qt::Key_Down);
    EXPECT_EQ(dialog.EditedShortcuts()[4].task, "Код");
    EXPECT_EQ(dialog.EditedShortcuts()[3].project, "Бет"); // other slots keep theirs

    SlotButton(dialog, 0)->click();
    SlotButton(dialog, 4)->click();
    // Coming back marks the entries again from the working copy: "Проект" is the fourth project
    // and "Код" the second task.
    EXPECT_EQ(Projects(dialog)->currentIndex(), 3);
    EXPECT_EQ(Tasks(dialog)->currentIndex(), 1);
}

TEST_F(EditShortcutsTest, SwitchingSlotsMarksOnlyTheExactStoredEntries)
{
    CEditShortcutsDlg dialog(0, settings.shortcuts, settings, host.prompter);
    const struct
    {
        int slot;
        // The expected positions in the two boxes, with -1 for nothing marked.
        int project;
        int task;
    } cases[] = {
        {1, 2, 2},   // "Бетон", not "Бета" before it
        {3, -1, -1}, // "Бет" only begins two names; "код" differs in case
        {4, -1, -1}, // empty texts
        {5, -1, 2},  // a project no longer in the dictionary
        {0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slot);
        // The last case returns to slot 0, where the dialog opened, so that slot is also reached
        // by a real switch.
        SlotButton(dialog, c.slot)->click();
        EXPECT_EQ(dialog.CurrentSlot(), c.slot);
        EXPECT_EQ(CheckedSlots(dialog), std::vector<int>{c.slot});
        EXPECT_EQ(Projects(dialog)->currentIndex(), c.project);
        EXPECT_EQ(Tasks(dialog)->currentIndex(), c.task);
    }
    // Marking is display only.
    EXPECT_FALSE(dialog.Modified());
    // Neither box marks an entry for this slot, yet its texts survive the visit; otherwise merely
    // looking at a slot would blank it on OK.
    EXPECT_EQ(dialog.EditedShortcuts()[3].project, "Бет");
    EXPECT_EQ(dialog.EditedShortcuts()[3].task, "код");

    // Clicking the chosen slot again keeps it chosen.
    SlotButton(dialog, 0)->click();
    EXPECT_EQ(CheckedSlots(dialog), std::vector<int>{0});
}

TEST_F(EditShortcutsTest, AnIconOutsideTheSetChecksNoBoxAndShowsNoPicture)
{
    CEditShortcutsDlg dialog(4, settings.shortcuts, settings, host.prompter);
    for (int slot : {4, 5, 6}) { // icons -1, 20, 99
        SCOPED_TRACE(slot);
        SlotButton(dialog, slot)->click();
        EXPECT_TRUE(CheckedIcons(dialog).empty());
        EXPECT_TRUE(SlotButton(dialog, slot)->ShownBitmap().isNull());
    }
    // The loop leaves slot 6 chosen, so this click replaces its icon 99 and the picture appears
    // again.
    IconButton(dialog, 3)->click();
    EXPECT_EQ(dialog.EditedShortcuts()[6].icon, 3);
    EXPECT_EQ(SlotButton(dialog, 6)->ShownBitmap().toImage(), Colour(3));
}

TEST_F(EditShortcutsTest, WithoutAShortcutChosenNothingIsEdited)
{
    // The slots run from 0 to 6, so 7 stands for no slot at all.
    CEditShortcutsDlg dialog(7, settings.shortcuts, settings, host.prompter);
    EXPECT_TRUE(CheckedSlots(dialog).empty());
    EXPECT_TRUE(CheckedIcons(dialog).empty());
    IconButton(dialog, 3)->click();
    QTest::keyClick(Projects(dialog), Qt::Key_Down);
    // The clicked box must not stay checked, since there is no shortcut whose icon it could show.
    EXPECT_TRUE(CheckedIcons(dialog).empty());
    EXPECT_FALSE(dialog.Modified());
    for (size_t i = 0; i < settings.shortcuts.size(); ++i) {
        EXPECT_EQ(dialog.EditedShortcuts()[i].icon, settings.shortcuts[i].icon);
        EXPECT_EQ(dialog.EditedShortcuts()[i].project, settings.shortcuts[i].project);
    }
}

TEST_F(EditShortcutsTest, OkHandsBackEveryWorkingCopy)
{
    // Run writes its result into this copy, which leaves the fixture's settings as they were.
    CShortcutSlots shortcuts = settings.shortcuts;
    const bool ok = RunEditor(0, shortcuts, [this](CEditShortcutsDlg& dialog) {
        IconButton(dialog, 3)->click();
        // A second slot is edited before OK, to show that the changes of a slot no longer chosen
        // are handed back too.
        SlotButton(dialog, 6)->click();
        QTest::keyClick(Projects(dialog), Qt::Key_Down);
        Button(dialog, "okButton")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shortcuts[0].icon, 3);
    EXPECT_EQ(shortcuts[6].project, "Бета"); // the entry below the marked "Альфа"
    EXPECT_EQ(shortcuts[6].task, "Код");
    EXPECT_EQ(shortcuts[3].project, "Бет");
    // OK confirms by itself, without the question about saving.
    EXPECT_TRUE(host.prompter.shown.empty());
}

TEST_F(EditShortcutsTest, LeavingAsksOnlyAfterAChangeAndNeverThroughCancelButton)
{
    enum class Leave
    {
        Escape,
        CloseBox,
        CancelButton
    };
    const struct
    {
        const char* name;
        bool change;
        Leave leave;
        // Given in order, one for each time the question is expected.
        std::vector<PromptAnswer> answers;
        bool ok;
        size_t questions;
    } cases[] = {
        {"unchanged, Escape", false, Leave::Escape, {}, false, 0},
        {"unchanged, close box", false, Leave::CloseBox, {}, false, 0},
        {"changed, Escape, Yes", true, Leave::Escape, {PromptAnswer::Yes}, true, 1},
        {"changed, close box, No", true, Leave::CloseBox, {PromptAnswer::No}, false, 1},
        {"changed, Escape, Cancel then No",
         true,
         Leave::Escape,
         {PromptAnswer::Cancel, PromptAnswer::No},
         false,
         2},
        {"changed, Отмена", true, Leave::CancelButton, {}, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by all cases, so the questions of the previous one must go before
        // they are counted.
        host.prompter.shown.clear();
        for (PromptAnswer answer : c.answers) {
            host.prompter.Answer(answer);
        }
        CShortcutSlots shortcuts = settings.shortcuts;
        const bool ok = RunEditor(1, shortcuts, [&](CEditShortcutsDlg& dialog) {
            if (c.change) {
                IconButton(dialog, 9)->click();
            }
            // One attempt to leave for each answer, but at least one where no question is
            // expected. With Cancel then No, the first Escape leaves the dialog open and the
            // second closes it without saving.
            for (size_t attempt = 0; attempt < std::max<size_t>(1, c.answers.size()); ++attempt) {
                if (attempt > 0) {
                    EXPECT_TRUE(dialog.isVisible()); // Cancel kept it open
                }
                switch (c.leave) {
                case Leave::Escape:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
                case Leave::CloseBox:
                    dialog.close();
                    break;
                case Leave::CancelButton:
                    Button(dialog, "cancelButton")->click();
                    break;
                }
            }
        });
        EXPECT_EQ(ok, c.ok);
        // The changed icon 9 arrives only when the question was answered with Yes; otherwise the
        // caller's copy keeps the 4 from the fixture.
        EXPECT_EQ(shortcuts[1].icon, c.ok ? 9 : 4);
        ASSERT_EQ(host.prompter.shown.size(), c.questions);
        for (const CScriptedPrompter::Shown& shown : host.prompter.shown) {
            EXPECT_EQ(shown.text, "Сохранить изменения?");
            EXPECT_EQ(shown.icon, PromptIcon::None);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
        }
    }
    // No question came up beyond those that had an answer prepared.
    EXPECT_EQ(host.prompter.unscripted, 0);
}

TEST_F(EditShortcutsTest, SettingsStoreWhatTheEditorConfirms)
{
    WhenModalShown([this](QWidget* shown) {
        // The settings hold the busy counter up while the editor is open; after the call it is
        // back at 0.
        EXPECT_EQ(host.busy, 1);
        EXPECT_EQ(CheckedSlots(*shown), std::vector<int>{4});
        IconButton(*shown, 13)->click();
        // Slot 4 starts with no project marked, so Down picks the first one, "Альфа".
        QTest::keyClick(Projects(*shown), Qt::Key_Down);
        Button(*shown, "okButton")->click();
    });
    EXPECT_TRUE(settings.EditShortcuts(4));

    EXPECT_EQ(host.runner.busyDuringRun, 1);
    EXPECT_EQ(host.busy, 0);
    EXPECT_EQ(settings.shortcuts[4].icon, 13);
    EXPECT_EQ(settings.shortcuts[4].project, "Альфа");
    std::int32_t icon = 0;
    std::string project;
    // The keys begin with the slot's number counted from zero, so slot 4 is read from "4img" and
    // "4proj".
    EXPECT_TRUE(host.profile.ReadNumber("Shortcut", "4img", icon));
    EXPECT_TRUE(host.profile.ReadString("Shortcut", "4proj", project));
    EXPECT_EQ(icon, 13);
    EXPECT_EQ(project, "Альфа");
    // Compares addresses: the settings hand out the host's own colour picture of the newly stored
    // icon 13.
    EXPECT_EQ(settings.ShortcutBitmap(4, true), &host.icons[1][13]);

    // A cancelled run stores nothing.
    const int writes = host.profile.writes;
    WhenModalShown([this](QWidget* shown) {
        IconButton(*shown, 2)->click();
        Button(*shown, "cancelButton")->click();
    });
    EXPECT_FALSE(settings.EditShortcuts(4));
    EXPECT_EQ(settings.shortcuts[4].icon, 13);
    // The unchanged count shows that a cancelled run does not even write the old values again.
    EXPECT_EQ(host.profile.writes, writes);
    EXPECT_EQ(host.busy, 0);
}

} // namespace
