#pragma once

// Numbers of every dialog, control, command, menu, bitmap, icon and timer. The same number may
// name different controls in different dialogs, so control names carry their dialog.

// Standard buttons (the system headers of some platforms define the same two).
#ifndef IDOK
constexpr int IDOK = 1;
#endif
#ifndef IDCANCEL
constexpr int IDCANCEL = 2;
#endif

// Dialogs.
constexpr int IDD_ABOUT = 100;
constexpr int IDD_MAIN = 102;
constexpr int IDD_SETTINGS = 131;
constexpr int IDD_LIST_EDITOR = 132;
constexpr int IDD_TEXT_MESSAGE = 133;
constexpr int IDD_PROTOCOL_EDITOR = 135;
constexpr int IDD_SHORTCUTS = 153;
constexpr int IDD_INACTIVE = 174;
constexpr int IDD_WORKING = 175;
constexpr int IDD_REPORT = 177;

// About box.
constexpr int IDC_ABOUT_PICTURE = 1097;
constexpr int IDC_ABOUT_PLATFORM = 1096;

// Main window.
constexpr int IDC_MAIN_STATUS = 1003;
constexpr int IDC_MAIN_CAPTION = 1004;
constexpr int IDC_MAIN_PROJECT = 1008;
constexpr int IDC_MAIN_TASK = 1009;
constexpr int IDC_MAIN_WEB = 1036;
constexpr int IDC_MAIN_CLOSE = 1072;
constexpr int IDC_MAIN_HIDE = 1073;
constexpr int IDC_MAIN_SHORTCUT_1 = 1076; // shortcuts 1..7 are 1076..1082
constexpr int IDC_MAIN_SHORTCUT_COUNT = 7;
constexpr int IDC_MAIN_MENU_BUTTON = 1083;
constexpr int IDC_MAIN_TASK_CAPTION = 1084;
constexpr int IDC_MAIN_PROJECT_CAPTION = 1085;

// Settings dialog.
constexpr int IDC_CONF_PROJECTS_PATH = 1006;
constexpr int IDC_CONF_PROJECTS_BROWSE = 1007;
constexpr int IDC_CONF_TASKS_PATH = 1008;
constexpr int IDC_CONF_TASKS_BROWSE = 1009;
constexpr int IDC_CONF_PROTO_PATH = 1010;
constexpr int IDC_CONF_PROTO_BROWSE = 1011;
constexpr int IDC_CONF_USER = 1012;
constexpr int IDC_CONF_STATUS_MINUTES = 1013;
constexpr int IDC_CONF_INACTIVE_MINUTES = 1015;
constexpr int IDC_CONF_INACTIVE_ON = 1016;
constexpr int IDC_CONF_EXIT_MINUTES = 1017;
constexpr int IDC_CONF_EXIT_ON = 1018;
constexpr int IDC_CONF_WORKING_MINUTES = 1019;
constexpr int IDC_CONF_WORKING_ON = 1020;
constexpr int IDC_CONF_FIRST_LAUNCH_PROTO = 1021;
constexpr int IDC_CONF_NO_TASK_MINUTES = 1022;
constexpr int IDC_CONF_NO_TASK_ON = 1023;

// List editor.
constexpr int IDC_LIST_ITEMS = 1010;
constexpr int IDC_LIST_TEXT = 1011;
constexpr int IDC_LIST_CHANGE = 1012;
constexpr int IDC_LIST_ADD = 1013;
constexpr int IDC_LIST_DELETE = 1014;
constexpr int IDC_LIST_CANCEL = 1086;

// Text message dialog.
constexpr int IDC_TEXT_MESSAGE = 1015;

// Protocol editor.
constexpr int IDC_PROTO_LIST = 1010;
constexpr int IDC_PROTO_ADD = 1013;
constexpr int IDC_PROTO_DELETE = 1014;
constexpr int IDC_PROTO_PROJECT = 1026;
constexpr int IDC_PROTO_TASK = 1027;
constexpr int IDC_PROTO_CHANGE = 1028;
constexpr int IDC_PROTO_HOUR = 1035;
constexpr int IDC_PROTO_MINUTE = 1036;
constexpr int IDC_PROTO_CANCEL = 1086;
constexpr int IDC_PROTO_DATE = 1094;
constexpr int IDC_PROTO_END_OF_WORK = 1095;

