#include "mainwnd/TrackerDlg.h"
#include "tests/mainwnd/WindowFixture.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/AboutDlg.h"
#include "ui/MenuBuilder.h"
#include "ui/RGBButton.h"

#include <QAction>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QMenu>
#include <QPointer>
#include <QTest>

namespace {

using CMenus = CWindowFixture;

QStringList MenuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

TEST_F(CMenus, TrayMenuFollowsTaskAndUsableShortcuts)
{
    SetShortcut(0, "Gone", "Code");
    CTrackerDlg& window = Window();
    std::unique_ptr<QMenu> bare(window.BuildTrayMenu());
    EXPECT_EQ(MenuTexts(bare.get()), (QStringList{"<нет> 00:00", "-", "-", "Показать", "-", "Выход"}));
    EXPECT_EQ(bare->actions().front(), window.TrayStatusAction());
    EXPECT_EQ(bare->defaultAction(), window.TrayStatusAction());

    SetShortcut(1, "Alpha", "Code");
    SetShortcut(4, "Beta", "R&D");
    settings.tasks.push_back("R&D");
    window.ApplyShortcut(1, false);
    Advance(125);
    std::unique_ptr<QMenu> full(window.BuildTrayMenu());
    EXPECT_EQ(MenuTexts(full.get()), (QStringList{"Alpha / Code 00:02", "-", "Alpha / Code", "Beta / R&&D",
                                                  "Снять задачу", "-", "Показать", "-", "Выход"}));
    EXPECT_EQ(full->actions()[2], window.ShortcutAction(1));
}

TEST_F(CMenus, ALongCaptionIsElidedInTheMiddleWithTheWholeTextInItsTip)
{
    const std::string project = "Project " + std::string(150, 'p') + " start";
    const std::string task = "Task " + std::string(150, 't') + " end";
    settings.projects.push_back(project);
    settings.tasks.push_back(task);
    SetShortcut(0, project, task);
    CTrackerDlg& window = Window();
    std::unique_ptr<QMenu> menu(window.BuildTrayMenu());
    const QAction* item = menu->actions()[2];
    EXPECT_EQ(item->toolTip(), QString::fromStdString(project + " / " + task));
    EXPECT_TRUE(item->text().startsWith(QStringLiteral("Project ppp")));
    EXPECT_TRUE(item->text().endsWith(QStringLiteral("ttt end")));
    EXPECT_TRUE(item->text().contains(QChar(0x2026)));
    EXPECT_LT(menu->sizeHint().width(), QFontMetrics(menu->font()).horizontalAdvance(item->toolTip()) / 2);
    EXPECT_TRUE(menu->toolTipsVisible());
}

TEST_F(CMenus, EditMenuFollowsTheInstallType)
{
    const struct
    {
        int installType;
        QStringList items;
    } cases[] = {
        {1, {"Список проектов", "Список задач", "-", "Ярлыки", "-", "Протокол"}},
        {2, {"Список задач", "-", "Ярлыки", "-", "Протокол"}},
        {3, {"Ярлыки", "-", "Протокол"}},
    };
    CTrackerDlg& window = Window();
    for (const auto& c : cases) {
        settings.installType = c.installType;
        settings.topmost = c.installType == 2;
        std::unique_ptr<QMenu> menu(window.BuildMainMenu());
        QMenu* edit = CMenuBuilder::MenuOf(menu.get(), window.EditShortcutsAction());
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(MenuTexts(edit), c.items) << c.installType;
        EXPECT_EQ(CMenuBuilder::MenuOf(menu.get(), window.TopmostAction()), menu.get());
        EXPECT_EQ(window.TopmostAction()->isChecked(), settings.topmost);
    }
}

TEST_F(CMenus, TheMainMenuShowsEachCommandOfTheWindowUnderItsText)
{
    CTrackerDlg& window = Window();
    std::unique_ptr<QMenu> menu(window.BuildMainMenu());
    const std::pair<QAction*, const char*> items[] = {
        {window.TopmostAction(), "Поверх всех окон"},
        {window.SettingsAction(), "Настройка"},
        {window.EditProjectsAction(), "Список проектов"},
        {window.EditTasksAction(), "Список задач"},
        {window.EditShortcutsAction(), "Ярлыки"},
        {window.EditProtocolAction(), "Протокол"},
        {window.StatisticsAction(), "Статистический отчет"},
        {window.SummaryAction(), "Итоговый отчет"},
        {window.ChartAction(), "Диаграмма…"},
        {window.ExportAction(), "Экспорт протокола"},
        {window.HelpAction(), "Справка"},
        {window.AboutAction(), "О программе"},
    };
    for (const auto& [action, text] : items) {
        EXPECT_NE(CMenuBuilder::MenuOf(menu.get(), action), nullptr) << text;
        EXPECT_EQ(action->text(), QString::fromUtf8(text));
    }
}

TEST_F(CMenus, MenuCommandsOpenTheReportDialogAndTheProtocolEditor)
{
    CTrackerDlg& window = Window();
    const std::pair<QAction*, const char*> reports[] = {
        {window.StatisticsAction(), "Статистический отчет"},
        {window.SummaryAction(), "Итоговый отчет"},
        {window.ChartAction(), "Диаграмма"},
        {window.ExportAction(), "Протокол работы"},
    };
    for (const auto& [action, title] : reports) {
        dialogs.reportSteps.push_back([](CReportDlgData&) { return false; });
        Trigger(action);
        ASSERT_FALSE(dialogs.reportsShown.empty()) << title;
        EXPECT_EQ(dialogs.reportsShown.back().title, title);
        EXPECT_EQ(dialogs.reportsShown.back().choice.protocolPath, settings.GetProtoPath());
    }
    EXPECT_EQ(dialogs.reportsShown.size(), 4u);

    const std::vector<std::string> before = ProtocolLines();
    dialogs.editorSteps.push_back([](CProtoEditData&) { return false; });
    Trigger(window.EditProtocolAction());
    ASSERT_EQ(dialogs.editorsShown.size(), 1u);
    EXPECT_EQ(dialogs.editorsShown[0].projects, settings.projects);
    // Cancelled: the protocol stays as it was and nothing is said.
    EXPECT_EQ(ProtocolLines(), before);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(busy, 0);

    Trigger(window.HelpAction());
    EXPECT_EQ(helpShown, 1);
    Trigger(window.TopmostAction());
    EXPECT_TRUE(settings.topmost);
    EXPECT_TRUE(window.TopmostAction()->isChecked());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
}

// A dialog opened from inside a menu's event handling would hold the menu until it closed.
TEST_F(CMenus, AMenuCommandRunsAfterItsMenuHasClosed)
{
    CTrackerDlg& window = Window();
    window.MenuButton()->click();
    const QPointer<QMenu> menu = window.MainMenu();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(window.MenuButton()->isChecked());
    bool menuOpen = true;
    dialogs.settingsSteps.push_back([&](CConfDlgData&) {
        menuOpen = (menu && menu->isVisible()) || window.MenuButton()->isChecked();
        return false;
    });
    menu->setActiveAction(window.SettingsAction());
    QTest::keyClick(menu, Qt::Key_Return);
    EXPECT_TRUE(dialogs.settingsShown.empty());
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    EXPECT_EQ(dialogs.settingsShown.size(), 1u);
    EXPECT_FALSE(menuOpen);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu.isNull(); }, 3000));
}

