/*
 * Drives the main window through its own widgets, actions and timer ticks, and compares what the
 * user sees with what the session, settings, profile and protocol hold. Settings, lists and
 * shortcuts are mostly put in place before window() is called, because the window takes its
 * starting state from them. From then on time moves by advance(), and a tick helper has to follow
 * before the title, status or tray tip catches up. Dialogs and prompts are scripted, so an answer
 * or step is queued before the click that uses it up.
 */
#include "mainwindow/MainWindow.h"
#include "tests/mainwindow/WindowFixture.h"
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

namespace zelta {

namespace {

using MainWindowTest = WindowFixture;

// Builds the protocol line a change should leave: record(1, "1001", "Alpha", "Code") gives
// "1;202403121001;tester;Alpha;Code;". Day and user are fixed here and must agree with the
// fixture's clock and user. An empty task leaves two semicolons at the end, as in "Alpha;;".
std::string record(int status, const char* hhmm, const std::string& project, const std::string& task)
{
    return std::to_string(status) + ";20240312" + hhmm + ";tester;" + project + ";" + task + ";";
}

// Rows come in display order and include the separator, whose text is a single blank.
QStringList comboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

// Acts like a user's choice. Setting the index from code does not emit activated, so the signal is
// sent by hand. findText returns the first match, so a name that is also a recent entry is picked
// from the recent part. A failed ASSERT leaves this helper but not the calling test.
void pick(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

TEST_F(MainWindowTest, StartsWithRecentEntriesTitleStatusAndTip)
{
    // "Gone" is not in the project list and so is left out of the recent part. "Beta" shows twice,
    // once above the separator and once in its place in the full list.
    m_settings.recentProjects = {"Beta", "Gone"};
    MainWindow& mainWindow = window();
    EXPECT_EQ(comboTexts(projectCombo(mainWindow)), (QStringList{"Beta", " ", "Alpha", "Beta"}));
    // Without a recent task the list has no separator row either.
    EXPECT_EQ(comboTexts(taskCombo(mainWindow)), (QStringList{"Code", "Test"}));
    EXPECT_EQ(projectCombo(mainWindow)->currentIndex(), -1);
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
    EXPECT_EQ(captionLabel(mainWindow)->text(), mainWindow.windowTitle());
    EXPECT_EQ(captionLabel(mainWindow)->backColour(), QColor(0xAA, 0x00, 0x66));
    EXPECT_EQ(statusLabel(mainWindow)->text(), QStringLiteral("ЗАДАЧА НЕ ВЫБРАНА (00:00)"));
    EXPECT_EQ(mainWindow.trayTip(), QStringLiteral("<нет>/<нет>"));
    // The periods are checked here in milliseconds; the tests below call the ticks directly and
    // need not wait for them.
    EXPECT_TRUE(mainTimer(mainWindow)->isActive());
    EXPECT_EQ(mainTimer(mainWindow)->interval(), 1000);
    EXPECT_EQ(animationTimer(mainWindow)->interval(), 100);
}

TEST_F(MainWindowTest, LayoutKeepsMarginsAndHangsTheButtonsBelowTheBody)
{
    MainWindow& mainWindow = window();
    const QRegion shape = mainWindow.shapeRegion();
    const int margin = control<QLabel>(&mainWindow, "taskCaption")->x();
    EXPECT_EQ(shortcutButton(mainWindow, 0)->x(), margin);
    // QRect::right() is x + width - 1, so the added 1 gives the first pixel past the widget. The
    // last button ends flush with the task list.
    EXPECT_EQ(shortcutButton(mainWindow, 6)->geometry().right() + 1,
              taskCombo(mainWindow)->geometry().right() + 1);
    // The seven buttons touch without a gap, and the middle of each lower edge must lie inside the
    // window's shape, or that part of the button would be neither drawn nor clickable.
    for (int i = 0; i < 7; ++i) {
        const QRect button = shortcutButton(mainWindow, i)->geometry();
        EXPECT_TRUE(shape.contains(QPoint(button.center().x(), button.bottom()))) << i;
        if (i > 0) {
            EXPECT_EQ(shortcutButton(mainWindow, i - 1)->geometry().right() + 1, button.x()) << i;
        }
    }
    // Below the body's rounded corner only the buttons belong to the window.
    EXPECT_FALSE(shape.contains(QPoint(0, mainWindow.height() - 1)));
    EXPECT_EQ(menuButton(mainWindow)->x(), webButton(mainWindow)->x());
    EXPECT_GE(webButton(mainWindow)->width(), 53);
    auto* close = control<QPushButton>(&mainWindow, "closeButton");
    // Three pixels stay free on the right: in a window 400 wide, right() of the button would be
    // 396, and 396 + 1 + 3 = 400.
    EXPECT_EQ(close->geometry().right() + 1 + 3, mainWindow.width());
    EXPECT_GE(mainWindow.width(), webButton(mainWindow)->geometry().right() + 1 + margin);
    // Each caption stands on its list's line.
    for (const auto& [caption, combo] : {std::pair{"projectCaption", projectCombo(mainWindow)},
                                         std::pair{"taskCaption", taskCombo(mainWindow)}}) {
        // One pixel of tolerance is needed because center() works in whole pixels, so an even and
        // an odd height can round differently.
        const QRect label = control<QLabel>(&mainWindow, caption)->geometry();
        EXPECT_NEAR(label.center().y(), combo->geometry().center().y(), 1) << caption;
        EXPECT_LT(label.right(), combo->x()) << caption;
    }
}

TEST_F(MainWindowTest, PickingProjectAndTaskRecordsTheChangesAndKeepsRecentLists)
{
    MainWindow& mainWindow = window();
    // The project is recorded at once with an empty task, and the task picked a minute later gives
    // a second line instead of completing the first.
    pick(projectCombo(mainWindow), "Alpha");
    advance(60);
    pick(taskCombo(mainWindow), "Code");
    EXPECT_EQ(protocolLines(),
              (std::vector<std::string>{record(1, "1000", "Alpha", ""), record(1, "1001", "Alpha", "Code")}));
    EXPECT_EQ(mainWindow.lastActionTime(), clock.now());
    EXPECT_EQ(comboTexts(projectCombo(mainWindow)), (QStringList{"Alpha", " ", "Alpha", "Beta"}));
    EXPECT_EQ(projectCombo(mainWindow)->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(taskCombo(mainWindow)->currentText(), QStringLiteral("Code"));
    // The status counts from the last change. Three minutes have passed since the project was
    // picked but two since the task, hence 00:02.
    advance(120);
    mainTick(mainWindow);
    EXPECT_EQ(statusLabel(mainWindow)->text(), QStringLiteral("Время работы с текущей задачей: 00:02"));
}

TEST_F(MainWindowTest, TheSeparatorActsAsNoEntry)
{
    // A list has a separator row when it has recent entries, so both lists get one here.
    m_settings.recentProjects = {"Beta"};
    m_settings.recentTasks = {"Test"};
    MainWindow& mainWindow = window();
    pick(projectCombo(mainWindow), "Alpha");
    pick(taskCombo(mainWindow), "Code");

    // The blank row in the task list clears the task and leaves the project alone.
    pick(taskCombo(mainWindow), " ");
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "Alpha");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "");
    EXPECT_EQ(taskCombo(mainWindow)->currentIndex(), -1);

    // A task is set again so that clearing the project below has one to take with it.
    pick(taskCombo(mainWindow), "Code");
    const int separator = projectCombo(mainWindow)->findText(" ");
    projectCombo(mainWindow)->setCurrentIndex(separator);
    emit projectCombo(mainWindow)->activated(separator);
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "");
    EXPECT_EQ(projectCombo(mainWindow)->currentIndex(), -1);
    EXPECT_EQ(taskCombo(mainWindow)->currentIndex(), -1);
}

TEST_F(MainWindowTest, AnAcceptedTaskListEditClearsTheTask)
{
    writeBytes(dir.file("tasks.txt"), "Code\r\nTest\r\n");
    m_settings.tasksPath = dir.file("tasks.txt");
    MainWindow& mainWindow = window();
    pick(projectCombo(mainWindow), "Alpha");
    pick(taskCombo(mainWindow), "Code");
    // The step edits the list in place, and returning true stands for OK. The new name is added at
    // the end but appears in sorted order, between "Code" and "Test".
    dialogs.listEditorSteps.push_back([](std::vector<std::string>& list) {
        list.push_back("Review");
        return true;
    });
    trigger(action(mainWindow, "editTasksAction"));
    EXPECT_EQ(comboTexts(taskCombo(mainWindow)), (QStringList{"Code", " ", "Code", "Review", "Test"}));
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "Alpha");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "");
    EXPECT_EQ(taskCombo(mainWindow)->currentIndex(), -1);
    // Dropping the task is a change like the others and is recorded with an empty task. The clock
    // has not moved, so the time is still 1000.
    EXPECT_EQ(protocolLines().back(), record(1, "1000", "Alpha", ""));
}