// Shortcut editor.
constexpr int IDC_SHORTCUTS_PROJECT = 1026;
constexpr int IDC_SHORTCUTS_TASK = 1027;
constexpr int IDC_SHORTCUTS_ICON_0 = 1047; // icon k (1..19) is 1066 + k
constexpr int IDC_SHORTCUTS_ICON_BASE = 1066;
// The number of the shortcut editor's box for icon k.
constexpr int shortcutIconBoxId(int icon)
{
    return icon == 0 ? IDC_SHORTCUTS_ICON_0 : IDC_SHORTCUTS_ICON_BASE + icon;
}
constexpr int IDC_SHORTCUTS_SLOT_1 = 1086; // slots 1..7 are 1086..1092
constexpr int IDC_SHORTCUTS_CANCEL = 1093;

// Inactivity and reminder dialogs.
constexpr int IDC_REMINDER_TEXT = 1068;

// Report dialog.
constexpr int IDC_REPORT_PROJECT = 1008;
constexpr int IDC_REPORT_TASK = 1009;
constexpr int IDC_REPORT_FROM = 1018;
constexpr int IDC_REPORT_TO = 1020;
constexpr int IDC_REPORT_PROTO_PATH = 1077;
constexpr int IDC_REPORT_BROWSE = 1078;

// Menus.
constexpr int IDR_TRAY_MENU = 130;
constexpr int IDR_MAIN_MENU = 140;

// Commands.
constexpr int ID_TRAY_SHOW = 32786;
constexpr int ID_TRAY_EXIT = 32788;
constexpr int ID_EDIT_PROTOCOL = 32791;
constexpr int ID_TRAY_CLOSE_MENU = 32794;
constexpr int ID_EDIT_SHORTCUTS = 32796;
constexpr int ID_SHORTCUT_1 = 32804;
constexpr int ID_SHORTCUT_2 = 32811;
constexpr int ID_SHORTCUT_3 = 32806;
constexpr int ID_SHORTCUT_4 = 32807;
constexpr int ID_SHORTCUT_5 = 32808;
constexpr int ID_SHORTCUT_6 = 32809;
constexpr int ID_SHORTCUT_7 = 32810;
constexpr int ID_CLEAR_TASK = 32813;
constexpr int ID_REPORT_STATISTICS = 32820;
constexpr int ID_REPORT_SUMMARY = 32821;
constexpr int ID_REPORT_CHART = 32822;
constexpr int ID_SETTINGS = 32833;
constexpr int ID_EXPORT_PROTOCOL = 32840;
constexpr int ID_TOPMOST = 32844;
constexpr int ID_EDIT_PROJECTS = 32846;
constexpr int ID_EDIT_TASKS = 32847;
constexpr int ID_APP_ABOUT = 32849;
constexpr int ID_HELP_CONTENTS = 57670;

// Tray menu commands of shortcuts 1..7, in shortcut order.
constexpr int SHORTCUT_COMMANDS[7] = {ID_SHORTCUT_1, ID_SHORTCUT_2, ID_SHORTCUT_3, ID_SHORTCUT_4,
                                      ID_SHORTCUT_5, ID_SHORTCUT_6, ID_SHORTCUT_7};

// Icons.
constexpr int IDI_MAIN_LARGE = 128;
constexpr int IDI_MAIN_SMALL = 141;

// Bitmaps.
constexpr int SHORTCUT_ICON_COUNT = 20;
constexpr int COLOUR_ICON_BITMAPS[SHORTCUT_ICON_COUNT] = {154, 155, 189, 190, 191, 192, 193, 194, 195, 196,
                                                          197, 198, 199, 200, 201, 202, 203, 204, 205, 206};
constexpr int GREY_ICON_BITMAPS[SHORTCUT_ICON_COUNT] = {187, 188, 207, 208, 209, 210, 211, 212, 213, 214,
                                                        216, 217, 218, 219, 220, 221, 222, 223, 224, 215};
constexpr int WEB_FRAME_COUNT = 8;
constexpr int WEB_FRAME_BITMAPS[WEB_FRAME_COUNT] = {179, 180, 181, 182, 183, 184, 185, 186};

constexpr int IDB_MENU_NORMAL = 226;
constexpr int IDB_MENU_HOT = 227;
constexpr int IDB_ABOUT = 228;

// Timers.
constexpr int TIMER_ANIMATION = 1;
constexpr int TIMER_MAIN = 2;
constexpr int TIMER_STATUS = 12;
constexpr int TIMER_COUNTDOWN = 127;

// Notification-area icon.
constexpr int TRAY_ICON_ID = 1;
constexpr int TRAY_CALLBACK_MESSAGE = 0xBD0;
