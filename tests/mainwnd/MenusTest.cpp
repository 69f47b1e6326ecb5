/*
 * Builds the tray menu and the main menu in different states and compares their entries, then runs
 * their commands and checks the effect. The window owns the actions, while each build returns a
 * fresh menu that the caller has to delete, so the tests hold it in a unique_ptr. Some tests
 * trigger an action directly; others press Return in an open menu, where the command is queued and
 * runs only after posted events are delivered. Replies for dialogs are queued before the command
 * that opens them.
 */
#include "mainwnd/MainWindow.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AboutDialog.h"
#include "ui/MenuBuilder.h"
#include "ui/PictureToggleButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

using MenusTest = WindowFixture;

// Lists the entries in order with "-" for a separator. The text is the raw action text, so an
// escaped ampersand appears as "&&".
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

TEST_F(MenusTest, TrayMenuFollowsTaskAndUsableShortcuts)
{
    // "Gone" is not a known project, so this shortcut is unusable and gets no entry.
    setShortcut(0, "Gone", "Code");
    MainWindow& m_window = window();
    std::unique_ptr<QMenu> bare(m_window.buildTrayMenu());
    // With no usable shortcut and no current task the middle section is empty, which leaves two
    // separators next to each other.
    EXPECT_EQ(menuTexts(bare.get()), (QStringList{"<нет> 00:00", "-", "-", "Показать", "-", "Выход"}));
    EXPECT_EQ(bare->actions().front(), m_window.trayStatusAction());
    EXPECT_EQ(bare->defaultAction(), m_window.trayStatusAction());

    // Set after the window and the first menu exist: the next build must pick up the shortcuts,
    // the task list and the current pair as they are then.
    setShortcut(1, "Alpha", "Code");
    setShortcut(4, "Beta", "R&D");
    m_settings.tasks.push_back("R&D");
    m_window.applyShortcut(1, false);
    // 125 seconds are 2 full minutes and 5 seconds, shown as 00:02.
    advance(125);
    std::unique_ptr<QMenu> full(m_window.buildTrayMenu());
    // A single "&" in a menu text marks a keyboard shortcut and would vanish from the name, so
    // "R&D" has to be written as "R&&D". The entry for clearing the task appears only now that
    // there is a task to clear.
    EXPECT_EQ(menuTexts(full.get()), (QStringList{"Alpha / Code 00:02", "-", "Alpha / Code", "Beta / R&&D",
                                                  "Снять задачу", "-", "Показать", "-", "Выход"}));
    // Shortcut 0 has no entry, so the first one after the separator belongs to shortcut 1; an
    // action keeps the number of its slot, not its place in the menu.
    EXPECT_EQ(full->actions()[2], m_window.shortcutAction(1));
}

TEST_F(MenusTest, ALongCaptionIsElidedInTheMiddleWithTheWholeTextInItsTip)
{
    // Distinct words at the start and the end show which parts survive. The whole caption has 326
    // characters, and the cut must fall in the middle so that both names stay recognisable.
    const std::string project = "Project " + std::string(150, 'p') + " start";
    const std::string task = "Task " + std::string(150, 't') + " end";
    m_settings.projects.push_back(project);
    m_settings.tasks.push_back(task);
    setShortcut(0, project, task);
    MainWindow& m_window = window();
    std::unique_ptr<QMenu> menu(m_window.buildTrayMenu());
    const QAction* item = menu->actions()[2];
    EXPECT_EQ(item->toolTip(), QString::fromStdString(project + " / " + task));
    EXPECT_TRUE(item->text().startsWith(QStringLiteral("Project ppp")));
    EXPECT_TRUE(item->text().endsWith(QStringLiteral("ttt end")));
    // U+2026 is the single ellipsis character that marks the cut.
    EXPECT_TRUE(item->text().contains(QChar(0x2026)));
    // Compares with the width of the uncut text in the same font instead of a fixed number of
    // pixels, so the check holds for different fonts.
    EXPECT_LT(menu->sizeHint().width(), QFontMetrics(menu->font()).horizontalAdvance(item->toolTip()) / 2);
    // QMenu does not show the tips of its actions by default, so without this switch the full text
    // could not be reached.
    EXPECT_TRUE(menu->toolTipsVisible());
}

