/*
 * Tests the shortcut editor as a dialog built directly, through its static run, and through
 * SettingsEditor, which calls back into the host's runner. The fixture ties dictionaries,
 * settings, session and host together and fills seven slots with good, partly matching, empty and
 * outdated entries. The dialog edits a working copy of the slots: clicks and keys change that
 * copy, and the caller's slots change only when the editor is confirmed. Tests that go through run
 * register their actions beforehand, since run blocks until the dialog closes.
 */
#include "mainwindow/ShortcutsDialog.h"
#include "protocol/SessionHost.h"
#include "protocol/TrackingSession.h"
#include "resources/ResourceIds.h"
#include "settings/Choices.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"
#include "settings/SettingsDialogRunner.h"
#include "settings/SettingsEditor.h"
#include "settings/SettingsHost.h"
#include "tests/support/MemoryProfile.h"
#include "tests/support/ScriptedPrompter.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/PictureToggleButton.h"
#include "ui/ResourceImages.h"
#include "ui/ShortcutIcons.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace zelta {

namespace {

// "Проект" as an older installation stored it, in Windows-1251.
const std::string project1251 = "\xCF\xF0\xEE\xE5\xEA\xF2";

// Runs the real editor where the settings ask for it, and notes the busy counter meanwhile.
class EditorRunner : public SettingsDialogRunner
{
public:
    // Takes the choices pointer by reference because the host builds this runner before any
    // Choices exists. The pointer is read only in runShortcuts, and by then the fixture has set
    // it.
    EditorRunner(const Choices*& choices, const ShortcutIcons& icons, Prompter& prompter, int& busy)
        : m_choices(choices), m_icons(icons), m_prompter(prompter), m_busy(busy)
    {
    }
    bool runSettings(SettingsDialogData&) override { return false; }
    bool runListEditor(const std::string&, std::vector<std::string>&) override { return false; }
    bool runShortcuts(int slot, ShortcutSlots& shortcuts) override
    {
        // Noted before the dialog opens, to show that the caller had already raised the counter.
        busyDuringRun = m_busy;
        return ShortcutsDialog::run(slot, shortcuts, *m_choices, m_icons, m_prompter);
    }

    // -1 means the editor was never run, which a counter of 0 could not tell apart from a run
    // while not busy.
    int busyDuringRun = -1;

private:
    const Choices*& m_choices;
    const ShortcutIcons& m_icons;
    Prompter& m_prompter;
    int& m_busy;
};

// The application around the settings, with the program's shortcut pictures for the editor.
class PictureHost : public SessionHost, public SettingsHost
{
public:
    int& busyCount() override { return busy; }
    void restartStatusTimer() override {}
    Prompter& prompter() override { return prompts; }
    Profile& profile() override { return profileStore; }
    SettingsDialogRunner& settingsDialogs() override { return runner; }

    int busy = 0;
    ScriptedPrompter prompts;
    MemoryProfile profileStore;
    ShortcutIcons icons;
    const Choices* choices = nullptr;
    // Holds references to members of this same object, so a copied host would have a runner that
    // still works on the original.
    EditorRunner runner{choices, icons, prompts, busy};
};

QImage colour(int icon)
{
    return resourceBitmap(colourIconBitmaps[icon]).toImage();
}

QImage grey(int icon)
{
    return resourceBitmap(greyIconBitmaps[icon]).toImage();
}

class EditShortcutsTest : public testing::Test
{
protected:
    // Slots 0 to 2 match dictionary entries exactly. Slot 3 nearly matches, slot 4 is empty and
    // slot 5 names a project that is not in the list. The icons -1, 20 and 99 in slots 4 to 6 have
    // no picture. The tests rely on these positions and on the order of the lists, where "Бета" is
    // 1, "Бетон" is 2 and the Windows-1251 entry is 3.
    EditShortcutsTest()
    {
        m_host.choices = &m_choices;
        m_lists.setProjects({"Альфа", "Бета", "Бетон", project1251});
        m_lists.setTasks({"Анализ", "Код", "Тесты"});
        // Recent entries are set so that a test can see the editor leave them out of its lists.
        m_settings.recentProjects = {"Бета"};
        m_settings.recentTasks = {"Код"};
        m_settings.shortcuts[0] = {"Альфа", "Анализ", 0};
        m_settings.shortcuts[1] = {"Бетон", "Тесты", 4};
        m_settings.shortcuts[2] = {"Бета", "Код", 11};
        m_settings.shortcuts[3] = {"Бет", "код", 19};
        m_settings.shortcuts[4] = {"", "", -1};
        m_settings.shortcuts[5] = {"Удалён", "Тесты", 20};
        m_settings.shortcuts[6] = {"Альфа", "Код", 99};
    }

