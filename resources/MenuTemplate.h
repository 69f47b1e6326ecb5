#pragma once

#include <string>
#include <vector>

// A menu as data. An item with children is a pop-up; an item with id 0 and no text a separator.
struct CMenuItemTemplate
{
    int id = 0;
    std::string text;
    bool checked = false;
    std::vector<CMenuItemTemplate> children;

    bool IsSeparator() const { return id == 0 && text.empty() && children.empty(); }
    bool IsPopup() const { return !children.empty(); }
};

struct CMenuTemplate
{
    int id;
    std::vector<CMenuItemTemplate> popups; // the menu bar; the program only uses the first pop-up
};

const std::vector<CMenuTemplate>& MenuTemplates();
// nullptr for an unknown number.
const CMenuTemplate* FindMenuTemplate(int id);
