/*
 * Drives the main window as a user would: entries are picked in the combos, buttons and menu
 * commands are triggered, and timer ticks are delivered by calling onTimer directly. The results
 * are read back from the widgets, the session, the settings, the profile and the protocol lines.
 * Settings that shape the first display are changed before window() is called, while clock moves
 * and scripted answers come just before the step that uses them. Dialogs and prompts never wait
 * for a person, because each test queues the reply beforehand.
 */
#include "mainwnd/MainWindow.h"
#include "resources/ResourceIds.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AnimatedButton.h"
#include "ui/ColorLabel.h"
#include "ui/PictureToggleButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QUrl>

namespace {

using MainWindowTest = WindowFixture;

// Builds the protocol line a test expects, with the date fixed at 12 March 2024 so that only the
// time of day varies. For example, record(1, "1001", "Alpha", "Code") gives
// "1;202403121001;tester;Alpha;Code;". An empty task still keeps its closing semicolon, so a
// project without a task ends in ";;".
std::string record(int status, const char* hhmm, const std::string& project, const std::string& task)
{
    return std::to_string(status) + ";20240312" + hhmm + ";tester;" + project + ";" + task + ";";
}

// Returns every entry in display order, including the " " separator and repeated names, so one
// comparison covers both the recent part and the full list.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

// Imitates a choice made by the user. Qt does not emit activated when code changes the index, so
// the signal is emitted by hand; without it the window would not learn of the choice. The function
// has to return void because ASSERT_GE leaves it with a bare return, and that return ends only
// this helper, not the calling test.
void pick(QComboBox* combo, const QString& text)
{
    // findText returns the first match, so a name that is in both parts of the list is picked from
    // the recent part at the top. It returns -1 for a missing name.
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

TEST_F(MainWindowTest, StartsWithRecentEntriesTitleStatusAndTip)
{
    // "Gone" is not among the projects, so it is dropped from the recent part; only "Beta" is left
    // above the separator. No recent tasks are set, and the task list therefore has no separator
    // at all.
    m_settings.recentProjects = {"Beta", "Gone"};
    MainWindow& m_window = window();
    EXPECT_EQ(comboTexts(m_window.projectCombo()), (QStringList{"Beta", " ", "Alpha", "Beta"}));
    EXPECT_EQ(comboTexts(m_window.taskCombo()), (QStringList{"Code", "Test"}));
    // The combo starts with nothing selected, even though its list is filled and has a recent
    // entry.
    EXPECT_EQ(m_window.projectCombo()->currentIndex(), -1);
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
    EXPECT_EQ(m_window.captionLabel()->text(), m_window.windowTitle());
    EXPECT_EQ(m_window.captionLabel()->backColour(), QColor(0xAA, 0x00, 0x66));
    EXPECT_EQ(m_window.statusLabel()->text(), QStringLiteral("ЗАДАЧА НЕ ВЫБРАНА (00:00)"));
    EXPECT_EQ(m_window.trayTip(), QStringLiteral("<нет>/<нет>"));
    EXPECT_TRUE(m_window.mainTimer().isActive());
    // Intervals are in milliseconds: the main timer ticks once a second, the animation timer ten
    // times a second.
    EXPECT_EQ(m_window.mainTimer().interval(), 1000);
    EXPECT_EQ(m_window.animationTimer().interval(), 100);
}

// Checks relations between the widgets rather than fixed coordinates, since sizes depend on the
// fonts and style in use.
TEST_F(MainWindowTest, LayoutKeepsMarginsAndHangsTheButtonsBelowTheBody)
{
    MainWindow& m_window = window();
    const QRegion shape = m_window.shapeRegion();
    const int margin = control<QLabel>(&m_window, "taskCaption")->x();
    EXPECT_EQ(m_window.shortcutButton(0)->x(), margin);
    // QRect::right() is the last column inside the rectangle, x + width - 1. The + 1 here and
    // below turns it into the outer edge, which can be compared with another widget's x or with a
    // width.
    EXPECT_EQ(m_window.shortcutButton(6)->geometry().right() + 1,
              m_window.taskCombo()->geometry().right() + 1);
    for (int i = 0; i < 7; ++i) {
        const QRect button = m_window.shortcutButton(i)->geometry();
        // The bottom row of pixels of each button must lie in the window's shape, otherwise the
        // part hanging below the body would be cut off.
        EXPECT_TRUE(shape.contains(QPoint(button.center().x(), button.bottom()))) << i;
        if (i > 0) {
            // Neighbouring buttons touch: one starts exactly where the one before it ends.
            EXPECT_EQ(m_window.shortcutButton(i - 1)->geometry().right() + 1, button.x()) << i;
        }
    }
    // Below the body's rounded corner only the buttons belong to the window.
    EXPECT_FALSE(shape.contains(QPoint(0, m_window.height() - 1)));
    EXPECT_EQ(m_window.menuButton()->x(), m_window.webButton()->x());
    EXPECT_GE(m_window.webButton()->width(), 53);
    auto* close = control<QPushButton>(&m_window, "closeButton");
    // Three pixels stay free between the close button and the right edge of the window.
    EXPECT_EQ(close->geometry().right() + 1 + 3, m_window.width());
    EXPECT_GE(m_window.width(), m_window.webButton()->geometry().right() + 1 + margin);
}

TEST_F(MainWindowTest, PickingProjectAndTaskRecordsTheChangesAndKeepsRecentLists)
{
    MainWindow& m_window = window();
    // Picking a project alone already writes a line, with an empty task; the task picked a minute
    // later adds a second line with the full pair.
    pick(m_window.projectCombo(), "Alpha");
    advance(60);
    pick(m_window.taskCombo(), "Code");
    EXPECT_EQ(protocolLines(),
              (std::vector<std::string>{record(1, "1000", "Alpha", ""), record(1, "1001", "Alpha", "Code")}));
    EXPECT_EQ(m_window.lastActionTime(), clock.now());
    // The picked project moves into the recent part at once, so it now appears both above and
    // below the separator.
    EXPECT_EQ(comboTexts(m_window.projectCombo()), (QStringList{"Alpha", " ", "Alpha", "Beta"}));
    EXPECT_EQ(m_window.projectCombo()->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(m_window.taskCombo()->currentText(), QStringLiteral("Code"));
    // The 120 seconds count from the task pick at 10:01, not from the project pick at 10:00, so
    // the label shows 00:02 rather than 00:03. The label is read after a main timer tick.
    advance(120);
    m_window.onTimer(TIMER_MAIN);
    EXPECT_EQ(m_window.statusLabel()->text(), QStringLiteral("Время работы с текущей задачей: 00:02"));
}

TEST_F(MainWindowTest, TheSeparatorActsAsNoEntry)
{
    m_settings.recentProjects = {"Beta"};
    m_settings.recentTasks = {"Test"};
    MainWindow& m_window = window();
    pick(m_window.projectCombo(), "Alpha");
    pick(m_window.taskCombo(), "Code");

    // Choosing the separator as the task clears the task but leaves the project, and the combo
    // goes back to having no selection.
    pick(m_window.taskCombo(), " ");
    EXPECT_EQ(m_session.projectText(false), "Alpha");
    EXPECT_EQ(m_session.taskText(false), "");
    EXPECT_EQ(m_window.taskCombo()->currentIndex(), -1);

    pick(m_window.taskCombo(), "Code");
    // Choosing the separator as the project clears both names, because a task is not kept without
    // its project. A task is picked again first so that there is one to clear.
    const int separator = m_window.projectCombo()->findText(" ");
    m_window.projectCombo()->setCurrentIndex(separator);
    emit m_window.projectCombo()->activated(separator);
    EXPECT_EQ(m_session.projectText(false), "");
    EXPECT_EQ(m_session.taskText(false), "");
    EXPECT_EQ(m_window.projectCombo()->currentIndex(), -1);
    EXPECT_EQ(m_window.taskCombo()->currentIndex(), -1);
}

TEST_F(MainWindowTest, AnAcceptedTaskListEditClearsTheTask)
{
    // The task list needs a file behind it here, with the same two entries that the window starts
    // with.
    writeBytes(dir.file("tasks.txt"), "Code\r\nTest\r\n");
    m_settings.tasksPath = dir.file("tasks.txt");
    MainWindow& m_window = window();
    pick(m_window.projectCombo(), "Alpha");
    pick(m_window.taskCombo(), "Code");
    // The queued step stands in for the list editor: it changes the list it is given, and
    // returning true accepts the edit.
    dialogs.listEditorSteps.push_back([](std::vector<std::string>& list) {
        list.push_back("Review");
        return true;
    });
    trigger(m_window.editTasksAction());
    // "Review" was appended last but is shown between "Code" and "Test", so the lower part is in
    // alphabetical order. "Code" stays as a recent entry although it is no longer the current
    // task.
    EXPECT_EQ(comboTexts(m_window.taskCombo()), (QStringList{"Code", " ", "Code", "Review", "Test"}));
    EXPECT_EQ(m_session.projectText(false), "Alpha");
    EXPECT_EQ(m_session.taskText(false), "");
    EXPECT_EQ(m_window.taskCombo()->currentIndex(), -1);
    // Clearing the task is recorded as well: the last line names the project with an empty task.
    // Its time is still 1000 because the clock was not advanced.
    EXPECT_EQ(protocolLines().back(), record(1, "1000", "Alpha", ""));
}

TEST_F(MainWindowTest, TitleChangesWithTheMinuteOnly)
{
    MainWindow& m_window = window();
    // Counts Qt's own change signal, so the test sees how often the title really changed and not
    // just its final text.
    int titleChanges = 0;
    QObject::connect(&m_window, &QWidget::windowTitleChanged, [&] { ++titleChanges; });
    // After 59 seconds the time is 10:00:59 and the title must stay the same. One more second
    // makes it 10:01, and the second tick within that minute must not add another change.
    advance(59);
    m_window.onTimer(TIMER_MAIN);
    EXPECT_EQ(titleChanges, 0);
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
    advance(1);
    m_window.onTimer(TIMER_MAIN);
    m_window.onTimer(TIMER_MAIN);
    EXPECT_EQ(titleChanges, 1);
    EXPECT_EQ(m_window.windowTitle(), QStringLiteral("Верталь - Time 10:01"));
    EXPECT_EQ(m_window.statusLabel()->text(), QStringLiteral("ЗАДАЧА НЕ ВЫБРАНА (00:01)"));
}

TEST_F(MainWindowTest, AnimationRunsEightFramesThenRestsAndRefreshesTheTip)
{
    // The name is 70 characters long, more than the tray tip shows, so the cut can be seen in the
    // last check of the test.
    const std::string longName(70, 'x');
    m_settings.projects.push_back(longName);
    setShortcut(2, longName, "Code");
    MainWindow& m_window = window();
    // Makes the long project current, so that the tip has a name to show.
    m_window.applyShortcut(2, false);
    std::vector<int> frames;
    for (int tick = 0; tick < 16; ++tick) {
        m_window.onTimer(TIMER_ANIMATION);
        frames.push_back(m_window.webButton()->currentFrame());
    }
    // The cycle has 16 phases. Phases 0 to 7 show the frame of the same number and phases 8 to 15
    // rest on frame 0. The first tick shows phase 0, so after 16 ticks the phase is 15.
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m_window.animationPhase(), 15);
    // The tip is cut at 63 characters. The project name alone fills them, so neither the task nor
    // the time appears.
    EXPECT_EQ(m_window.trayTip(), QString::fromStdString(std::string(63, 'x')));
}

TEST_F(MainWindowTest, CloseButtonAsksAndOnlyYesEnds)
{
    MainWindow& m_window = window();
    // The answer must be queued before the click, because the question is asked while the click is
    // being handled.
    m_prompter.answer(PromptAnswer::No);
    control<QPushButton>(&m_window, "closeButton")->click();
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Выйти из программы?");
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Question);
    // A refused exit leaves the busy count at 0 and the window running; an accepted one stops both
    // timers, hides the window and leaves the count at 1.
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(m_window.exiting());

    m_prompter.answer(PromptAnswer::Yes);
    control<QPushButton>(&m_window, "closeButton")->click();
    EXPECT_TRUE(m_window.exiting());
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(m_window.mainTimer().isActive());
    EXPECT_FALSE(m_window.animationTimer().isActive());
    EXPECT_FALSE(m_window.isVisible());
}

TEST_F(MainWindowTest, EnterAndEscapeDoNothing)
{
    MainWindow& m_window = window();
    m_window.shortcutButton(0)->setFocus();
    // None of the three keys may hide the window, start the exit or raise the exit question, even
    // with a shortcut button holding the focus.
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&m_window, Qt::Key(key));
    }
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_FALSE(m_window.exiting());
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(MainWindowTest, HideGoesToTheTrayOrToTheTaskBarWithoutOne)
{
    // The test subclass is needed here because trayShown, which simulates a desktop without a
    // tray, is set further down.
    TestMainWindow& m_window = window();
    m_window.move(30, 40);
    m_window.hideToTray();
    EXPECT_FALSE(m_window.isVisible());
    m_window.restoreFromTray();
    EXPECT_TRUE(m_window.isVisible());
    // Hiding the window also stores its position. at() throws if the value was not written, so a
    // missing entry fails the test too.
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Dialog", "x"})), m_window.x());

    m_window.trayShown = false;
    m_window.hideToTray();
    // Without a tray icon there would be no way back to a hidden window, so it is minimised
    // instead. Qt still reports a minimised window as visible.
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_TRUE(m_window.isMinimized());
}