TEST_F(CMenus, ATrayMenuCommandRunsAfterTheMenuHasClosed)
{
    CTrackerDlg& window = Window();
    window.HideToTray();
    window.PopUpTrayMenu();
    QMenu* tray = window.TrayMenu();
    ASSERT_TRUE(tray->isVisible());
    ASSERT_TRUE(tray->actions().contains(window.ShowAction()));
    tray->setActiveAction(window.ShowAction());
    QTest::keyClick(tray, Qt::Key_Return);
    EXPECT_FALSE(tray->isVisible());
    EXPECT_FALSE(window.isVisible());
    QCoreApplication::sendPostedEvents(&window, QEvent::MetaCall);
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CMenus, TheStatusItemOnlyClosesTheMenuAndStaysChecked)
{
    CTrackerDlg& window = Window();
    std::unique_ptr<QMenu> menu(window.BuildTrayMenu());
    Trigger(window.TrayStatusAction());
    EXPECT_TRUE(ProtocolLines().empty());
    EXPECT_TRUE(window.isVisible());
    menu.reset(window.BuildTrayMenu());
    EXPECT_TRUE(window.TrayStatusAction()->isChecked());
}

TEST_F(CMenus, AboutOpensItsDialogAndExitEndsWithoutAQuestion)
{
    CTrackerDlg& window = Window();
    bool about = false;
    WhenModalShown([&](QWidget* modal) {
        about = qobject_cast<CAboutDlg*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->reject();
    });
    Trigger(window.AboutAction());
    EXPECT_TRUE(about);
    Trigger(window.ExitAction());
    EXPECT_TRUE(window.Exiting());
    EXPECT_TRUE(prompter.shown.empty());
}

} // namespace
