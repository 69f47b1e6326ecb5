/*
 * Checks the seven shortcut buttons and their menu actions, from the icon and tip shown to the
 * project and task they set. A button is pressed when its pair is the current one, so several can
 * be down at once, and the state follows the session and not the click itself. A shortcut whose
 * project is unknown leads to a question and the editor when clicked, but just to a warning from
 * the tray. Answers and editor steps are queued before the click that uses them.
 */
#include "mainwindow/MainWindow.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/ColorLabel.h"
#include "ui/PictureToggleButton.h"

#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

namespace zelta {

namespace {

using ShortcutsTest = WindowFixture;

// One entry per button from left to right, true for a pressed one.
std::vector<bool> checks(const MainWindow& mainWindow)
{
    std::vector<bool> checks;
    for (int i = 0; i < 7; ++i) {
        checks.push_back(shortcutButton(mainWindow, i)->isChecked());
    }
    return checks;
}

// The tip the button shows when the pointer rests on it.
QString tipOf(QWidget* button)
{
    // The tip is made when the event arrives, so the event must be sent before toolTip() is read.
    // Sending it directly avoids the wait for the pointer to rest.
    QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), button->mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(button, &event);
    QToolTip::hideText();
    return button->toolTip();
}

const char* const questionText = "Неверная настройка ярлыка.\r\nХотите изменить настройки?";
const char* const warningText = "Неверная настройка ярлыка.";

TEST_F(ShortcutsTest, ButtonsShowTheirIconsAndTooltips)
{
    setShortcut(0, "Alpha", "Code", 3);
    // Icon 25 has no picture, so this button must stay blank.
    setShortcut(1, "Alpha", "Code", 25);
    // "Beta / " and the 71 letters make 78 units, so the last character would take units 79 and
    // 80. With a limit of 79 it would be split, and it is left out whole.
    const std::string longTask = std::string(71, 'y') + "\xF0\x9F\x98\x80"; // one character, two UTF-16 units
    addTask(longTask);
    setShortcut(2, "Beta", longTask, 0);
    MainWindow& mainWindow = window();
    // Equal cache keys mean that both pixmaps share the same picture, so no pixels need comparing.
    EXPECT_EQ(shortcutButton(mainWindow, 0)->shownBitmap().cacheKey(),
              m_icons.pixmap(3, IconShade::Grey).cacheKey());
    EXPECT_TRUE(shortcutButton(mainWindow, 1)->shownBitmap().isNull());
    EXPECT_EQ(tipOf(shortcutButton(mainWindow, 0)), QStringLiteral("Alpha / Code"));
    EXPECT_EQ(tipOf(shortcutButton(mainWindow, 3)), QStringLiteral("<нет>"));
    // At most 79 units, and the last character is not cut in half.
    EXPECT_EQ(tipOf(shortcutButton(mainWindow, 2)), QString::fromStdString("Beta / " + std::string(71, 'y')));
    // Made anew each time: it follows the shortcut.
    setShortcut(3, "Beta", "Test");
    EXPECT_EQ(tipOf(shortcutButton(mainWindow, 3)), QStringLiteral("Beta / Test"));
    EXPECT_EQ(menuButton(mainWindow)->toolTip(), QStringLiteral("Меню"));
    EXPECT_EQ(tipOf(statusLabel(mainWindow)), QString());
}

TEST_F(ShortcutsTest, ApplyingSetsThePairAndPressesEveryButtonOfIt)
{
    // Slots 0 and 3 hold the same pair, so clicking either one must press both.
    setShortcut(0, "Alpha", "Code");
    setShortcut(3, "Alpha", "Code");
    setShortcut(5, "Beta", "Test");
    MainWindow& mainWindow = window();
    shortcutButton(mainWindow, 3)->click();
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "Alpha");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "Code");
    EXPECT_EQ(projectCombo(mainWindow)->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(taskCombo(mainWindow)->currentText(), QStringLiteral("Code"));
    EXPECT_EQ(m_settings.recentProjects, (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(checks(mainWindow), (std::vector<bool>{true, false, false, true, false, false, false}));
    EXPECT_EQ(protocolLines().size(), 1u);

    // The current shortcut again: nothing written, and its button stays pressed.
    shortcutButton(mainWindow, 0)->click();
    EXPECT_EQ(protocolLines().size(), 1u);
    EXPECT_EQ(checks(mainWindow), (std::vector<bool>{true, false, false, true, false, false, false}));

    trigger(shortcutAction(mainWindow, 5));
    EXPECT_EQ(checks(mainWindow), (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_EQ(protocolLines().size(), 2u);

    trigger(action(mainWindow, "clearTaskAction"));
    EXPECT_EQ(checks(mainWindow), std::vector<bool>(7, false));
    EXPECT_EQ(projectCombo(mainWindow)->currentIndex(), -1);
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "");
}

TEST_F(ShortcutsTest, NoButtonIsPressedWithoutACompletePair)
{
    // The empty task is also put in the task list, so the shortcut would match a selection of
    // "Alpha" without a task. An incomplete pair must still press no button.
    setShortcut(0, "Alpha", "");
    addTask("");
    MainWindow& mainWindow = window();
    // Without recent entries row 0 is "Alpha".
    projectCombo(mainWindow)->setCurrentIndex(0);
    emit projectCombo(mainWindow)->activated(0);
    EXPECT_EQ(checks(mainWindow), std::vector<bool>(7, false));
}

TEST_F(ShortcutsTest, AShortcutWhoseProjectLeftTheDictionaryAsksOnClick)
{
    setShortcut(1, "Gone", "Code");
    MainWindow& mainWindow = window();
    std::unique_ptr<QMenu> tray(mainWindow.buildTrayMenu());
    EXPECT_FALSE(tray->actions().contains(shortcutAction(mainWindow, 1)));
    EXPECT_EQ(mainWindow.shortcutTip(1), QStringLiteral("<нет>"));

    m_prompter.answer(PromptAnswer::No);
    shortcutButton(mainWindow, 1)->click();
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, questionText);
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(m_prompter.shown[0].buttons, PromptButtons::YesNo);
    // A click flips a checkable button, so after a refused shortcut it has to be released again.
    EXPECT_FALSE(shortcutButton(mainWindow, 1)->isChecked());
    EXPECT_TRUE(dialogs.shortcutSlotsShown.empty());
    EXPECT_TRUE(protocolLines().empty());

    // From the tray menu only a warning.
    m_prompter.shown.clear();
    m_prompter.answer(PromptAnswer::Ok);
    trigger(shortcutAction(mainWindow, 1));
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, warningText);
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Warning);
}

