#include "resources/ResourceIds.h"
#include "tests/ui/QtEnvironment.h"
#include "ui/DialogBuilder.h"
#include "ui/DialogUnits.h"
#include "ui/MenuBuilder.h"
#include "ui/PictureToggleButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

std::vector<int> range(int first, int last)
{
    std::vector<int> ids;
    for (int id = first; id <= last; ++id) {
        ids.push_back(id);
    }
    return ids;
}

std::vector<int> join(std::vector<int> a, const std::vector<int>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The numbered controls the main window's code refers to.
const std::map<int, std::vector<int>> EXPECTED_IDS = {
    {IDD_MAIN, join({1003, 1004, 1008, 1009, 1036, 1072, 1073, 1083, 1084, 1085}, range(1076, 1082))},
};

TEST(DialogTemplates, EveryDialogBuildsWithEachIdOnce)
{
    ASSERT_EQ(dialogTemplates().size(), EXPECTED_IDS.size());
    for (const auto& [dialogId, ids] : EXPECTED_IDS) {
        SCOPED_TRACE(dialogId);
        QDialog dialog;
        ASSERT_TRUE(DialogBuilder::build(&dialog, dialogId));
        const DialogTemplate& data = *findDialogTemplate(dialogId);
        EXPECT_EQ(dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(),
                  static_cast<qsizetype>(data.controls.size()));
        std::set<QString> named;
        for (QWidget* child : dialog.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->objectName().isEmpty()) {
                EXPECT_TRUE(named.insert(child->objectName()).second)
                    << "twice: " << child->objectName().toStdString();
            }
        }
        std::set<QString> expected;
        for (int id : ids) {
            expected.insert(QString::number(id));
        }
        EXPECT_EQ(named, expected);
    }
    EXPECT_FALSE(DialogBuilder::build(nullptr, 999));
}

TEST(DialogTemplates, PlacesControlsInDialogUnitsOfTheDialogFont)
{
    QDialog dialog;
    DialogBuilder::build(&dialog, IDD_MAIN);
    const DialogUnits units(dialog.font());
    EXPECT_EQ(dialog.font().pointSize(), 8);
    EXPECT_EQ(dialog.size(), QSize(units.xPixels(181), units.yPixels(66)));
    EXPECT_EQ(builtControl(&dialog, IDC_MAIN_STATUS)->geometry(), units.rect(7, 13, 167, 8));
    EXPECT_EQ(builtControl(&dialog, IDC_MAIN_MENU_BUTTON)->geometry(), units.rect(150, 53, 31, 13));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Верталь-Time"));

    const DialogUnits fixed(QFont(QStringLiteral("Sans"), 8));
    EXPECT_EQ(fixed.rect(4, 8, 40, 16).size(), QSize(fixed.baseWidth() * 10, fixed.baseHeight() * 2));
}

TEST(DialogTemplates, ControlKindsAndNotes)
{
    QDialog main;
    DialogBuilder::build(&main, IDD_MAIN);
    EXPECT_TRUE(main.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_NE(qobject_cast<QComboBox*>(builtControl(&main, IDC_MAIN_PROJECT)), nullptr);
    auto* shortcut = qobject_cast<PictureToggleButton*>(builtControl(&main, IDC_MAIN_SHORTCUT_1 + 6));
    ASSERT_NE(shortcut, nullptr);
    EXPECT_TRUE(shortcut->isCheckable());
    EXPECT_EQ(qobject_cast<QLabel*>(builtControl(&main, IDC_MAIN_PROJECT_CAPTION))->text(),
              QStringLiteral("ПРОЕКТ"));
}

// Stands in for a window: one action of its own for each command number asked for.
struct CommandActions
{
    QAction* actionOf(int command)
    {
        QAction*& action = actions[command];
        if (!action) {
            action = new QAction(&owner);
        }
        return action;
    }
    int commandOf(const QAction* action) const
    {
        for (const auto& [command, own] : actions) {
            if (own == action) {
                return command;
            }
        }
        return 0;
    }

    QObject owner;
    std::map<int, QAction*> actions;
};

TEST(MenuTemplates, TrayMenuShowsTheWindowsActionsInOrder)
{
    CommandActions window;
    std::unique_ptr<QMenu> menu(
        MenuBuilder::build(IDR_TRAY_MENU, [&](int id) { return window.actionOf(id); }));
    ASSERT_TRUE(menu);
    std::vector<int> commands;
    for (QAction* action : menu->actions()) {
        EXPECT_EQ(action->isSeparator(), window.commandOf(action) == 0);
        commands.push_back(window.commandOf(action));
    }
    const std::vector<int> expected = {
        ID_TRAY_CLOSE_MENU, 0, 32804,        32811, 32806,       32807, 32808, 32809, 32810,
        ID_CLEAR_TASK,      0, ID_TRAY_SHOW, 0,     ID_TRAY_EXIT};
    EXPECT_EQ(commands, expected);
    EXPECT_TRUE(window.actionOf(ID_TRAY_CLOSE_MENU)->isChecked());
    EXPECT_FALSE(window.actionOf(ID_TRAY_SHOW)->isCheckable());
    EXPECT_EQ(window.actionOf(ID_CLEAR_TASK)->text(), QStringLiteral("Снять задачу"));
    // The menu goes, the window's actions stay.
    menu.reset();
    EXPECT_EQ(window.owner.children().size(), 11);
}

TEST(MenuTemplates, ACommandWithoutAnActionIsLeftOut)
{
    CommandActions window;
    std::unique_ptr<QMenu> menu(MenuBuilder::build(IDR_TRAY_MENU, [&](int id) {
        return id == ID_CLEAR_TASK || id == ID_SHORTCUT_2 ? nullptr : window.actionOf(id);
    }));
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actions().size(), 12);
    EXPECT_EQ(menu->actions()[2], window.actionOf(ID_SHORTCUT_1));
    EXPECT_EQ(menu->actions()[3], window.actionOf(ID_SHORTCUT_3));
    EXPECT_TRUE(menu->actions()[8]->isSeparator());
}

