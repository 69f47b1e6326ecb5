#include "mainwnd/TrackerDlg.h"
#include "resources/ResourceIds.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/ColorLabel.h"
#include "ui/OwnerDrawButton.h"
#include "ui/RGBButton.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QUrl>

namespace {

using CMainWindow = CWindowFixture;

std::string Record(int status, const char* hhmm, const std::string& project, const std::string& task)
{
    return std::to_string(status) + ";20240312" + hhmm + ";tester;" + project + ";" + task + ";";
}

QStringList ComboTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i) {
        texts << combo->itemText(i);
    }
    return texts;
}

void Pick(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

TEST_F(CMainWindow, StartsWithRecentEntriesTitleStatusAndTip)
{
    settings.recentProjects = {"Beta", "Gone"};
    CTrackerDlg& window = Window();
    EXPECT_EQ(ComboTexts(window.ProjectCombo()), (QStringList{"Beta", " ", "Alpha", "Beta"}));
    EXPECT_EQ(ComboTexts(window.TaskCombo()), (QStringList{"Code", "Test"}));
    EXPECT_EQ(window.ProjectCombo()->currentIndex(), -1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
    EXPECT_EQ(window.CaptionLabel()->text(), window.windowTitle());
    EXPECT_EQ(window.CaptionLabel()->BackColour(), QColor(0xAA, 0x00, 0x66));
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("ЗАДАЧА НЕ ВЫБРАНА (00:00)"));
    EXPECT_EQ(window.TrayTip(), QStringLiteral("<нет>/<нет>"));
    EXPECT_TRUE(window.MainTimer().isActive());
    EXPECT_EQ(window.MainTimer().interval(), 1000);
    EXPECT_EQ(window.AnimationTimer().interval(), 100);
}

TEST_F(CMainWindow, LayoutKeepsMarginsAndHangsTheButtonsBelowTheBody)
{
    CTrackerDlg& window = Window();
    const QRegion shape = window.ShapeRegion();
    const int margin = Control<QLabel>(&window, "taskCaption")->x();
    EXPECT_EQ(window.ShortcutButton(0)->x(), margin);
    EXPECT_EQ(window.ShortcutButton(6)->geometry().right() + 1, window.TaskCombo()->geometry().right() + 1);
    for (int i = 0; i < 7; ++i) {
        const QRect button = window.ShortcutButton(i)->geometry();
        EXPECT_TRUE(shape.contains(QPoint(button.center().x(), button.bottom()))) << i;
        if (i > 0) {
            EXPECT_EQ(window.ShortcutButton(i - 1)->geometry().right() + 1, button.x()) << i;
        }
    }
    // Below the body's rounded corner only the buttons belong to the window.
    EXPECT_FALSE(shape.contains(QPoint(0, window.height() - 1)));
    EXPECT_EQ(window.MenuButton()->x(), window.WebButton()->x());
    EXPECT_GE(window.WebButton()->width(), 53);
    auto* close = Control<QPushButton>(&window, "closeButton");
    EXPECT_EQ(close->geometry().right() + 1 + 3, window.width());
    EXPECT_GE(window.width(), window.WebButton()->geometry().right() + 1 + margin);
}

TEST_F(CMainWindow, PickingProjectAndTaskRecordsTheChangesAndKeepsRecentLists)
{
    CTrackerDlg& window = Window();
    Pick(window.ProjectCombo(), "Alpha");
    Advance(60);
    Pick(window.TaskCombo(), "Code");
    EXPECT_EQ(ProtocolLines(),
              (std::vector<std::string>{Record(1, "1000", "Alpha", ""), Record(1, "1001", "Alpha", "Code")}));
    EXPECT_EQ(window.LastActionTime(), clock.Now());
    EXPECT_EQ(ComboTexts(window.ProjectCombo()), (QStringList{"Alpha", " ", "Alpha", "Beta"}));
    EXPECT_EQ(window.ProjectCombo()->currentText(), QStringLiteral("Alpha"));
    EXPECT_EQ(window.TaskCombo()->currentText(), QStringLiteral("Code"));
    Advance(120);
    window.OnTimer(TIMER_MAIN);
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("Время работы с текущей задачей: 00:02"));
}