TEST_F(MainWindowTest, TitleChangesWithTheMinuteOnly)
{
    MainWindow& mainWindow = window();
    int titleChanges = 0;
    QObject::connect(&mainWindow, &QWidget::windowTitleChanged, [&] { ++titleChanges; });
    // At 59 seconds the shown minute is still 10:00, so the tick must leave the title alone. One
    // more second makes it 10:01, and the second tick within that minute must not signal a change
    // again.
    advance(59);
    mainTick(mainWindow);
    EXPECT_EQ(titleChanges, 0);
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
    advance(1);
    mainTick(mainWindow);
    mainTick(mainWindow);
    EXPECT_EQ(titleChanges, 1);
    EXPECT_EQ(mainWindow.windowTitle(), QStringLiteral("Верталь - Time 10:01"));
    // Time without a task is counted too.
    EXPECT_EQ(statusLabel(mainWindow)->text(), QStringLiteral("ЗАДАЧА НЕ ВЫБРАНА (00:01)"));
}

TEST_F(MainWindowTest, AnimationRunsEightFramesThenRestsAndRefreshesTheTip)
{
    // Seventy characters exceed the 63 that the tray tip keeps, so the cut falls inside the
    // project name and the task and time drop out.
    const std::string longName(70, 'x');
    addProject(longName);
    setShortcut(2, longName, "Code");
    MainWindow& mainWindow = window();
    trigger(shortcutAction(mainWindow, 2));
    std::vector<int> frames;
    // Sixteen ticks are one full cycle: phases 0 to 7 show their own frame, phases 8 to 15 rest on
    // frame 0. The first tick gives phase 0, so the last one leaves phase 15.
    for (int tick = 0; tick < 16; ++tick) {
        animationTick(mainWindow);
        frames.push_back(webButton(mainWindow)->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(mainWindow.animationPhase(), 15);
    EXPECT_EQ(mainWindow.trayTip(), QString::fromStdString(std::string(63, 'x')));
}

TEST_F(MainWindowTest, CloseButtonAsksAndOnlyYesEnds)
{
    MainWindow& mainWindow = window();
    // The answer must be queued before the click, since the prompt is answered while click() is
    // still running.
    m_prompter.answer(PromptAnswer::No);
    control<QPushButton>(&mainWindow, "closeButton")->click();
    ASSERT_EQ(m_prompter.shown.size(), 1u);
    EXPECT_EQ(m_prompter.shown[0].text, "Выйти из программы?");
    EXPECT_EQ(m_prompter.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(mainWindow.exiting());

    // Yes stops both timers and hides the window, so no tick works on a window that is on its way
    // out.
    m_prompter.answer(PromptAnswer::Yes);
    control<QPushButton>(&mainWindow, "closeButton")->click();
    EXPECT_TRUE(mainWindow.exiting());
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(mainTimer(mainWindow)->isActive());
    EXPECT_FALSE(animationTimer(mainWindow)->isActive());
    EXPECT_FALSE(mainWindow.isVisible());
}

TEST_F(MainWindowTest, EnterAndEscapeDoNothing)
{
    MainWindow& mainWindow = window();
    // Qt dialogs by default close on Escape and press a button on Enter. Here neither key may hide
    // the window, start the exit or bring up the closing question.
    shortcutButton(mainWindow, 0)->setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&mainWindow, Qt::Key(key));
    }
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(mainWindow.exiting());
    EXPECT_TRUE(m_prompter.shown.empty());
}

TEST_F(MainWindowTest, HideGoesToTheTrayOrToTheTaskBarWithoutOne)
{
    TestMainWindow& mainWindow = window();
    mainWindow.move(30, 40);
    mainWindow.hideToTray();
    EXPECT_FALSE(mainWindow.isVisible());
    mainWindow.restoreFromTray();
    EXPECT_TRUE(mainWindow.isVisible());
    // Hiding has stored the position. The stored value is in screen pixels and equals x() as long
    // as the scale factor is 1.
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Dialog", "x"})), mainWindow.x());

    // Without a tray icon a hidden window could not be brought back, so it is minimized instead.
    // Qt still reports a minimized window as visible.
    mainWindow.trayShown = false;
    mainWindow.hideToTray();
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_TRUE(mainWindow.isMinimized());
}

TEST_F(MainWindowTest, NegativePositionIsNeitherStoredNorRestored)
{
    // One negative coordinate rejects the stored pair as a whole: x is -5, so the valid y of 200
    // is not used either.
    m_profile.writeNumber("Dialog", "x", -5);
    m_profile.writeNumber("Dialog", "y", 200);
    MainWindow& mainWindow = window();
    EXPECT_NE(mainWindow.y(), 200);
    m_profile.values.clear();
    // Saving judges each coordinate by itself: -20 is skipped while 50 is written.
    mainWindow.move(-20, 50);
    mainWindow.savePosition();
    EXPECT_FALSE(m_profile.has("Dialog", "x"));
    EXPECT_EQ(std::get<std::int32_t>(m_profile.values.at({"Dialog", "y"})), 50);
}

TEST_F(MainWindowTest, WebButtonOpensOnlyWebAndFileAddresses)
{
    MainWindow& mainWindow = window();
    // With no address configured, the button falls back to the local page in the program's
    // directory, given as an encoded file URL.
    EXPECT_EQ(mainWindow.webAddress(), QUrl::fromLocalFile(QString::fromStdString(dir.path() + "/Zelta.html"))
                                           .toString(QUrl::FullyEncoded)
                                           .toStdString());
    // The scheme decides, whatever its case. A bare path has no scheme and is refused even though
    // it names a local file.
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
        // Clearing the list lets its size tell whether this one click opened something. The
        // setting is written after the window was made, so the click has to read the profile
        // afresh.
        m_shell.opened.clear();
        m_profile.writeString("Config", "WebSite", c.setting);
        webButton(mainWindow)->click();
        EXPECT_EQ(m_shell.opened.size(), c.opened ? 1u : 0u) << c.setting;
    }
}

