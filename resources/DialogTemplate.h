#pragma once

#include <string>
#include <vector>

// A dialog as data: its size, caption and font, and every control with its number, text and
// place, all in dialog units. DialogBuilder turns one into widgets.

enum class ControlKind
{
    PushButton,
    DefaultPushButton,
    Label,   // static text
    Picture, // static bitmap; bitmap holds its number
    Edit,
    CheckBox,
    PictureCheckBox, // push-like check box showing a bitmap
    OwnerDrawButton, // button whose owner paints it
    DropDownList,    // combo box without typing
    ListBox,
    ListView, // report view with columns
    DatePicker,
    GroupBox,
};

// Notes on a control, or-ed together.
enum ControlNote : unsigned
{
    NoteNone = 0,
    NoteCentre = 1u << 0,      // text centred horizontally
    NoteRight = 1u << 1,       // text aligned right
    NoteCentreImage = 1u << 2, // one line, centred vertically
    NoteMultiLine = 1u << 3,   // edit with several lines
    NoteHScroll = 1u << 4,     // edit scrolls horizontally / has a horizontal scroll bar
    NoteVScroll = 1u << 5,     // vertical scroll bar
    NoteUnsorted = 1u << 6,    // lists keep the order entries are added in
    NoteMultiSelect = 1u << 7, // several rows may be selected
    NoteHidden = 1u << 8,      // starts hidden
    NoteNotifySelection = 1u << 9,
};

constexpr int NO_CONTROL_ID = -1;

struct ControlTemplate
{
    ControlKind kind;
    int id; // NO_CONTROL_ID for labels and frames nobody refers to
    std::string text;
    int x, y, width, height; // dialog units
    unsigned notes = NoteNone;
    int bitmap = 0; // Picture: the bitmap shown
};

enum DialogStyle : unsigned
{
    StyleNone = 0,
    StyleFrameless = 1u << 0, // pop-up without caption bar or border
    StyleTopmost = 1u << 1,   // stays above other windows
};

struct DialogTemplate
{
    int id;
    int width, height; // dialog units, client area
    std::string caption;
    std::string fontFamily; // "MS Shell Dlg" stands for the desktop's dialog font
    int fontPointSize;
    unsigned style = StyleNone;
    std::vector<ControlTemplate> controls;
};

// Every dialog of the program, in number order.
const std::vector<DialogTemplate>& dialogTemplates();
// nullptr for an unknown number.
const DialogTemplate* findDialogTemplate(int id);
