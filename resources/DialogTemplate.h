#pragma once

#include <string>
#include <vector>

// The main window's layout as data: its size, caption and font, and every control with its
// number, text and place, all in dialog units. DialogBuilder turns it into widgets.

enum class ControlKind
{
    Label,
    PictureCheckBox, // push-like check box showing a bitmap
    OwnerDrawButton, // button whose owner paints it
    DropDownList,    // combo box without typing
};

// Notes on a control, or-ed together.
enum ControlNote : unsigned
{
    NoteNone = 0,
    NoteUnsorted = 1u << 0, // lists keep the order entries are added in
};

struct ControlTemplate
{
    ControlKind kind;
    int id;
    std::string text;
    int x, y, width, height; // dialog units
    unsigned notes = NoteNone;
};

enum DialogStyle : unsigned
{
    StyleNone = 0,
    StyleFrameless = 1u << 0, // pop-up without caption bar or border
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

// Every window built from a template, in number order.
const std::vector<DialogTemplate>& dialogTemplates();
// nullptr for an unknown number.
const DialogTemplate* findDialogTemplate(int id);