TEST_F(MainWindowTest, NegativePositionIsNeitherStoredNorRestored)
{
    m_profile.writeNumber("Dialog", "x", -5);
    m_profile.writeNumber("Dialog", "y", 200);
    MainWindow& m_window = window();
    // One negative coordinate is enough to reject the whole stored position: y was a valid 200 and
    // is not used either.
    EXPECT_NE(m_window.y(), 200);
    m_profile.values.clear();
    m_window.move(-20, 50);
    m_window.savePosition();
    // Saving treats each coordinate by itself: x = -20 is skipped while y = 50 is written. The
    // profile was emptied first, so an old value cannot hide a missing write.
    EXPECT_FALSE(m_profile.has("Dialog", "x"));
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Dialog", "y"})), 50);
}

TEST_F(MainWindowTest, WebButtonOpensOnlyWebAndFileAddresses)
{
    MainWindow& m_window = window();
    // With no address in the profile, the button falls back to the local file Zelta.html, given as
    // a fully encoded file URL.
    EXPECT_EQ(m_window.webAddress(), QUrl::fromLocalFile(QString::fromStdString(dir.path() + "/Zelta.html"))
                                         .toString(QUrl::FullyEncoded)
                                         .toStdString());
    // The scheme decides and its case does not matter, so "HTTP:" is opened. A bare path such as
    // /usr/bin/xterm has no scheme and is refused like javascript: and smb:.
    const struct
    {
        const char* setting;
        bool opened;
    } cases[] = {{"https://example.org/zelta", true},
                 {"HTTP://example.org", true},
                 {"file:///usr/share/doc/zelta/index.html", true},
                 {"javascript:alert(1)", false},
                 {"/usr/bin/xterm", false},
                 {"smb://server/share", false}};
    for (const auto& c : cases) {
        // Emptied for each case so that the size counts only the current click. The address is
        // written while the window already exists, so it has to be read at click time.
        m_shell.opened.clear();
        m_profile.writeString("Config", "WebSite", c.setting);
        m_window.onWebButton();
        EXPECT_EQ(m_shell.opened.size(), c.opened ? 1u : 0u) << c.setting;
    }
}