TEST_F(CMainWindow, TheSeparatorActsAsNoEntry)
{
    settings.recentProjects = {"Beta"};
    settings.recentTasks = {"Test"};
    CTrackerDlg& window = Window();
    Pick(window.ProjectCombo(), "Alpha");
    Pick(window.TaskCombo(), "Code");

    Pick(window.TaskCombo(), " ");
    EXPECT_EQ(session.ProjectText(false), "Alpha");
    EXPECT_EQ(session.TaskText(false), "");
    EXPECT_EQ(window.TaskCombo()->currentIndex(), -1);

    Pick(window.TaskCombo(), "Code");
    const int separator = window.ProjectCombo()->findText(" ");
    window.ProjectCombo()->setCurrentIndex(separator);
    emit window.ProjectCombo()->activated(separator);
    EXPECT_EQ(session.ProjectText(false), "");
    EXPECT_EQ(session.TaskText(false), "");
    EXPECT_EQ(window.ProjectCombo()->currentIndex(), -1);
    EXPECT_EQ(window.TaskCombo()->currentIndex(), -1);
}

TEST_F(CMainWindow, AnAcceptedTaskListEditClearsTheTask)
{
    WriteBytes(dir.File("tasks.txt"), "Code\r\nTest\r\n");
    settings.tasksPath = dir.File("tasks.txt");
    CTrackerDlg& window = Window();
    Pick(window.ProjectCombo(), "Alpha");
    Pick(window.TaskCombo(), "Code");
    dialogs.listEditorSteps.push_back([](std::vector<std::string>& list) {
        list.push_back("Review");
        return true;
    });
    Trigger(window.EditTasksAction());
    EXPECT_EQ(ComboTexts(window.TaskCombo()), (QStringList{"Code", " ", "Code", "Review", "Test"}));
    EXPECT_EQ(session.ProjectText(false), "Alpha");
    EXPECT_EQ(session.TaskText(false), "");
    EXPECT_EQ(window.TaskCombo()->currentIndex(), -1);
    EXPECT_EQ(ProtocolLines().back(), Record(1, "1000", "Alpha", ""));
}

TEST_F(CMainWindow, TitleChangesWithTheMinuteOnly)
{
    CTrackerDlg& window = Window();
    int titleChanges = 0;
    QObject::connect(&window, &QWidget::windowTitleChanged, [&] { ++titleChanges; });
    Advance(59);
    window.OnTimer(TIMER_MAIN);
    EXPECT_EQ(titleChanges, 0);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Верталь - Time 10:00"));
    Advance(1);
    window.OnTimer(TIMER_MAIN);
    window.OnTimer(TIMER_MAIN);
    EXPECT_EQ(titleChanges, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Верталь - Time 10:01"));
    EXPECT_EQ(window.StatusLabel()->text(), QStringLiteral("ЗАДАЧА НЕ ВЫБРАНА (00:01)"));
}

TEST_F(CMainWindow, AnimationRunsEightFramesThenRestsAndRefreshesTheTip)
{
    const std::string longName(70, 'x');
    settings.projects.push_back(longName);
    SetShortcut(2, longName, "Code");
    CTrackerDlg& window = Window();
    window.ApplyShortcut(2, false);
    std::vector<int> frames;
    for (int tick = 0; tick < 16; ++tick) {
        window.OnTimer(TIMER_ANIMATION);
        frames.push_back(window.WebButton()->CurrentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(window.AnimationPhase(), 15);
    EXPECT_EQ(window.TrayTip(), QString::fromStdString(std::string(63, 'x')));
}

TEST_F(CMainWindow, CloseButtonAsksAndOnlyYesEnds)
{
    CTrackerDlg& window = Window();
    prompter.Answer(PromptAnswer::No);
    Control<QPushButton>(&window, "closeButton")->click();
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "Выйти из программы?");
    EXPECT_EQ(prompter.shown[0].icon, PromptIcon::Question);
    EXPECT_EQ(busy, 0);
    EXPECT_FALSE(window.Exiting());

    prompter.Answer(PromptAnswer::Yes);
    Control<QPushButton>(&window, "closeButton")->click();
    EXPECT_TRUE(window.Exiting());
    EXPECT_EQ(busy, 1);
    EXPECT_FALSE(window.MainTimer().isActive());
    EXPECT_FALSE(window.AnimationTimer().isActive());
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CMainWindow, EnterAndEscapeDoNothing)
{
    CTrackerDlg& window = Window();
    window.ShortcutButton(0)->setFocus();
    for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        QTest::keyClick(&window, Qt::Key(key));
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.Exiting());
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(CMainWindow, HideGoesToTheTrayOrToTheTaskBarWithoutOne)
{
    CTestTrackerDlg& window = Window();
    window.move(30, 40);
    window.HideToTray();
    EXPECT_FALSE(window.isVisible());
    window.RestoreFromTray();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(std::get<std::int32_t>(profile.values.at({"Dialog", "x"})), window.x());

    window.trayAvailable = false;
    window.HideToTray();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.isMinimized());
}

TEST_F(CMainWindow, NegativePositionIsNeitherStoredNorRestored)
{
    profile.WriteNumber("Dialog", "x", -5);
    profile.WriteNumber("Dialog", "y", 200);
    CTrackerDlg& window = Window();
    EXPECT_NE(window.y(), 200);
    profile.values.clear();
    window.move(-20, 50);
    window.SavePosition();
    EXPECT_FALSE(profile.Has("Dialog", "x"));
    EXPECT_EQ(std::get<std::int32_t>(profile.values.at({"Dialog", "y"})), 50);
}

TEST_F(CMainWindow, WebButtonOpensOnlyWebAndFileAddresses)
{
    CTrackerDlg& window = Window();
    EXPECT_EQ(window.WebAddress(), QUrl::fromLocalFile(QString::fromStdString(dir.Path() + "/Zelta.html"))
                                       .toString(QUrl::FullyEncoded)
                                       .toStdString());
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
        shell.opened.clear();
        profile.WriteString("Config", "WebSite", c.setting);
        window.OnWebButton();
        EXPECT_EQ(shell.opened.size(), c.opened ? 1u : 0u) << c.setting;
    }
}