    PictureToggleButton* slotButton(const QWidget& dialog, int slot)
    {
        // The name is a temporary that lives until this full expression ends, so its constData
        // stays valid during the lookup.
        return control<PictureToggleButton>(&dialog, ShortcutsDialog::slotButtonName(slot).constData());
    }
    PictureToggleButton* iconButton(const QWidget& dialog, int icon)
    {
        return control<PictureToggleButton>(&dialog, ShortcutsDialog::iconButtonName(icon).constData());
    }
    QComboBox* projectCombo(const QWidget& dialog) { return control<QComboBox>(&dialog, "projectCombo"); }
    QComboBox* tasks(const QWidget& dialog) { return control<QComboBox>(&dialog, "taskCombo"); }
    QPushButton* button(const QWidget& dialog, const char* name)
    {
        return control<QPushButton>(&dialog, name);
    }

    // Collects each checked box rather than stopping at the first, so comparing with a list of one
    // also proves that no second box is checked.
    std::vector<int> checkedIcons(const QWidget& dialog)
    {
        std::vector<int> checked;
        for (int k = 0; k < shortcutIconCount; ++k) {
            if (iconButton(dialog, k)->isChecked()) {
                checked.push_back(k);
            }
        }
        return checked;
    }

    std::vector<int> checkedSlots(const QWidget& dialog)
    {
        std::vector<int> checked;
        for (int i = 0; i < shortcutCount; ++i) {
            if (slotButton(dialog, i)->isChecked()) {
                checked.push_back(i);
            }
        }
        return checked;
    }

    // Runs the editor through its entry point; drive acts on it once it is shown.
    bool runEditor(int slot, ShortcutSlots& shortcuts, const std::function<void(ShortcutsDialog&)>& drive)
    {
        // Registered before run, which returns only after the dialog has closed; drive must
        // therefore end by closing it. An ASSERT_ inside drive leaves only drive, not the test.
        whenModalShown([drive](QWidget* shown) {
            auto* dialog = qobject_cast<ShortcutsDialog*>(shown);
            ASSERT_NE(dialog, nullptr);
            drive(*dialog);
        });
        return ShortcutsDialog::run(slot, shortcuts, m_choices, m_host.icons, m_host.prompts);
    }