TEST_F(MenusTest, EditMenuFollowsTheInstallType)
{
    // Type 1 offers both lists, type 2 only the tasks and type 3 neither; shortcuts and protocol
    // are always there. The separator above the shortcuts goes away together with the last list.
    const struct
    {
        int installType;
        QStringList items;
    } cases[] = {
        {1, {"Список проектов", "Список задач", "-", "Ярлыки", "-", "Протокол"}},
        {2, {"Список задач", "-", "Ярлыки", "-", "Протокол"}},
        {3, {"Ярлыки", "-", "Протокол"}},
    };
    MainWindow& m_window = window();
    for (const auto& c : cases) {
        // Changed on the existing window, so each build has to read the setting again.
        m_settings.installType = c.installType;
        // The values run false, true, false, so the check mark has to be both set and removed
        // between builds.
        m_settings.topmost = c.installType == 2;
        std::unique_ptr<QMenu> menu(m_window.buildMainMenu());
        // Finds the submenu through the shortcuts command, the one that is present for every
        // install type.
        QMenu* edit = MenuBuilder::menuOf(menu.get(), m_window.editShortcutsAction());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(menuTexts(edit), c.items) << c.installType;
        EXPECT_EQ(MenuBuilder::menuOf(menu.get(), m_window.topmostAction()), menu.get());
        EXPECT_EQ(m_window.topmostAction()->isChecked(), m_settings.topmost);
    }
}

TEST_F(MenusTest, TheMainMenuShowsEachCommandOfTheWindowUnderItsText)
{
    MainWindow& m_window = window();
    std::unique_ptr<QMenu> menu(m_window.buildMainMenu());
    const std::pair<QAction*, const char*> items[] = {
        {m_window.topmostAction(), "Поверх всех окон"},
        {m_window.settingsAction(), "Настройка"},
        {m_window.editProjectsAction(), "Список проектов"},
        {m_window.editTasksAction(), "Список задач"},
        {m_window.editShortcutsAction(), "Ярлыки"},
        {m_window.editProtocolAction(), "Протокол"},
        {m_window.statisticsAction(), "Статистический отчет"},
        {m_window.summaryAction(), "Итоговый отчет"},
        {m_window.chartAction(), "Диаграмма…"},
        {m_window.exportAction(), "Экспорт протокола"},
        {m_window.helpAction(), "Справка"},
        {m_window.aboutAction(), "О программе"},
    };
    // menuOf returns the menu that holds an action, so a null result means the command cannot be
    // reached from the main menu at all.
    for (const auto& [action, text] : items) {
        EXPECT_NE(MenuBuilder::menuOf(menu.get(), action), nullptr) << text;
        EXPECT_EQ(action->text(), QString::fromUtf8(text));
    }
}