TEST_F(CMainWindow, AcceptedSettingsKeepTheShownEntries)
{
    WriteBytes(dir.File("p.txt"), "Alpha\r\nBeta\r\n");
    WriteBytes(dir.File("t.txt"), "Code\r\n");
    settings.projectsPath = dir.File("p.txt");
    settings.tasksPath = dir.File("t.txt");
    CTrackerDlg& window = Window();
    Pick(window.ProjectCombo(), "Alpha");
    Pick(window.TaskCombo(), "Test");
    dialogs.settingsSteps.push_back([](CConfDlgData&) { return true; });
    Trigger(window.SettingsAction());
    // "Test" left the task list: the task is gone, the project stays.
    EXPECT_EQ(session.ProjectText(false), "Alpha");
    EXPECT_EQ(session.TaskText(false), "");
    EXPECT_EQ(window.ProjectCombo()->currentText(), QStringLiteral("Alpha"));
}

TEST_F(CMainWindow, TheBlankEntryIsNoRecentChoice)
{
    settings.recentProjects = {"Beta"};
    settings.recentTasks = {"Test"};
    CTrackerDlg& window = Window();
    Pick(window.ProjectCombo(), "Alpha");
    Pick(window.TaskCombo(), "Code");
    Pick(window.TaskCombo(), " ");
    Pick(window.ProjectCombo(), " ");
    EXPECT_EQ(settings.recentProjects, (std::vector<std::string>{"Alpha", "Beta"}));
    EXPECT_EQ(settings.recentTasks, (std::vector<std::string>{"Code", "Test"}));
}

// A project from an older installation (Windows-1251) beside a task typed today (UTF-8).
TEST_F(CMainWindow, EachNameIsDecodedOnItsOwn)
{
    const std::string project = "\xcf\xf0\xee\xe5\xea\xf2"; // "Проект" in Windows-1251
    const std::string task = "Тестирование";
    settings.projects.push_back(project);
    settings.tasks.push_back(task);
    SetShortcut(0, project, task);
    CTrackerDlg& window = Window();
    window.ApplyShortcut(0, false);
    window.OnTimer(TIMER_ANIMATION);
    const QString pair = QStringLiteral("Проект / Тестирование");
    EXPECT_EQ(window.TrayTip(), pair + QStringLiteral(" 00:00"));
    std::unique_ptr<QMenu> menu(window.BuildTrayMenu());
    EXPECT_EQ(menu->actions()[0]->text(), pair + QStringLiteral(" 00:00"));
    EXPECT_EQ(menu->actions()[2]->text(), pair);
    EXPECT_EQ(window.ShortcutTip(0), pair);
}

TEST_F(CMainWindow, ADoubleClickOnTheTrayIconRestoresAndOpensNoMenu)
{
    CTrackerDlg& window = Window();
    window.HideToTray();
    window.OnTrayActivated(QSystemTrayIcon::Trigger);
    window.OnTrayActivated(QSystemTrayIcon::DoubleClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.TrayMenuDelay().isActive());
    EXPECT_FALSE(window.TrayMenu()->isVisible());

    // A single click opens the menu once the double-click time is over.
    window.OnTrayActivated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(window.TrayMenu()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.TrayMenu()->isVisible(); }, 3000));
    window.TrayMenu()->hide();
}

TEST_F(CMainWindow, TipsShowOnAnUnfocusedWindow)
{
    CTrackerDlg& window = Window();
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(window.isActiveWindow());
    QTest::mouseMove(window.ProjectCombo(), QPoint(5, 5));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Текущий проект"));
    QToolTip::hideText();
}

} // namespace
