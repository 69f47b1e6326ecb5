#pragma once

#include <string>
#include <vector>

// A menu as data. An item with children is a pop-up; an item with id 0 and no text a separator.
struct MenuItemTemplate
{
    int id = 0;
    std::string text;
    bool checked = false;
    std::vector<MenuItemTemplate> children;

    bool isSeparator() const { return id == 0 && text.empty() && children.empty(); }
    bool isPopup() const { return !children.empty(); }
};

struct MenuTemplate
{
    int id;
    std::vector<MenuItemTemplate> popups; // the menu bar; the program only uses the first pop-up
};

const std::vector<MenuTemplate>& menuTemplates();
// nullptr for an unknown number.
const MenuTemplate* findMenuTemplate(int id);