    // Members are built in this order, and each one below takes references to those above it, so
    // moving a line up could hand out an object not yet constructed.
    PictureHost m_host;
    TrackingSession m_session{m_host};
    Settings m_settings;
    ListStore m_lists;
    SettingsEditor m_editor{m_settings, m_lists, m_session, m_host};
    Choices m_choices{m_lists, m_settings, m_session};
};

TEST_F(EditShortcutsTest, OpensOnTheGivenSlotOverTheDictionariesOnly)
{
    ShortcutsDialog dialog(2, m_settings.shortcuts, m_choices, m_host.icons, m_host.prompts);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Редактирование ярлыков"));
    QComboBox* projects = projectCombo(dialog);
    ASSERT_EQ(projects->count(), 4); // no recent entries, no separator
    EXPECT_EQ(projects->itemText(0), QStringLiteral("Альфа"));
    EXPECT_EQ(projects->itemText(3), QStringLiteral("Проект"));
    EXPECT_EQ(tasks(dialog)->count(), 3);
    // Slot 2 holds "Бета" and "Код", each the second entry of its list.
    EXPECT_EQ(projects->currentIndex(), 1);
    EXPECT_EQ(tasks(dialog)->currentIndex(), 1);

    EXPECT_EQ(dialog.currentSlot(), 2);
    EXPECT_EQ(checkedSlots(dialog), std::vector<int>{2});
    EXPECT_EQ(checkedIcons(dialog), std::vector<int>{11});
    EXPECT_FALSE(dialog.modified());

    // Each slot shows its own icon: the colour picture while chosen, the grey one otherwise.
    EXPECT_EQ(slotButton(dialog, 2)->shownBitmap().toImage(), colour(11));
    EXPECT_EQ(slotButton(dialog, 0)->shownBitmap().toImage(), grey(0));
    EXPECT_EQ(slotButton(dialog, 1)->shownBitmap().toImage(), grey(4));
    for (int k : {0, 7, 19}) {
        EXPECT_EQ(iconButton(dialog, k)->shownBitmap().toImage(), k == 11 ? colour(k) : grey(k)) << k;
    }
}

TEST_F(EditShortcutsTest, PickingAnIconChangesOnlyTheShownShortcutAndItsButtonAtOnce)
{
    ShortcutsDialog dialog(2, m_settings.shortcuts, m_choices, m_host.icons, m_host.prompts);
    // A copy: the shortcuts as they were before the click.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization)
    const ShortcutSlots before = dialog.editedShortcuts();

    iconButton(dialog, 5)->click();

    EXPECT_EQ(dialog.editedShortcuts()[2].icon, 5);
    for (int i : {0, 1, 3, 4, 5, 6}) {
        EXPECT_EQ(dialog.editedShortcuts()[static_cast<size_t>(i)].icon, before[static_cast<size_t>(i)].icon)
            << i;
    }
    EXPECT_EQ(checkedIcons(dialog), std::vector<int>{5});
    EXPECT_EQ(checkedSlots(dialog), std::vector<int>{2});
    EXPECT_EQ(slotButton(dialog, 2)->shownBitmap().toImage(), colour(5));
    EXPECT_EQ(slotButton(dialog, 1)->shownBitmap().toImage(), grey(4));
    EXPECT_TRUE(dialog.modified());
    // The dialog was given the settings' own slots, so this shows that it edits a copy.
    EXPECT_EQ(m_settings.shortcuts[2].icon, 11); // the stored shortcut waits for OK

    // The pictures stay with the slot: leaving it shows the new icon in grey.
    slotButton(dialog, 0)->click();
    EXPECT_EQ(slotButton(dialog, 2)->shownBitmap().toImage(), grey(5));
    EXPECT_EQ(checkedIcons(dialog), std::vector<int>{0});

    // Clicking the box of the icon the shortcut already has keeps it checked.
    iconButton(dialog, 0)->click();
    EXPECT_EQ(checkedIcons(dialog), std::vector<int>{0});
    EXPECT_EQ(dialog.editedShortcuts()[0].icon, 0);
}

TEST_F(EditShortcutsTest, PickingEntriesChangesTheWorkingCopyWithTheStoredBytes)
{
    ShortcutsDialog dialog(4, m_settings.shortcuts, m_choices, m_host.icons, m_host.prompts);
    ASSERT_EQ(projectCombo(dialog)->currentIndex(), -1);

    // End jumps to the last project, the Windows-1251 one. The working copy must get its original
    // bytes, not the UTF-8 form of the text shown.
    QTest::keyClick(projectCombo(dialog), Qt::Key_End);
    EXPECT_EQ(dialog.editedShortcuts()[4].project, project1251);
    EXPECT_TRUE(dialog.modified());
    // Nothing is selected yet, so the first Down goes from -1 to entry 0 and the next one to entry
    // 1.
    QTest::keyClick(tasks(dialog), Qt::Key_Down);
    EXPECT_EQ(dialog.editedShortcuts()[4].task, "Анализ");
    QTest::keyClick(tasks(dialog), Qt::Key_Down);
    EXPECT_EQ(dialog.editedShortcuts()[4].task, "Код");
    EXPECT_EQ(dialog.editedShortcuts()[3].project, "Бет"); // other slots keep theirs

    // Leaving the slot and coming back looks the entries up again, so the stored bytes must be
    // found at 3 and the task at 1.
    slotButton(dialog, 0)->click();
    slotButton(dialog, 4)->click();
    EXPECT_EQ(projectCombo(dialog)->currentIndex(), 3);
    EXPECT_EQ(tasks(dialog)->currentIndex(), 1);
}

TEST_F(EditShortcutsTest, SwitchingSlotsMarksOnlyTheExactStoredEntries)
{
    ShortcutsDialog dialog(0, m_settings.shortcuts, m_choices, m_host.icons, m_host.prompts);
    // Project and task are looked up separately, as slot 5 shows: its project gives -1 while its
    // task is still found at 2. The last case returns to slot 0, which the repeated click below
    // relies on.
    const struct
    {
        int slot;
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
        slotButton(dialog, c.slot)->click();
        EXPECT_EQ(dialog.currentSlot(), c.slot);
        EXPECT_EQ(checkedSlots(dialog), std::vector<int>{c.slot});
        EXPECT_EQ(projectCombo(dialog)->currentIndex(), c.project);
        EXPECT_EQ(tasks(dialog)->currentIndex(), c.task);
    }
    // Marking is display only.
    EXPECT_FALSE(dialog.modified());
    // The lists show nothing for slot 3, yet its texts must stay. If setting the lists counted as
    // a user's choice, just visiting the slot would wipe them.
    EXPECT_EQ(dialog.editedShortcuts()[3].project, "Бет");
    EXPECT_EQ(dialog.editedShortcuts()[3].task, "код");

    // Clicking the chosen slot again keeps it chosen.
    slotButton(dialog, 0)->click();
    EXPECT_EQ(checkedSlots(dialog), std::vector<int>{0});
}

TEST_F(EditShortcutsTest, AnIconOutsideTheSetChecksNoBoxAndShowsNoPicture)
{
    // Opens on slot 4, so the first click in the loop hits the slot already chosen and the other
    // two switch.
    ShortcutsDialog dialog(4, m_settings.shortcuts, m_choices, m_host.icons, m_host.prompts);
    for (int slot : {4, 5, 6}) { // icons -1, 20, 99
        SCOPED_TRACE(slot);
        slotButton(dialog, slot)->click();
        EXPECT_TRUE(checkedIcons(dialog).empty());
        EXPECT_TRUE(slotButton(dialog, slot)->shownBitmap().isNull());
    }
    // The loop ended on slot 6, so the click replaces its icon 99 with 3 and its button gets a
    // picture again.
    iconButton(dialog, 3)->click();
    EXPECT_EQ(dialog.editedShortcuts()[6].icon, 3);
    EXPECT_EQ(slotButton(dialog, 6)->shownBitmap().toImage(), colour(3));
}

TEST_F(EditShortcutsTest, WithoutAShortcutChosenNothingIsEdited)
{
    // Slot 7 lies past the seven filled slots and checks no slot button, so there is no shortcut
    // for an edit to go to.
    ShortcutsDialog dialog(7, m_settings.shortcuts, m_choices, m_host.icons, m_host.prompts);
    EXPECT_TRUE(checkedSlots(dialog).empty());
    EXPECT_TRUE(checkedIcons(dialog).empty());
    // The click must not even leave the box checked, since it would show an icon that belongs to
    // no shortcut.
    iconButton(dialog, 3)->click();
    QTest::keyClick(projectCombo(dialog), Qt::Key_Down);
    EXPECT_TRUE(checkedIcons(dialog).empty());
    EXPECT_FALSE(dialog.modified());
    for (size_t i = 0; i < m_settings.shortcuts.size(); ++i) {
        EXPECT_EQ(dialog.editedShortcuts()[i].icon, m_settings.shortcuts[i].icon);
        EXPECT_EQ(dialog.editedShortcuts()[i].project, m_settings.shortcuts[i].project);
    }
}

TEST_F(EditShortcutsTest, OkHandsBackEveryWorkingCopy)
{
    // The editor writes into what it is given, so it gets a copy and the settings stay as the
    // fixture made them.
    ShortcutSlots shortcuts = m_settings.shortcuts;
    // Changes two slots in one run, the icon of slot 0 and the project of slot 6, so that a result
    // holding just the last slot shown would fail.
    const bool ok = runEditor(0, shortcuts, [this](ShortcutsDialog& dialog) {
        iconButton(dialog, 3)->click();
        slotButton(dialog, 6)->click();
        QTest::keyClick(projectCombo(dialog), Qt::Key_Down);
        button(dialog, "okButton")->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(shortcuts[0].icon, 3);
    EXPECT_EQ(shortcuts[6].project, "Бета"); // the entry below the marked "Альфа"
    EXPECT_EQ(shortcuts[6].task, "Код");
    // Matches no dictionary entry and was not touched, so it has to come back as stored.
    EXPECT_EQ(shortcuts[3].project, "Бет");
    EXPECT_TRUE(m_host.prompts.shown.empty());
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
        // One answer for each question expected, in order; an empty list means that no question
        // may appear.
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
        // The cases share one host, so questions left from the case before would spoil the count.
        m_host.prompts.shown.clear();
        for (PromptAnswer answer : c.answers) {
            m_host.prompts.answer(answer);
        }
        ShortcutSlots shortcuts = m_settings.shortcuts;
        const bool ok = runEditor(1, shortcuts, [&](ShortcutsDialog& dialog) {
            if (c.change) {
                iconButton(dialog, 9)->click();
            }
            // One attempt to leave for each answer, and at least one when there are none. With
            // Cancel then No, the first Escape keeps the dialog open and the second closes it,
            // which makes two questions.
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
                    button(dialog, "cancelButton")->click();
                    break;
                }
            }
        });
        EXPECT_EQ(ok, c.ok);
        // Slot 1 starts with icon 4 and a changed case picks 9, so 9 may come back only when the
        // change was saved.
        EXPECT_EQ(shortcuts[1].icon, c.ok ? 9 : 4);
        ASSERT_EQ(m_host.prompts.shown.size(), c.questions);
        for (const ScriptedPrompter::Shown& shown : m_host.prompts.shown) {
            EXPECT_EQ(shown.text, "Сохранить изменения?");
            EXPECT_EQ(shown.icon, PromptIcon::None);
            EXPECT_EQ(shown.buttons, PromptButtons::YesNoCancel);
        }
    }
    EXPECT_EQ(m_host.prompts.unscripted, 0);
}

