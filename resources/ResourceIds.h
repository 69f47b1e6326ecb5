/*
 * Names the numbers of single images and groups those of image sets into arrays indexed from 0,
 * each sized by its own count constant.
 */
#pragma once

namespace zelta {

// Numbers of the icons and bitmaps of the artwork.

// Icons.
constexpr int IDI_MAIN_LARGE = 128;
constexpr int IDI_MAIN_SMALL = 141;

// Bitmaps.
constexpr int shortcutIconCount = 20;
constexpr int colourIconBitmaps[shortcutIconCount] = {154, 155, 189, 190, 191, 192, 193, 194, 195, 196,
                                                      197, 198, 199, 200, 201, 202, 203, 204, 205, 206};
// The numbers are not in a plain run: 215 comes last, after 224, so take them by index and do not
// compute them.
constexpr int greyIconBitmaps[shortcutIconCount] = {187, 188, 207, 208, 209, 210, 211, 212, 213, 214,
                                                    216, 217, 218, 219, 220, 221, 222, 223, 224, 215};
constexpr int webFrameCount = 8;
constexpr int webFrameBitmaps[webFrameCount] = {179, 180, 181, 182, 183, 184, 185, 186};

constexpr int IDB_MENU_NORMAL = 226;
constexpr int IDB_MENU_HOT = 227;
constexpr int IDB_ABOUT = 228;

} // namespace zelta
