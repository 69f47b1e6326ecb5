/*
 * Covers the seven shortcut buttons: their pictures and tips, applying a pair, and what happens
 * when a shortcut cannot be used. Applying a shortcut sets project and task in the session,
 * updates the combos, writes one protocol line and presses every button that holds the same pair.
 * An unusable shortcut leads to a prompt and, after a Yes, to the editor, both answered by replies
 * queued beforehand. Slots are numbered from 0.
 */
#include "mainwnd/TrackerDlg.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/ColorLabel.h"
#include "ui/RGBButton.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace {

using CShortcuts = CWindowFixture;

// Gives the pressed state of all seven buttons in slot order, so one comparison also catches a
// button that should have been released.
std::vector<bool> Checks(const CTrackerDlg& window)
{
    std::vector<bool> checks;
    for (int i = 0; i < 7; ++i) {
        checks.push_back(window.ShortcutButton(i)->isChecked());
    }
    return checks;
}

// The tip the button shows when the pointer rests on it.
QString TipOf(QWidget* button)
{
    // Sending the event directly avoids the hover delay. The tip is renewed while the event is
    // handled, so the property is read only afterwards.
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), button->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(button, &event);
    QToolTip::hideText();
    return button->toolTip();
}

const char* const QUESTION = "Неверная настройка ярлыка.\r\nХотите изменить настройки?";
const char* const WARNING = "Неверная настройка ярлыка.";

TEST_F(CShortcuts, ButtonsShowTheirIconsAndTooltips)
{
    SetShortcut(0, "Alpha", "Code", 3);
    // There is no picture for icon number 25; the button stays empty instead of failing.
    SetShortcut(1, "Alpha", "Code", 25);
    // "Beta / " takes 7 units and the 71 letters bring it to 78. The last character needs two
    // more, which makes 80 and exceeds the limit of 79, so it is left out whole and the tip ends
    // at 78 units.
    const std::string longTask = std::string(71, 'y') + "\xF0\x9F\x98\x80"; // one character, two UTF-16 units
    settings.tasks.push_back(longTask);
    SetShortcut(2, "Beta", longTask, 0);
    CTrackerDlg& window = Window();
    // Equal cache keys mean that it is the very same pixmap, not merely one that looks alike. A
    // button that is not pressed shows the grey picture.
    EXPECT_EQ(window.ShortcutButton(0)->ShownBitmap().cacheKey(), greyIcons[3].pixmap.cacheKey());
    EXPECT_TRUE(window.ShortcutButton(1)->ShownBitmap().isNull());
    EXPECT_EQ(TipOf(window.ShortcutButton(0)), QStringLiteral("Alpha / Code"));
    EXPECT_EQ(TipOf(window.ShortcutButton(3)), QStringLiteral("<нет>"));
    // At most 79 units, and the last character is not cut in half.
    EXPECT_EQ(TipOf(window.ShortcutButton(2)), QString::fromStdString("Beta / " + std::string(71, 'y')));
    // Made anew each time: it follows the shortcut.
    SetShortcut(3, "Beta", "Test");
    EXPECT_EQ(TipOf(window.ShortcutButton(3)), QStringLiteral("Beta / Test"));
    EXPECT_EQ(window.MenuButton()->toolTip(), QStringLiteral("Меню"));
    EXPECT_EQ(TipOf(window.StatusLabel()), QString());
}

