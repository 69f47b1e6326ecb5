#pragma once

#include <string>
#include <vector>

namespace zelta {

class ListControl;
class ListStore;
class TrackingSession;
struct Settings;

// Which entry a refilled list selects.
enum class ComboSelection
{
    // The entry it had selected before, when it is still there.
    Previous,
    // The session's current project or task.
    Current
};

// Whether a refilled list starts with the recently chosen entries (those still in the list), set
// off from the whole list by a blank entry.
enum class RecentEntries
{
    Hidden,
    Shown
};

// What the user picks from: the project and task lists with their recent entries, and the
// shortcuts that stand for a pair of them.
class Choices
{
public:
    Choices(const ListStore& lists, const Settings& settings, const TrackingSession& session);

    // Refills combo from the list; true when an entry ends selected, otherwise none is.
    bool fillProjectCombo(ListControl& combo, ComboSelection selection, RecentEntries recent) const;
    bool fillTaskCombo(ListControl& combo, ComboSelection selection, RecentEntries recent) const;

    // A shortcut counts only while both its texts are in the lists.
    bool isShortcutValid(int slot) const;
    // "project / task", or "<нет>" for a slot that is not valid.
    std::string shortcutText(int slot) const;

private:
    const ListStore& m_lists;
    const Settings& m_settings;
    const TrackingSession& m_session;
};

} // namespace zelta
