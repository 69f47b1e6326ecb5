#pragma once

#include "settings/Shortcut.h"

#include <string>
#include <vector>

namespace zelta {

struct SettingsDialogData;

// Runs the settings' modal dialogs. Each run returns true when the dialog ended with OK; the data
// is then what the user confirmed; otherwise it may hold anything.
class SettingsDialogRunner
{
public:
    virtual ~SettingsDialogRunner() = default;

    // The settings dialog.
    virtual bool runSettings(SettingsDialogData& data) = 0;
    // The list editor with the given caption over one dictionary's entries.
    virtual bool runListEditor(const std::string& caption, std::vector<std::string>& list) = 0;
    // The shortcut editor, opened on slot, over copies of all seven slots.
    virtual bool runShortcuts(int slot, ShortcutSlots& shortcuts) = 0;
};

} // namespace zelta