TEST_F(EditShortcutsTest, SettingsStoreWhatTheEditorConfirms)
{
    // This callback runs inside editShortcuts, so it sees the busy counter while the dialog is
    // open. Slot 4 starts with no project, so Down picks entry 0, "Альфа".
    whenModalShown([this](QWidget* shown) {
        EXPECT_EQ(m_host.busy, 1);
        EXPECT_EQ(checkedSlots(*shown), std::vector<int>{4});
        iconButton(*shown, 13)->click();
        QTest::keyClick(projectCombo(*shown), Qt::Key_Down);
        button(*shown, "okButton")->click();
    });
    EXPECT_TRUE(m_editor.editShortcuts(4));

    EXPECT_EQ(m_host.runner.busyDuringRun, 1);
    // The counter must be back at 0 once the editor is done, here and after the cancelled run
    // below.
    EXPECT_EQ(m_host.busy, 0);
    EXPECT_EQ(m_settings.shortcuts[4].icon, 13);
    EXPECT_EQ(m_settings.shortcuts[4].project, "Альфа");
    std::int32_t icon = 0;
    std::string project;
    // The confirmed slot must reach the profile as well as the settings in memory, under keys that
    // begin with the slot number.
    EXPECT_TRUE(m_host.profileStore.readNumber("Shortcut", "4img", icon));
    EXPECT_TRUE(m_host.profileStore.readString("Shortcut", "4proj", project));
    EXPECT_EQ(icon, 13);
    EXPECT_EQ(project, "Альфа");
    EXPECT_EQ(m_host.icons.pixmap(m_settings.shortcut(4).icon, IconShade::Colour).toImage(), colour(13));

    // A cancelled run stores nothing.
    const int writes = m_host.profileStore.writes;
    whenModalShown([this](QWidget* shown) {
        // Changes the icon before cancelling, since a run without a change would have nothing to
        // store anyway.
        iconButton(*shown, 2)->click();
        button(*shown, "cancelButton")->click();
    });
    EXPECT_FALSE(m_editor.editShortcuts(4));
    EXPECT_EQ(m_settings.shortcuts[4].icon, 13);
    EXPECT_EQ(m_host.profileStore.writes, writes);
    EXPECT_EQ(m_host.busy, 0);
}

} // namespace

} // namespace zelta