TEST_F(MenusTest, MenuCommandsOpenTheReportDialogAndTheProtocolEditor)
{
    MainWindow& m_window = window();
    // These are dialog titles and not menu texts: the chart entry ends in an ellipsis while its
    // dialog does not, and the export has a different title altogether.
    const std::pair<QAction*, const char*> reports[] = {
        {m_window.statisticsAction(), "Статистический отчет"},
        {m_window.summaryAction(), "Итоговый отчет"},
        {m_window.chartAction(), "Диаграмма"},
        {m_window.exportAction(), "Протокол работы"},
    };
    for (const auto& [action, title] : reports) {
        // One reply is queued for each command; returning false cancels the dialog, so no report
        // is made.
        dialogs.reportSteps.push_back([](ReportDialogData&) { return false; });
        trigger(action);
        // Has to stop the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(dialogs.reportsShown.empty()) << title;
        EXPECT_EQ(dialogs.reportsShown.back().title, title);
        EXPECT_EQ(dialogs.reportsShown.back().choice.protocolPath, m_settings.getProtoPath());
    }
    EXPECT_EQ(dialogs.reportsShown.size(), 4u);

    // Taken before the editor opens, so that cancelling can be compared with the exact earlier
    // contents.
    const std::vector<std::string> before = protocolLines();
    dialogs.editorSteps.push_back([](ProtocolEditorData&) { return false; });
    trigger(m_window.editProtocolAction());
    ASSERT_EQ(dialogs.editorsShown.size(), 1u);
    EXPECT_EQ(dialogs.editorsShown[0].projects, m_settings.projects);
    // Cancelled: the protocol stays as it was and nothing is said.
    EXPECT_EQ(protocolLines(), before);
    EXPECT_TRUE(m_prompter.shown.empty());
    // The busy count must be back at 0 once the cancelled dialogs have closed.
    EXPECT_EQ(busy, 0);

    trigger(m_window.helpAction());
    EXPECT_EQ(helpShown, 1);
    trigger(m_window.topmostAction());
    EXPECT_TRUE(m_settings.topmost);
    EXPECT_TRUE(m_window.topmostAction()->isChecked());
    // Changing the flags of a shown widget makes Qt hide it, so the window has to be shown again;
    // the visibility check after this one covers that.
    EXPECT_TRUE(m_window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(m_window.isVisible());
}

// A dialog opened from inside a menu's event handling would hold the menu until it closed.
TEST_F(MenusTest, AMenuCommandRunsAfterItsMenuHasClosed)
{
    MainWindow& m_window = window();
    m_window.menuButton()->click();
    // A QPointer turns null when its object is deleted, which lets the test watch the menu
    // disappear without touching freed memory.
    const QPointer<QMenu> menu = m_window.mainMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(m_window.menuButton()->isChecked());
    // Starts as true, so the final check fails if the dialog step never runs.
    bool menuOpen = true;
    dialogs.settingsSteps.push_back([&](SettingsDialogData&) {
        menuOpen = (menu && menu->isVisible()) || m_window.menuButton()->isChecked();
        return false;
    });
    menu->setActiveAction(m_window.settingsAction());
    QTest::keyClick(menu, Qt::Key_Return);
    // Return only queues the command; the dialog must not have opened yet while the key is being
    // handled.
    EXPECT_TRUE(dialogs.settingsShown.empty());
    // Delivers just the queued calls of the window, which is where the command finally runs.
    QCoreApplication::sendPostedEvents(&m_window, QEvent::MetaCall);
    EXPECT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_FALSE(menuOpen);
    // The menu is deleted later from the event loop and not on closing, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 3000));
}

TEST_F(MenusTest, ATrayMenuCommandRunsAfterTheMenuHasClosed)
{
    MainWindow& m_window = window();
    m_window.hideToTray();
    m_window.popUpTrayMenu();
    QMenu* tray = m_window.trayMenu();
    ASSERT_TRUE(tray->isVisible());
    ASSERT_TRUE(tray->actions().contains(m_window.showAction()));
    tray->setActiveAction(m_window.showAction());
    QTest::keyClick(tray, Qt::Key_Return);
    // Between the key press and the queued call the menu is already closed while the window is
    // still hidden.
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(m_window.isVisible());
    QCoreApplication::sendPostedEvents(&m_window, QEvent::MetaCall);
    EXPECT_TRUE(m_window.isVisible());
}

TEST_F(MenusTest, TheStatusItemOnlyClosesTheMenuAndStaysChecked)
{
    MainWindow& m_window = window();
    std::unique_ptr<QMenu> menu(m_window.buildTrayMenu());
    // Triggering a checkable action flips its mark, so the next build has to set it again.
    trigger(m_window.trayStatusAction());
    EXPECT_TRUE(protocolLines().empty());
    EXPECT_TRUE(m_window.isVisible());
    // The new menu is built before reset() deletes the old one. The action outlives both because
    // it does not belong to either menu.
    menu.reset(m_window.buildTrayMenu());
    EXPECT_TRUE(m_window.trayStatusAction()->isChecked());
}

TEST_F(MenusTest, AboutOpensItsDialogAndExitEndsWithoutAQuestion)
{
    MainWindow& m_window = window();
    bool about = false;
    // Must be registered before the command: a modal dialog blocks inside trigger() until
    // something closes it, and the callback does so with reject().
    whenModalShown([&](QWidget* modal) {
        about = qobject_cast<AboutDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    trigger(m_window.aboutAction());
    EXPECT_TRUE(about);
    // Unlike the close button, the menu command ends the program without asking.
    trigger(m_window.exitAction());
    EXPECT_TRUE(m_window.exiting());
    EXPECT_TRUE(m_prompter.shown.empty());
}

} // namespace