TEST_F(ShortcutsTest, AShortcutFixedInTheEditorIsAppliedAtOnce)
{
    setShortcut(2, "Gone", "Code");
    MainWindow& mainWindow = window();
    m_prompter.answer(PromptAnswer::Yes);
    // Changes the slot in place, and returning true accepts the edit. The click then goes on with
    // the repaired shortcut, so one prompt and one protocol line are expected.
    dialogs.shortcutsSteps.push_back([](ShortcutSlots& edited) {
        edited[2] = {"Beta", "Test", 4};
        return true;
    });
    shortcutButton(mainWindow, 2)->click();
    EXPECT_EQ(dialogs.shortcutSlotsShown, (std::vector<int>{2}));
    EXPECT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "Beta");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "Test");
    EXPECT_EQ(protocolLines().size(), 1u);
    EXPECT_TRUE(shortcutButton(mainWindow, 2)->isChecked());
    // A pressed button shows its icon in colour, a released one in grey.
    EXPECT_EQ(shortcutButton(mainWindow, 2)->shownBitmap().cacheKey(),
              m_icons.pixmap(4, IconShade::Colour).cacheKey());
}

TEST_F(ShortcutsTest, StillUnusableAfterTheEditorGivesOnlyTheWarning)
{
    setShortcut(2, "Gone", "Code");
    MainWindow& mainWindow = window();
    m_prompter.answer(PromptAnswer::Yes);
    dialogs.shortcutsSteps.push_back([](ShortcutSlots& edited) {
        edited[2].project = "Still gone";
        return true;
    });
    // Answers are used in the order queued: Yes goes to the question, Ok to the warning after the
    // editor. A second question here would send the user round in a loop.
    m_prompter.answer(PromptAnswer::Ok);
    shortcutButton(mainWindow, 2)->click();
    ASSERT_EQ(m_prompter.shown.size(), 2u);
    EXPECT_EQ(m_prompter.shown[0].text, questionText);
    EXPECT_EQ(m_prompter.shown[1].text, warningText);
    EXPECT_EQ(dialogs.shortcutSlotsShown.size(), 1u);
    EXPECT_TRUE(protocolLines().empty());
    // The edit was accepted and is kept, although the shortcut still cannot be used.
    EXPECT_EQ(m_settings.shortcuts[2].project, "Still gone");
}

TEST_F(ShortcutsTest, ShortcutEditorCommandOpensOnTheFirstAndRefreshesTheButtons)
{
    setShortcut(0, "Alpha", "Code", 1);
    MainWindow& mainWindow = window();
    // Makes "Alpha" and "Code" current, so that slot 1, given the same pair in the editor, must be
    // pressed without a click of its own.
    shortcutButton(mainWindow, 0)->click();
    dialogs.shortcutsSteps.push_back([](ShortcutSlots& edited) {
        edited[1] = {"Alpha", "Code", 7};
        return true;
    });
    trigger(action(mainWindow, "editShortcutsAction"));
    EXPECT_EQ(dialogs.shortcutSlotsShown, (std::vector<int>{0}));
    EXPECT_EQ(shortcutButton(mainWindow, 1)->shownBitmap().cacheKey(),
              m_icons.pixmap(7, IconShade::Colour).cacheKey());
    EXPECT_EQ(checks(mainWindow), (std::vector<bool>{true, true, false, false, false, false, false}));

    // A cancelled edit changes nothing.
    dialogs.shortcutsSteps.push_back([](ShortcutSlots&) { return false; });
    trigger(action(mainWindow, "editShortcutsAction"));
    EXPECT_EQ(m_settings.shortcuts[1].icon, 7);
}

} // namespace

} // namespace zelta
