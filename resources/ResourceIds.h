#pragma once

// Numbers of the main window and its controls, the commands, menus, bitmaps, icons and timers.

// The main window's template, still built from dialog units.
constexpr int IDD_MAIN = 102;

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