TEST_F(CShortcuts, ApplyingSetsThePairAndPressesEveryButtonOfIt)
{
    SetShortcut(0, "Alpha", "Code");
    SetShortcut(3, "Alpha", "Code");
    SetShortcut(5, "Beta", "Test");
    CTrackerDlg& window = Window();
    // Slot 0 holds the same pair as slot 3, so clicking one must press both.
    window.ShortcutButton(3)->click();
    EXPECT_EQ(session.ProjectText(false), "Alpha");
    EXPECT_EQ(session.TaskText(false), "Code");
    EXPECT_EQ(window.ProjectCombo()->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(window.TaskCombo()->currentText(), QStringLiteral("Code"));
    EXPECT_EQ(settings.recentProjects, (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(Checks(window), (std::vector<bool>{true, false, false, true, false, false, false}));
    // Project and task change together and give a single line, unlike two separate picks in the
    // combos.
    EXPECT_EQ(ProtocolLines().size(), 1u);

    // The current shortcut again: nothing written, and its button stays pressed.
    window.ShortcutButton(0)->click();
    // A click flips a checkable button, so the window has to press it again when the pair is
    // already current.
    EXPECT_EQ(ProtocolLines().size(), 1u);
    EXPECT_EQ(Checks(window), (std::vector<bool>{true, false, false, true, false, false, false}));

    Trigger(window.ShortcutAction(5));
    EXPECT_EQ(Checks(window), (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_EQ(ProtocolLines().size(), 2u);

    Trigger(window.ClearTaskAction());
    // Clearing the task releases all the buttons and drops the project as well.
    EXPECT_EQ(Checks(window), std::vector<bool>(7, false));
    EXPECT_EQ(window.ProjectCombo()->currentIndex(), -1);
    EXPECT_EQ(session.ProjectText(false), "");
}

TEST_F(CShortcuts, NoButtonIsPressedWithoutACompletePair)
{
    // Once Alpha is picked, the session holds "Alpha" with an empty task, exactly what this slot
    // contains. The empty name is even added to the task list, so only the rule that a pair needs
    // both names keeps the button up.
    SetShortcut(0, "Alpha", "");
    settings.tasks.push_back("");
    CTrackerDlg& window = Window();
    // There are no recent projects here, so entry 0 is the first project of the full list.
    window.ProjectCombo()->setCurrentIndex(0);
    emit window.ProjectCombo()->activated(0);
    EXPECT_EQ(Checks(window), std::vector<bool>(7, false));
}

TEST_F(CShortcuts, AShortcutWhoseProjectLeftTheDictionaryAsksOnClick)
{
    SetShortcut(1, "Gone", "Code");
    CTrackerDlg& window = Window();
    std::unique_ptr<QMenu> tray(window.BuildTrayMenu());
    EXPECT_FALSE(tray->actions().contains(window.ShortcutAction(1)));
    EXPECT_EQ(window.ShortcutTip(1), QStringLiteral("<нет>"));

    // After a No the editor must not open and nothing is written; the button that the click
    // pressed has to come up again.
    prompter.Answer(PromptAnswer::No);
    window.ShortcutButton(1)->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, QUESTION);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompter.shown[0].buttons, PromptButtons::YesNo);
    EXPECT_FALSE(window.ShortcutButton(1)->isChecked());
    EXPECT_TRUE(dialogs.shortcutSlotsShown.empty());
    EXPECT_TRUE(ProtocolLines().empty());

    // From the tray menu only a warning.
    prompter.shown.clear();
    prompter.Answer(PromptAnswer::Ok);
    // The second argument selects the reply to an unusable shortcut: false gives only the warning,
    // while a click on the button offers to open the editor.
    window.ApplyShortcut(1, false);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, WARNING);
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Warning);
}

TEST_F(CShortcuts, AShortcutFixedInTheEditorIsAppliedAtOnce)
{
    SetShortcut(2, "Gone", "Code");
    CTrackerDlg& window = Window();
    prompter.Answer(PromptAnswer::Yes);
    // The editor works on a copy of all the slots passed to this step; returning true accepts it.
    dialogs.shortcutsSteps.push_back([](CShortcutSlots& edited) {
        edited[2] = {"Beta", "Test", 4};
        return true;
    });
    window.ShortcutButton(2)->click();
    EXPECT_EQ(dialogs.shortcutSlotsShown, (std::vector<int>{2}));
    // The corrected shortcut is applied without a second click and without another prompt.
    EXPECT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(session.ProjectText(false), "Beta");
    EXPECT_EQ(session.TaskText(false), "Test");
    EXPECT_EQ(ProtocolLines().size(), 1u);
    EXPECT_TRUE(window.ShortcutButton(2)->isChecked());
    // The button is now pressed, so it shows the coloured picture of the new icon.
    EXPECT_EQ(window.ShortcutButton(2)->ShownBitmap().cacheKey(), colourIcons[4].pixmap.cacheKey());
}

TEST_F(CShortcuts, StillUnusableAfterTheEditorGivesOnlyTheWarning)
{
    SetShortcut(2, "Gone", "Code");
    CTrackerDlg& window = Window();
    // Replies are used in the order they are queued: Yes for the question, then Ok for the warning
    // that follows the edit.
    prompter.Answer(PromptAnswer::Yes);
    dialogs.shortcutsSteps.push_back([](CShortcutSlots& edited) {
        edited[2].project = "Still gone";
        return true;
    });
    prompter.Answer(PromptAnswer::Ok);
    window.ShortcutButton(2)->click();
    // The question is asked only once. If the shortcut is still unusable after the edit, a warning
    // ends the matter instead of opening the editor in a loop.
    ASSERT_EQ(prompter.shown.size(), 2u);
    EXPECT_EQ(prompter.shown[0].text, QUESTION);
    EXPECT_EQ(prompter.shown[1].text, WARNING);
    EXPECT_EQ(dialogs.shortcutSlotsShown.size(), 1u);
    EXPECT_TRUE(ProtocolLines().empty());
    // The accepted edit is kept even though the shortcut cannot be used.
    EXPECT_EQ(settings.shortcuts[2].project, "Still gone");
}

TEST_F(CShortcuts, ShortcutEditorCommandOpensOnTheFirstAndRefreshesTheButtons)
{
    SetShortcut(0, "Alpha", "Code", 1);
    CTrackerDlg& window = Window();
    window.ApplyShortcut(0, true);
    dialogs.shortcutsSteps.push_back([](CShortcutSlots& edited) {
        // Slot 1 receives the pair that is already current, so its button must become pressed and
        // coloured without being clicked.
        edited[1] = {"Alpha", "Code", 7};
        return true;
    });
    Trigger(window.EditShortcutsAction());
    // Opened from the menu, the editor starts on slot 0, whereas a click on an unusable button
    // opens it on that button's slot.
    EXPECT_EQ(dialogs.shortcutSlotsShown, (std::vector<int>{0}));
    EXPECT_EQ(window.ShortcutButton(1)->ShownBitmap().cacheKey(), colourIcons[7].pixmap.cacheKey());
    EXPECT_EQ(Checks(window), (std::vector<bool>{true, true, false, false, false, false, false}));

    // A cancelled edit changes nothing.
    dialogs.shortcutsSteps.push_back([](CShortcutSlots&) { return false; });
    Trigger(window.EditShortcutsAction());
    // Icon 7 from the accepted edit is still there after the cancelled one.
    EXPECT_EQ(settings.shortcuts[1].icon, 7);
}

} // namespace
