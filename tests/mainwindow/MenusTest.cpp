/*
 * Checks the menus the main window builds: their entries and order, their ticks, and what their
 * commands do. The actions belong to the window and the menus are built around them on demand, so
 * a menu can be deleted while its actions live on, and a new one reflects the settings, shortcuts
 * and session of that moment. A command chosen in an open menu is run by a queued call, which the
 * tests deliver themselves with sendPostedEvents. Where just the effect matters, they trigger the
 * action directly.
 */
#include "mainwindow/MainWindow.h"
#include "tests/mainwindow/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AboutDialog.h"
#include "ui/PictureToggleButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace zelta {

namespace {

using MenusTest = WindowFixture;

// Separators become "-", and an entry with a submenu gives that submenu's title.
QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

// The menu or submenu of menu that holds action; nullptr when none does.
QMenu* menuOf(QMenu* menu, const QAction* action)
{
    for (QAction* item : menu->actions()) {
        if (item == action) {
            return menu;
        }
        // Submenus are searched depth first, so an action is found however deep it sits. The first
        // call asks whether the branch holds it, the second fetches the menu.
        if (QMenu* sub = item->menu(); sub && menuOf(sub, action)) {
            return menuOf(sub, action);
        }
    }
    return nullptr;
}

TEST_F(MenusTest, TheMainMenuHasItsSubmenusInOrder)
{
    MainWindow& mainWindow = window();
    std::unique_ptr<QMenu> menu(mainWindow.buildMainMenu());
    EXPECT_EQ(menuTexts(menu.get()),
              QStringList({"Поверх всех окон", "Настройка", "Правка", "Отчеты", "Помощь"}));
    const QList<QAction*> top = menu->actions();
    // The entries are indexed below, so the test stops here if one is missing.
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(menuTexts(top[3]->menu()),
              QStringList({"Статистический отчет", "Итоговый отчет", "Диаграмма…", "Экспорт протокола"}));
    EXPECT_EQ(menuTexts(top[4]->menu()), QStringList({"Справка", "О программе"}));
    // Compares the menus themselves: the protocol command must sit directly in the third entry's
    // submenu.
    EXPECT_EQ(menuOf(menu.get(), action(mainWindow, "editProtocolAction")), top[2]->menu());
    // The menu goes, the window's actions stay.
    menu.reset();
    EXPECT_EQ(action(mainWindow, "settingsAction")->text(), QStringLiteral("Настройка"));
}

TEST_F(MenusTest, TrayMenuFollowsTaskAndUsableShortcuts)
{
    // A shortcut to an unknown project is left out. With no task set and no usable shortcut,
    // nothing stands between the first two separators.
    setShortcut(0, "Gone", "Code");
    MainWindow& mainWindow = window();
    std::unique_ptr<QMenu> bare(mainWindow.buildTrayMenu());
    EXPECT_EQ(menuTexts(bare.get()), (QStringList{"<нет> 00:00", "-", "-", "Показать", "-", "Выход"}));
    EXPECT_EQ(bare->actions().front(), action(mainWindow, "trayStatusAction"));
    EXPECT_EQ(bare->defaultAction(), action(mainWindow, "trayStatusAction"));
    EXPECT_TRUE(action(mainWindow, "trayStatusAction")->isChecked());

    // Set after the window was made, so the next menu has to read the shortcuts again. Slot 4
    // becomes usable through the task added below.
    setShortcut(1, "Alpha", "Code");
    setShortcut(4, "Beta", "R&D");
    addTask("R&D");
    trigger(shortcutAction(mainWindow, 1));
    // 125 seconds are two full minutes and five seconds; the rest is dropped, giving 00:02.
    advance(125);
    std::unique_ptr<QMenu> full(mainWindow.buildTrayMenu());
    // Qt takes a single "&" in a menu text as the mnemonic mark, so the one in "R&D" must be
    // doubled to be shown. The entry that clears the task has appeared now that one is set.
    EXPECT_EQ(menuTexts(full.get()), (QStringList{"Alpha / Code 00:02", "-", "Alpha / Code", "Beta / R&&D",
                                                  "Снять задачу", "-", "Показать", "-", "Выход"}));
    EXPECT_EQ(full->actions()[2], shortcutAction(mainWindow, 1));
}

TEST_F(MenusTest, ALongCaptionIsElidedInTheMiddleWithTheWholeTextInItsTip)
{
    // The names have 164 and 159 characters, so with " / " between them the caption is 326 long.
    // The distinct beginnings and ends show that the cut is made in the middle.
    const std::string project = "Project " + std::string(150, 'p') + " start";
    const std::string task = "Task " + std::string(150, 't') + " end";
    addProject(project);
    addTask(task);
    setShortcut(0, project, task);
    MainWindow& mainWindow = window();
    std::unique_ptr<QMenu> menu(mainWindow.buildTrayMenu());
    const QAction* item = menu->actions()[2];
    EXPECT_EQ(item->toolTip(), QString::fromStdString(project + " / " + task));
    EXPECT_TRUE(item->text().startsWith(QStringLiteral("Project ppp")));
    EXPECT_TRUE(item->text().endsWith(QStringLiteral("ttt end")));
    // U+2026 is the single ellipsis character, not three dots.
    EXPECT_TRUE(item->text().contains(QChar(0x2026)));
    EXPECT_LT(menu->sizeHint().width(), QFontMetrics(menu->font()).horizontalAdvance(item->toolTip()) / 2);
    // QMenu does not show its actions' tool tips by default, so without this the full text could
    // not be reached.
    EXPECT_TRUE(menu->toolTipsVisible());
}

TEST_F(MenusTest, EditMenuFollowsTheInstallType)
{
    // Type 1 offers both lists, type 2 loses the projects and type 3 loses the tasks as well,
    // together with the separator that would otherwise stand first.
    const struct
    {
        int installType;
        QStringList items;
    } cases[] = {
        {1, {"Список проектов", "Список задач", "-", "Ярлыки", "-", "Протокол"}},
        {2, {"Список задач", "-", "Ярлыки", "-", "Протокол"}},
        {3, {"Ярлыки", "-", "Протокол"}},
    };
    MainWindow& mainWindow = window();
    for (const auto& c : cases) {
        m_settings.installType = c.installType;
        // Off, on and off again over the three passes, so the tick must be both set and removed on
        // the same action.
        m_settings.topmost = c.installType == 2;
        std::unique_ptr<QMenu> menu(mainWindow.buildMainMenu());
        // The submenu is found through the shortcuts command because that one is present for all
        // three types.
        QMenu* edit = menuOf(menu.get(), action(mainWindow, "editShortcutsAction"));
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(menuTexts(edit), c.items) << c.installType;
        EXPECT_EQ(menuOf(menu.get(), action(mainWindow, "topmostAction")), menu.get());
        EXPECT_EQ(action(mainWindow, "topmostAction")->isChecked(), m_settings.topmost);
    }
}

TEST_F(MenusTest, TheMainMenuShowsEachCommandOfTheWindowUnderItsText)
{
    MainWindow& mainWindow = window();
    std::unique_ptr<QMenu> menu(mainWindow.buildMainMenu());
    const std::pair<QAction*, const char*> items[] = {
        {action(mainWindow, "topmostAction"), "Поверх всех окон"},
        {action(mainWindow, "settingsAction"), "Настройка"},
        {action(mainWindow, "editProjectsAction"), "Список проектов"},
        {action(mainWindow, "editTasksAction"), "Список задач"},
        {action(mainWindow, "editShortcutsAction"), "Ярлыки"},
        {action(mainWindow, "editProtocolAction"), "Протокол"},
        {action(mainWindow, "statisticsAction"), "Статистический отчет"},
        {action(mainWindow, "summaryAction"), "Итоговый отчет"},
        {action(mainWindow, "chartAction"), "Диаграмма…"},
        {action(mainWindow, "exportAction"), "Экспорт протокола"},
        {action(mainWindow, "helpAction"), "Справка"},
        {action(mainWindow, "aboutAction"), "О программе"},
    };
    for (const auto& [action, text] : items) {
        // The search goes through the submenus too, so this holds wherever the command is placed.
        EXPECT_NE(menuOf(menu.get(), action), nullptr) << text;
        EXPECT_EQ(action->text(), QString::fromUtf8(text));
    }
}

TEST_F(MenusTest, MenuCommandsOpenTheReportDialogAndTheProtocolEditor)
{
    MainWindow& mainWindow = window();
    // Pairs each command with the title of its dialog, which can differ from the menu text: the
    // chart loses its ellipsis and the export opens as "Протокол работы".
    const std::pair<QAction*, const char*> reports[] = {
        {action(mainWindow, "statisticsAction"), "Статистический отчет"},
        {action(mainWindow, "summaryAction"), "Итоговый отчет"},
        {action(mainWindow, "chartAction"), "Диаграмма"},
        {action(mainWindow, "exportAction"), "Протокол работы"},
    };
    for (const auto& [action, title] : reports) {
        // Returning false cancels the dialog, so no report is made.
        dialogs.reportSteps.push_back([](ReportDialogData&) { return false; });
        trigger(action);
        // back() on an empty vector is undefined, hence the ASSERT.
        ASSERT_FALSE(dialogs.reportsShown.empty()) << title;
        EXPECT_EQ(dialogs.reportsShown.back().title, title);
        EXPECT_EQ(dialogs.reportsShown.back().choice.protocolPath, m_settings.protocolPath);
    }
    EXPECT_EQ(dialogs.reportsShown.size(), 4u);

    const std::vector<std::string> before = protocolLines();
    dialogs.editorSteps.push_back([](ProtocolEditorData&) { return false; });
    trigger(action(mainWindow, "editProtocolAction"));
    ASSERT_EQ(dialogs.editorsShown.size(), 1u);
    EXPECT_EQ(dialogs.editorsShown[0].projects, m_lists.projects());
    // Cancelled: the protocol stays as it was and nothing is said.
    EXPECT_EQ(protocolLines(), before);
    EXPECT_TRUE(m_prompter.shown.empty());
    EXPECT_EQ(busy, 0);

    trigger(action(mainWindow, "helpAction"));
    EXPECT_EQ(helpShown, 1);
    trigger(action(mainWindow, "topmostAction"));
    EXPECT_TRUE(m_settings.topmost);
    EXPECT_TRUE(action(mainWindow, "topmostAction")->isChecked());
    // Changing the flags of a shown window makes Qt hide it, so the window has to be shown again
    // afterwards. That is what the visibility check is for.
    EXPECT_TRUE(mainWindow.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(mainWindow.isVisible());
}

// A dialog opened from inside a menu's event handling would hold the menu until it closed.
TEST_F(MenusTest, AMenuCommandRunsAfterItsMenuHasClosed)
{
    MainWindow& mainWindow = window();
    menuButton(mainWindow)->click();
    // QPointer turns null once the menu is deleted, which makes the checks below possible without
    // touching a dead object.
    const QPointer<QMenu> menu = mainWindow.mainMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menuButton(mainWindow)->isChecked());
    // Starts as true so that the test also fails if the dialog step is never run. The step records
    // whether the menu or its pressed button was still there when the dialog opened.
    bool menuOpen = true;
    dialogs.settingsSteps.push_back([&](SettingsDialogData&) {
        menuOpen = (menu && menu->isVisible()) || menuButton(mainWindow)->isChecked();
        return false;
    });
    menu->setActiveAction(action(mainWindow, "settingsAction"));
    QTest::keyClick(menu, Qt::Key_Return);
    // The key has closed the menu but the command is still queued. Delivering the window's
    // MetaCall events runs it.
    EXPECT_TRUE(dialogs.settingsShown.empty());
    QCoreApplication::sendPostedEvents(&mainWindow, QEvent::MetaCall);
    EXPECT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_FALSE(menuOpen);
    // The menu is deleted later from the event loop, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 3000));
}

TEST_F(MenusTest, ATrayMenuCommandRunsAfterTheMenuHasClosed)
{
    MainWindow& mainWindow = window();
    mainWindow.hideToTray();
    // Called by name through the meta-object, which opens the menu at once without the
    // double-click delay.
    QMetaObject::invokeMethod(&mainWindow, "popUpTrayMenu");
    QMenu* tray = mainWindow.trayMenu();
    ASSERT_TRUE(tray->isVisible());
    ASSERT_TRUE(tray->actions().contains(action(mainWindow, "showAction")));
    tray->setActiveAction(action(mainWindow, "showAction"));
    QTest::keyClick(tray, Qt::Key_Return);
    EXPECT_FALSE(tray->isVisible());
    // The window must still be hidden here; it comes back when the queued call is delivered.
    EXPECT_FALSE(mainWindow.isVisible());
    QCoreApplication::sendPostedEvents(&mainWindow, QEvent::MetaCall);
    EXPECT_TRUE(mainWindow.isVisible());
}

TEST_F(MenusTest, TheStatusItemOnlyClosesTheMenuAndStaysChecked)
{
    MainWindow& mainWindow = window();
    std::unique_ptr<QMenu> menu(mainWindow.buildTrayMenu());
    // Triggering a checkable action flips its tick, so it has to be set again by the time the next
    // menu is built.
    trigger(action(mainWindow, "trayStatusAction"));
    EXPECT_TRUE(protocolLines().empty());
    EXPECT_TRUE(mainWindow.isVisible());
    menu.reset(mainWindow.buildTrayMenu());
    EXPECT_TRUE(action(mainWindow, "trayStatusAction")->isChecked());
}

TEST_F(MenusTest, AboutOpensItsDialogAndExitEndsWithoutAQuestion)
{
    MainWindow& mainWindow = window();
    bool about = false;
    // Must be in place before the command runs, because it is what closes the modal dialog. It
    // also notes whether the dialog was the expected one.
    whenModalShown([&](QWidget* modal) {
        about = qobject_cast<AboutDialog*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    trigger(action(mainWindow, "aboutAction"));
    EXPECT_TRUE(about);
    // Unlike the close button, this command leaves without asking.
    trigger(action(mainWindow, "exitAction"));
    EXPECT_TRUE(mainWindow.exiting());
    EXPECT_TRUE(m_prompter.shown.empty());
}

} // namespace

} // namespace zelta
