/*
 * Builds the tray menu and the main menu as nested data and finds either by its number. An item
 * gives its number, text, check mark and children in that order, and each menu holds one pop-up
 * whose children are the entries. The table is made on the first call of menuTemplates(), and
 * findMenuTemplate() searches it.
 */
#include "resources/MenuTemplate.h"

#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

// A default item has number 0, no text and no children, which is exactly what isSeparator() tests.
// The menus copy it when they are first built, so that must not happen before this constant is
// initialised.
const MenuItemTemplate SEPARATOR{};

MenuTemplate trayMenu()
{
    return {IDR_TRAY_MENU,
            {{0,
              "Трэй",
              false,
              {
                  {ID_TRAY_CLOSE_MENU, "Закрыть меню", true, {}},
                  SEPARATOR,
                  {ID_SHORTCUT_1, "1", false, {}},
                  {ID_SHORTCUT_2, "2", false, {}},
                  {ID_SHORTCUT_3, "3", false, {}},
                  {ID_SHORTCUT_4, "4", false, {}},
                  {ID_SHORTCUT_5, "5", false, {}},
                  {ID_SHORTCUT_6, "6", false, {}},
                  {ID_SHORTCUT_7, "7", false, {}},
                  {ID_CLEAR_TASK, "Снять задачу", false, {}},
                  SEPARATOR,
                  {ID_TRAY_SHOW, "Показать", false, {}},
                  SEPARATOR,
                  {ID_TRAY_EXIT, "Выход", false, {}},
              }}}};
}

// Submenus have number 0 too and are told from separators by their text and children. One left
// with its text but no children would be neither a pop-up nor a separator.
MenuTemplate mainMenu()
{
    return {IDR_MAIN_MENU,
            {{0,
              "Меню",
              false,
              {
                  {ID_TOPMOST, "Поверх всех окон", false, {}},
                  {ID_SETTINGS, "Настройка", false, {}},
                  {0,
                   "Правка",
                   false,
                   {
                       {ID_EDIT_PROJECTS, "Список проектов", false, {}},
                       {ID_EDIT_TASKS, "Список задач", false, {}},
                       SEPARATOR,
                       {ID_EDIT_SHORTCUTS, "Ярлыки", false, {}},
                       SEPARATOR,
                       {ID_EDIT_PROTOCOL, "Протокол", false, {}},
                   }},
                  {0,
                   "Отчеты",
                   false,
                   {
                       {ID_REPORT_STATISTICS, "Статистический отчет", false, {}},
                       {ID_REPORT_SUMMARY, "Итоговый отчет", false, {}},
                       {ID_REPORT_CHART, "Диаграмма…", false, {}},
                       {ID_EXPORT_PROTOCOL, "Экспорт протокола", false, {}},
                   }},
                  {0,
                   "Помощь",
                   false,
                   {
                       {ID_HELP_CONTENTS, "Справка", false, {}},
                       {ID_APP_ABOUT, "О программе", false, {}},
                   }},
              }}}};
}

} // namespace

const std::vector<MenuTemplate>& menuTemplates()
{
    // findMenuTemplate() hands out pointers into this vector; it is const and static, so they stay
    // valid.
    static const std::vector<MenuTemplate> all = {trayMenu(), mainMenu()};
    return all;
}

const MenuTemplate* findMenuTemplate(int id)
{
    const auto& all = menuTemplates();
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const MenuTemplate& m) { return m.id == id; });
    return found == all.end() ? nullptr : &*found;
}
