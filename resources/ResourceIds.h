#pragma once

namespace zelta {

// Numbers of the icons and bitmaps of the artwork.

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

} // namespace zelta