TEST_F(MainWindowTest, AcceptedSettingsKeepTheShownEntries)
{
    // The files differ from the lists the window starts with: "Test" can still be picked below,
    // but it is missing from t.txt.
    writeBytes(dir.file("p.txt"), "Alpha\r\nBeta\r\n");
    writeBytes(dir.file("t.txt"), "Code\r\n");
    m_settings.projectsPath = dir.file("p.txt");
    m_settings.tasksPath = dir.file("t.txt");
    MainWindow& m_window = window();
    pick(m_window.projectCombo(), "Alpha");
    pick(m_window.taskCombo(), "Test");
    // Accepting without changing anything is enough to make the window load its lists from the
    // files again.
    dialogs.settingsSteps.push_back([](SettingsDialogData&) { return true; });
    trigger(m_window.settingsAction());
    // "Test" left the task list: the task is gone, the project stays.
    EXPECT_EQ(m_session.projectText(false), "Alpha");
    EXPECT_EQ(m_session.taskText(false), "");
    EXPECT_EQ(m_window.projectCombo()->currentText(), QStringLiteral("Alpha"));
}

TEST_F(MainWindowTest, TheBlankEntryIsNoRecentChoice)
{
    m_settings.recentProjects = {"Beta"};
    m_settings.recentTasks = {"Test"};
    MainWindow& m_window = window();
    pick(m_window.projectCombo(), "Alpha");
    pick(m_window.taskCombo(), "Code");
    pick(m_window.taskCombo(), " ");
    pick(m_window.projectCombo(), " ");
    // Each real pick goes to the front of its recent list, ahead of the older entry. The blank
    // picks that follow add nothing and remove nothing.
    EXPECT_EQ(m_settings.recentProjects, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(m_settings.recentTasks, (std::vector<std::string>{"Code", "Test"}));
}

// A project from an older installation (Windows-1251) beside a task typed today (UTF-8).
TEST_F(MainWindowTest, EachNameIsDecodedOnItsOwn)
{
    // These bytes are not valid UTF-8, which is what allows the older encoding to be recognised.
    // The task below is valid UTF-8.
    const std::string project = "\xcf\xf0\xee\xe5\xea\xf2"; // "Проект" in Windows-1251
    const std::string task = "Тестирование";
    m_settings.projects.push_back(project);
    m_settings.tasks.push_back(task);
    setShortcut(0, project, task);
    MainWindow& m_window = window();
    m_window.applyShortcut(0, false);
    m_window.onTimer(TIMER_ANIMATION);
    // Both names must come out readable in one text. Decoding the joined bytes in a single step
    // would spoil one of the two, whichever encoding was chosen.
    const QString pair = QStringLiteral("Проект / Тестирование");
    EXPECT_EQ(m_window.trayTip(), pair + QStringLiteral(" 00:00"));
    std::unique_ptr<QMenu> menu(m_window.buildTrayMenu());
    // Entry 0 is the status line with the time, entry 1 a separator and entry 2 the first usable
    // shortcut, which shows the pair without a time.
    EXPECT_EQ(menu->actions()[0]->text(), pair + QStringLiteral(" 00:00"));
    EXPECT_EQ(menu->actions()[2]->text(), pair);
    EXPECT_EQ(m_window.shortcutTip(0), pair);
}

TEST_F(MainWindowTest, ADoubleClickOnTheTrayIconRestoresAndOpensNoMenu)
{
    MainWindow& m_window = window();
    m_window.hideToTray();
    // The first click of a double click arrives as a Trigger, so the menu can only be prepared at
    // this point; the DoubleClick that follows must stop the delay.
    m_window.onTrayActivated(QSystemTrayIcon::Trigger);
    m_window.onTrayActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(m_window.isVisible());
    EXPECT_FALSE(m_window.trayMenuDelay().isActive());
    EXPECT_FALSE(m_window.trayMenu()->isVisible());

    // A single click opens the menu once the double-click time is over.
    m_window.onTrayActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(m_window.trayMenu()->isVisible());
    // Waits up to 3 seconds of real time, because the delay runs on a timer and needs the event
    // loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window.trayMenu()->isVisible(); }, 3000));
    m_window.trayMenu()->hide();
}

TEST_F(MainWindowTest, TipsShowOnAnUnfocusedWindow)
{
    MainWindow& m_window = window();
    // A second window takes the activation. Qt normally shows tool tips only in the active window,
    // so the main window has to ask for them explicitly.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(m_window.isActiveWindow());
    // Moving the pointer starts Qt's tool tip delay; the tip appears only after the event loop has
    // run for a while.
    QTest::mouseMove(m_window.projectCombo(), QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Текущий проект"));
    // The tool tip is shared by the whole application and would otherwise stay up for the tests
    // that follow.
    QToolTip::hideText();
}

} // namespace
