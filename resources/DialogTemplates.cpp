/*
 * Builds the fixed table of window layouts and finds one by its number. Each layout function
 * returns one window by value, dialogTemplates() gathers them on its first call, and
 * findDialogTemplate() searches the result. Values are positional: a control gives kind, number,
 * text, x, y, width, height and then notes, so a value left out in the middle shifts those after
 * it.
 */
#include "resources/DialogTemplate.h"

#include "resources/ResourceIds.h"

#include <algorithm>

namespace {

using K = ControlKind;
// Marks controls without a number of their own, here fixed labels and group boxes. Several in one
// window share it, so it cannot identify a control.
constexpr int NONE = NO_CONTROL_ID;
const char* const DIALOG_FONT = "MS Shell Dlg";

// The text column runs from x 54 to 234, clear of the picture, which ends at 8 + 36 = 44. OK is
// centred: (240 - 50) / 2 = 95. The platform line has its own number, unlike the other labels.
DialogTemplate aboutDialog()
{
    return {IDD_ABOUT,
            240,
            100,
            "О программе Верталь-Time v3.0",
            DIALOG_FONT,
            8,
            StyleNone,
            {
                {K::Picture, IDC_ABOUT_PICTURE, "", 8, 8, 36, 26, NoteNone, IDB_ABOUT},
                {K::Label, NONE, "Верталь-Time, версия 3.0", 54, 8, 180, 8},
                {K::Label, NONE, "© Разработчики Верталь-Time. Все права защищены.", 54, 20, 180, 8},
                {K::Label, IDC_ABOUT_PLATFORM, "Версия для Windows 2000/XP и выше", 54, 32, 180, 8},
                {K::Label, NONE,
                 "Программа распространяется «как есть», без каких-либо гарантий. Разработчики не "
                 "отвечают за ущерб, потерю данных или времени, возникшие при её использовании.",
                 54, 44, 180, 32},
                {K::DefaultPushButton, IDOK, "OK", 95, 82, 50, 14},
            }};
}

// Each path edit spans 78 to 312 and its browse button 312 to 324. The user name has no button, so
// its edit is 246 wide instead of 234 and ends at the same 324. The shutdown row is shifted right
// by 24, its check box from 6 to 30 and its edit from 180 to 204, which sets it under the
// inactivity warning it follows.
DialogTemplate settingsDialog()
{
    return {
        IDD_SETTINGS,
        328,
        202,
        "Настройки",
        DIALOG_FONT,
        8,
        StyleNone,
        {
            {K::DefaultPushButton, IDOK, "OK", 6, 186, 50, 14},
            {K::PushButton, IDCANCEL, "Отмена", 276, 186, 50, 14},
            {K::Label, NONE, "Файл проектов", 6, 6, 66, 12},
            {K::Edit, IDC_CONF_PROJECTS_PATH, "", 78, 6, 234, 12, NoteHScroll},
            {K::PushButton, IDC_CONF_PROJECTS_BROWSE, "...", 312, 6, 12, 12},
            {K::Label, NONE, "Файл задач", 6, 24, 66, 12},
            {K::Edit, IDC_CONF_TASKS_PATH, "", 78, 24, 234, 12, NoteHScroll},
            {K::PushButton, IDC_CONF_TASKS_BROWSE, "...", 312, 24, 12, 12},
            {K::Label, NONE, "Файл протокола", 6, 42, 66, 12},
            {K::Edit, IDC_CONF_PROTO_PATH, "", 78, 42, 234, 12, NoteHScroll},
            {K::PushButton, IDC_CONF_PROTO_BROWSE, "...", 312, 42, 12, 12},
            {K::Label, NONE, "Имя пользователя", 6, 60, 66, 12},
            {K::Edit, IDC_CONF_USER, "", 78, 60, 246, 12, NoteHScroll},
            {K::Label, NONE, "Запись статуса (автосохранение)", 6, 80, 168, 8},
            {K::Edit, IDC_CONF_STATUS_MINUTES, "", 180, 78, 30, 12, NoteHScroll},
            {K::Label, NONE, "мин", 216, 78, 12, 12},
            {K::CheckBox, IDC_CONF_NO_TASK_ON, "Предупреждение \"Задача не выбрана\"", 6, 96, 168, 12},
            {K::Edit, IDC_CONF_NO_TASK_MINUTES, "", 180, 96, 30, 12, NoteHScroll},
            {K::Label, NONE, "мин", 216, 96, 12, 12},
            {K::CheckBox, IDC_CONF_INACTIVE_ON, "Предупреждение при отсутствии активности", 6, 114, 174, 12},
            {K::Edit, IDC_CONF_INACTIVE_MINUTES, "", 180, 114, 30, 12, NoteHScroll},
            {K::Label, NONE, "мин", 216, 114, 18, 12},
            {K::CheckBox, IDC_CONF_EXIT_ON, "Выключить после предупреждения через", 30, 132, 174, 12},
            {K::Edit, IDC_CONF_EXIT_MINUTES, "", 204, 132, 30, 12, NoteHScroll},
            {K::Label, NONE, "мин", 240, 132, 18, 12},
            {K::CheckBox, IDC_CONF_WORKING_ON, "Напоминание о работе с программой", 6, 150, 174, 12},
            {K::Edit, IDC_CONF_WORKING_MINUTES, "", 180, 150, 30, 12, NoteHScroll},
            {K::Label, NONE, "мин", 216, 150, 18, 12},
            {K::CheckBox, IDC_CONF_FIRST_LAUNCH_PROTO, "Напоминать изменить протокол при первом запуске", 6,
             168, 192, 12},
        }};
}

// The caption is blank, so the template itself does not say which list is edited. The rightmost
// button ends at 300 + 60 = 360, in line with the list box at 6 + 354.
DialogTemplate listEditorDialog()
{
    return {IDD_LIST_EDITOR,
            364,
            185,
            "",
            DIALOG_FONT,
            8,
            StyleNone,
            {
                {K::DefaultPushButton, IDOK, "OK", 6, 168, 50, 14},
                {K::PushButton, IDC_LIST_CANCEL, "Отмена", 312, 168, 50, 14},
                {K::ListBox, IDC_LIST_ITEMS, "", 6, 6, 354, 138,
                 NoteUnsorted | NoteVScroll | NoteNotifySelection},
                {K::Edit, IDC_LIST_TEXT, "", 6, 150, 150, 12, NoteHScroll},
                {K::PushButton, IDC_LIST_CHANGE, "Изменить", 162, 150, 60, 12},
                {K::PushButton, IDC_LIST_ADD, "Добавить", 228, 150, 60, 12},
                {K::PushButton, IDC_LIST_DELETE, "Удалить", 300, 150, 60, 12},
            }};
}

// The text sits in a multi-line edit control rather than a label, with scrolling noted for both
// directions.
DialogTemplate textMessageDialog()
{
    return {IDD_TEXT_MESSAGE,
            320,
            200,
            "",
            DIALOG_FONT,
            8,
            StyleNone,
            {
                {K::Edit, IDC_TEXT_MESSAGE, "", 6, 6, 308, 168, NoteMultiLine | NoteHScroll | NoteVScroll},
                {K::DefaultPushButton, IDOK, "OK", 6, 180, 50, 14},
                {K::PushButton, IDCANCEL, "Отмена", 264, 180, 50, 14},
            }};
}

// The entry fields form one tight strip below the list: date 6 to 60, hour 66 to 90, minute 102 to
// 126, then project, task and the check box, which ends at 516 like the list. Widening one means
// moving those to its right. The drop-down lists would reach 222 + 66 = 288 in a window 256 high,
// because by Win32 convention their height includes the opened list.
DialogTemplate protocolEditorDialog()
{
    return {IDD_PROTOCOL_EDITOR,
            520,
            256,
            "Редактирование протокола",
            DIALOG_FONT,
            8,
            StyleNone,
            {
                {K::DefaultPushButton, IDOK, "OK", 6, 240, 50, 14},
                {K::PushButton, IDC_PROTO_CANCEL, "Отмена", 468, 240, 50, 14},
                {K::ListView, IDC_PROTO_LIST, "", 6, 6, 510, 210, NoteMultiSelect},
                {K::DatePicker, IDC_PROTO_DATE, "", 6, 222, 54, 12},
                {K::Label, NONE, "Проект:", 138, 222, 30, 12},
                {K::Label, NONE, "Задача:", 276, 222, 30, 12},
                {K::DropDownList, IDC_PROTO_PROJECT, "", 168, 222, 102, 66, NoteUnsorted},
                {K::DropDownList, IDC_PROTO_TASK, "", 306, 222, 108, 66, NoteUnsorted},
                {K::PushButton, IDC_PROTO_CHANGE, "Изменить", 222, 240, 72, 12},
                {K::PushButton, IDC_PROTO_DELETE, "Удалить", 300, 240, 72, 12},
                {K::PushButton, IDC_PROTO_ADD, "Добавить", 144, 240, 72, 12},
                {K::Edit, IDC_PROTO_HOUR, "", 66, 222, 24, 12, NoteHScroll},
                {K::Edit, IDC_PROTO_MINUTE, "", 102, 222, 24, 12, NoteHScroll},
                {K::Label, NONE, "ч.", 90, 224, 12, 8},
                {K::Label, NONE, "м.", 126, 224, 12, 8},
                {K::CheckBox, IDC_PROTO_END_OF_WORK, "Окончание работы", 420, 222, 96, 12},
            }};
}

// Uses a named variable because the loops append the computed check boxes to the fixed controls
// before it is returned.
DialogTemplate shortcutsDialog()
{
    DialogTemplate dialog{IDD_SHORTCUTS,
                          196,
                          130,
                          "Редактирование ярлыков",
                          DIALOG_FONT,
                          8,
                          StyleNone,
                          {
                              {K::GroupBox, NONE, "Иконка", 6, 60, 186, 48},
                              {K::Label, NONE, "Проект:", 6, 24, 30, 12},
                              {K::DropDownList, IDC_SHORTCUTS_PROJECT, "", 42, 24, 150, 90, NoteUnsorted},
                              {K::Label, NONE, "Задача:", 6, 42, 30, 12},
                              {K::DropDownList, IDC_SHORTCUTS_TASK, "", 42, 42, 150, 89, NoteUnsorted},
                              {K::DefaultPushButton, IDOK, "OK", 6, 114, 50, 14},
                              {K::PushButton, IDC_SHORTCUTS_CANCEL, "Отмена", 144, 114, 50, 14},
                          }};
    // Slots stand 24 units apart, from x 14 for the first to 158 for the seventh. Their numbers
    // are made by adding i, so the seven slot numbers must be consecutive.
    for (int i = 0; i < 7; ++i) {
        dialog.controls.push_back(
            {K::PictureCheckBox, IDC_SHORTCUTS_SLOT_1 + i, "", 14 + 24 * i, 6, i % 2 == 0 ? 22 : 21, 13});
    }
    // Two rows of ten: k = 13 falls in column 3 of the second row, at x = 12 + 18 * 3 = 66 and y
    // 90. The last column ends at 174 + 14 = 188, inside the group box, which ends at 192.
    for (int k = 0; k < 20; ++k) {
        dialog.controls.push_back(
            {K::PictureCheckBox, shortcutIconBoxId(k), "", 12 + 18 * (k % 10), k < 10 ? 72 : 90, 14, 13});
    }
    return dialog;
}

// The label has no text here but does have a number, through which it can be filled. The only
// button is the default one and carries IDCANCEL, not IDOK.
DialogTemplate inactiveDialog()
{
    return {IDD_INACTIVE,
            376,
            58,
            "Верталь-Time: Напоминание при отсутствии активности пользователя.",
            DIALOG_FONT,
            8,
            StyleTopmost,
            {
                {K::Label, IDC_REMINDER_TEXT, "", 6, 6, 366, 30, NoteCentre},
                {K::DefaultPushButton, IDCANCEL, "Закрыть окно", 156, 42, 60, 14},
            }};
}

// Shares IDC_REMINDER_TEXT with the inactivity reminder: control numbers have to be unique only
// within one window.
DialogTemplate workingDialog()
{
    return {IDD_WORKING,
            186,
            53,
            "Верталь-Time: Напоминание",
            DIALOG_FONT,
            8,
            StyleTopmost,
            {
                {K::Label, IDC_REMINDER_TEXT, "Вы работаете с программой Верталь Time", 6, 6, 174, 24,
                 NoteCentre},
                {K::DefaultPushButton, IDOK, "Закрыть", 67, 36, 50, 14},
            }};
}

// The project, task and browse controls all end at x 186, flush with the period box: 48 + 138 for
// the lists, 174 + 12 for the button.
DialogTemplate reportDialog()
{
    return {IDD_REPORT,
            190,
            118,
            "Протокол работы",
            DIALOG_FONT,
            8,
            StyleNone,
            {
                {K::GroupBox, NONE, "Период", 6, 0, 180, 30},
                {K::Label, NONE, "с:", 12, 12, 12, 12},
                {K::DatePicker, IDC_REPORT_FROM, "", 24, 12, 66, 12},
                {K::Label, NONE, "по:", 96, 12, 12, 12},
                {K::DatePicker, IDC_REPORT_TO, "", 114, 12, 66, 12},
                {K::Label, NONE, "Проекты:", 6, 36, 36, 12},
                {K::DropDownList, IDC_REPORT_PROJECT, "", 48, 36, 138, 90, NoteUnsorted},
                {K::Label, NONE, "Задачи:", 6, 55, 36, 12},
                {K::DropDownList, IDC_REPORT_TASK, "", 48, 55, 138, 84, NoteUnsorted},
                {K::Label, NONE, "Файл протокола:", 6, 72, 72, 8},
                {K::Edit, IDC_REPORT_PROTO_PATH, "", 6, 84, 162, 12, NoteHScroll},
                {K::PushButton, IDC_REPORT_BROWSE, "...", 174, 84, 12, 12},
                {K::DefaultPushButton, IDOK, "Создать", 0, 102, 50, 14},
                {K::PushButton, IDCANCEL, "Отмена", 138, 102, 50, 14},
            }};
}

} // namespace

// The table is built on the first call and lives until the program ends, so pointers into it stay
// valid. A new layout function must also be listed here, or findDialogTemplate() will not find its
// window.
const std::vector<DialogTemplate>& dialogTemplates()
{
    static const std::vector<DialogTemplate> all = {
        aboutDialog(),     settingsDialog(), listEditorDialog(), textMessageDialog(), protocolEditorDialog(),
        shortcutsDialog(), inactiveDialog(), workingDialog(),    reportDialog(),
    };
    return all;
}

// The first match wins, so a second layout with the same number would never be returned. The
// pointer refers into the shared table, and the caller does not own it.
const DialogTemplate* findDialogTemplate(int id)
{
    const auto& all = dialogTemplates();
    const auto found =
        std::find_if(all.begin(), all.end(), [id](const DialogTemplate& d) { return d.id == id; });
    return found == all.end() ? nullptr : &*found;
}
