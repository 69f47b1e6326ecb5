#pragma once

// Numbers of every dialog, control, bitmap and icon. The same number may name different controls in different
// dialogs, so control names carry their dialog.

// Standard buttons (the system headers of some platforms define the same two).
#ifndef IDOK
constexpr int IDOK = 1;
#endif
#ifndef IDCANCEL
constexpr int IDCANCEL = 2;
#endif

// Dialogs.
constexpr int IDD_ABOUT = 100;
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