TEST_F(MainWindowTest, AcceptedSettingsKeepTheShownEntries)
{
    writeBytes(dir.file("p.txt"), "Alpha\r\nBeta\r\n");
    // This file lacks "Test", which the list in memory still offers, so the task can be picked
    // below and then vanishes once the files are read on accepting the settings.
    writeBytes(dir.file("t.txt"), "Code\r\n");
    m_settings.projectsPath = dir.file("p.txt");
    m_settings.tasksPath = dir.file("t.txt");
    MainWindow& mainWindow = window();
    pick(projectCombo(mainWindow), "Alpha");
    pick(taskCombo(mainWindow), "Test");
    // Accepts the dialog without changing a value.
    dialogs.settingsSteps.push_back([](SettingsDialogData&) { return true; });
    trigger(action(mainWindow, "settingsAction"));
    // "Test" left the task list: the task is gone, the project stays.
    EXPECT_EQ(m_session.projectText(EmptyName::Blank), "Alpha");
    EXPECT_EQ(m_session.taskText(EmptyName::Blank), "");
    EXPECT_EQ(projectCombo(mainWindow)->currentText(), QStringLiteral("Alpha"));
}

TEST_F(MainWindowTest, TheBlankEntryIsNoRecentChoice)
{
    m_settings.recentProjects = {"Beta"};
    m_settings.recentTasks = {"Test"};
    MainWindow& mainWindow = window();
    pick(projectCombo(mainWindow), "Alpha");
    pick(taskCombo(mainWindow), "Code");
    // The blank rows are chosen last, so if they counted as choices they would stand first in the
    // recent lists, which put the newest entry in front.
    pick(taskCombo(mainWindow), " ");
    pick(projectCombo(mainWindow), " ");
    EXPECT_EQ(m_settings.recentProjects, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(m_settings.recentTasks, (std::vector<std::string>{"Code", "Test"}));
}

// A project from an older installation (Windows-1251) beside a task typed today (UTF-8).
TEST_F(MainWindowTest, EachNameIsDecodedOnItsOwn)
{
    // 0xCF opens a two-byte UTF-8 sequence that 0xF0 cannot continue, so these bytes are not valid
    // UTF-8, while the task's are. Decoding the joined pair in one encoding would garble one of
    // the two names.
    const std::string project = "\xcf\xf0\xee\xe5\xea\xf2"; // "Проект" in Windows-1251
    const std::string task = "Тестирование";
    addProject(project);
    addTask(task);
    setShortcut(0, project, task);
    MainWindow& mainWindow = window();
    trigger(shortcutAction(mainWindow, 0));
    animationTick(mainWindow);
    const QString pair = QStringLiteral("Проект / Тестирование");
    EXPECT_EQ(mainWindow.trayTip(), pair + QStringLiteral(" 00:00"));
    // The caller owns the built menu. Entry 0 is the status, 1 a separator and 2 the first usable
    // shortcut.
    std::unique_ptr<QMenu> menu(mainWindow.buildTrayMenu());
    EXPECT_EQ(menu->actions()[0]->text(), pair + QStringLiteral(" 00:00"));
    EXPECT_EQ(menu->actions()[2]->text(), pair);
    EXPECT_EQ(mainWindow.shortcutTip(0), pair);
}

TEST_F(MainWindowTest, ADoubleClickOnTheTrayIconRestoresAndOpensNoMenu)
{
    MainWindow& mainWindow = window();
    mainWindow.hideToTray();
    // A double click begins with an ordinary Trigger. That click may therefore only start the
    // delay, which the DoubleClick then has to stop, or the menu would pop up over the restored
    // window.
    activateTray(mainWindow, QSystemTrayIcon::Trigger);
    activateTray(mainWindow, QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(mainWindow.isVisible());
    EXPECT_FALSE(trayMenuDelay(mainWindow)->isActive());
    EXPECT_FALSE(mainWindow.trayMenu()->isVisible());

    // A single click opens the menu once the double-click time is over.
    activateTray(mainWindow, QSystemTrayIcon::Trigger);
    EXPECT_FALSE(mainWindow.trayMenu()->isVisible());
    // qWaitFor runs the event loop, without which the delay timer could not fire.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mainWindow.trayMenu()->isVisible(); }, 3000));
    mainWindow.trayMenu()->hide();
}

TEST_F(MainWindowTest, TipsShowOnAnUnfocusedWindow)
{
    MainWindow& mainWindow = window();
    // Qt shows tool tips on active windows only, unless a widget asks for them with
    // WA_AlwaysShowToolTips. A second window takes the activation so that this case is really
    // tested.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(mainWindow.isActiveWindow());
    QTest::mouseMove(projectCombo(mainWindow), QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Текущий проект"));
    // The tip is global to the application and would otherwise still be up when the next test
    // starts.
    QToolTip::hideText();
}

} // namespace

} // namespace zelta
