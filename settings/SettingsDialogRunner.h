#pragma once

#include "settings/Shortcut.h"

#include <string>
#include <vector>

struct CConfDlgData;

// Runs the settings' modal dialogs. Each run returns true when the dialog ended with OK; the data
// is then what the user confirmed; otherwise it may hold anything.
class CSettingsDialogRunner
{
public:
    virtual ~CSettingsDialogRunner() = default;

    // The settings dialog.
    virtual bool RunSettings(CConfDlgData& data) = 0;
    // The list editor with the given caption over one dictionary's entries.
    virtual bool RunListEditor(const std::string& caption, std::vector<std::string>& list) = 0;
    // The shortcut editor, opened on slot, over copies of all seven slots.
    virtual bool RunShortcuts(int slot, CShortcutSlots& shortcuts) = 0;
};