TEST(MenuTemplates, MainMenuHasItsPopups)
{
    CommandActions window;
    const auto actionFor = [&](int id) { return window.actionOf(id); };
    std::unique_ptr<QMenu> menu(MenuBuilder::build(IDR_MAIN_MENU, actionFor));
    ASSERT_TRUE(menu);
    const QList<QAction*> top = menu->actions();
    ASSERT_EQ(top.size(), 5);
    EXPECT_EQ(top[2]->text(), QStringLiteral("Правка"));
    EXPECT_EQ(top[2]->menu()->actions().size(), 6);
    EXPECT_EQ(MenuBuilder::menuOf(menu.get(), window.actionOf(ID_EDIT_PROTOCOL)), top[2]->menu());
    EXPECT_EQ(top[3]->text(), QStringLiteral("Отчеты"));
    EXPECT_EQ(top[4]->text(), QStringLiteral("Помощь"));
    const std::pair<int, const char*> items[] = {{ID_TOPMOST, "Поверх всех окон"},
                                                 {ID_SETTINGS, "Настройка"},
                                                 {ID_EDIT_PROJECTS, "Список проектов"},
                                                 {ID_EDIT_TASKS, "Список задач"},
                                                 {ID_EDIT_SHORTCUTS, "Ярлыки"},
                                                 {ID_EDIT_PROTOCOL, "Протокол"},
                                                 {ID_REPORT_STATISTICS, "Статистический отчет"},
                                                 {ID_REPORT_SUMMARY, "Итоговый отчет"},
                                                 {ID_REPORT_CHART, "Диаграмма…"},
                                                 {ID_EXPORT_PROTOCOL, "Экспорт протокола"},
                                                 {ID_HELP_CONTENTS, "Справка"},
                                                 {ID_APP_ABOUT, "О программе"}};
    for (const auto& [id, text] : items) {
        QAction* action = window.actionOf(id);
        EXPECT_NE(MenuBuilder::menuOf(menu.get(), action), nullptr) << id;
        EXPECT_EQ(action->text(), QString::fromUtf8(text));
    }
    EXPECT_EQ(window.actions.size(), std::size(items));
    EXPECT_EQ(MenuBuilder::menuOf(menu.get(), nullptr), nullptr);
    EXPECT_EQ(MenuBuilder::build(999, actionFor), nullptr);
}

} // namespace

TEST(TakeControl, WrongNumberOrClassStopsTheProgramNamingBoth)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QDialog dialog;
    DialogBuilder::build(&dialog, IDD_MAIN);
    auto* project = takeControl<QComboBox>(&dialog, IDC_MAIN_PROJECT, "project");
    EXPECT_EQ(control<QComboBox>(&dialog, "project"), project);
    EXPECT_DEATH(takeControl<QCheckBox>(&dialog, IDC_MAIN_TASK, "task"),
                 "QDialog: control 1009 for task is QComboBox, not a QCheckBox");
    EXPECT_DEATH(takeControl<QComboBox>(&dialog, IDC_MAIN_PROJECT, "again"),
                 "control 1008 for again is missing");
}
