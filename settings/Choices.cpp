/*
 * Fills the project and task lists and checks shortcuts against the stored dictionaries. Both fill
 * methods hand their own dictionary, recent names and current text to fillCombo(), which does the
 * work. shortcutText() leaves the slot range and the check for missing names to isShortcutValid().
 */
#include "settings/Choices.h"

#include "interaction/ListControl.h"
#include "protocol/TrackingSession.h"
#include "settings/ListStore.h"
#include "settings/Settings.h"

#include <algorithm>

namespace zelta {

namespace {

bool contains(const std::vector<std::string>& list, const std::string& text)
{
    return std::find(list.begin(), list.end(), text) != list.end();
}

bool fillCombo(ListControl& combo, const std::vector<std::string>& list,
               const std::vector<std::string>& recent, const std::string& current, ComboSelection selection,
               RecentEntries recentEntries)
{
    // The old selection is remembered by text and read before the list is cleared, since refilling
    // can move the entry to another index.
    const int selected = combo.selected();
    std::string wanted = selected >= 0 ? combo.text(selected) : std::string();
    combo.removeAll();
    if (recentEntries == RecentEntries::Shown) {
        bool anyRecent = false;
        for (const std::string& entry : recent) {
            // A recent name that is no longer in the dictionary is left out.
            if (contains(list, entry)) {
                combo.append(entry);
                anyRecent = true;
            }
        }
        if (anyRecent) {
            combo.append(" ");
        }
    }
    for (const std::string& entry : list) {
        combo.append(entry);
    }
    if (selection == ComboSelection::Current) {
        wanted = current;
    }
    const int count = combo.count();
    for (int i = 0; i < count; ++i) {
        // The first match wins: with list A, B, C and recent B the items are B, blank, A, B, C,
        // and index 0 is selected.
        if (combo.text(i) == wanted) {
            combo.select(i);
            return true;
        }
    }
    combo.select(-1);
    return false;
}

} // namespace

Choices::Choices(const ListStore& lists, const Settings& settings, const TrackingSession& session)
    : m_lists(lists), m_settings(settings), m_session(session)
{
}

bool Choices::fillProjectCombo(ListControl& combo, ComboSelection selection, RecentEntries recent) const
{
    return fillCombo(combo, m_lists.projects(), m_settings.recentProjects,
                     m_session.projectText(EmptyName::Blank), selection, recent);
}

bool Choices::fillTaskCombo(ListControl& combo, ComboSelection selection, RecentEntries recent) const
{
    return fillCombo(combo, m_lists.tasks(), m_settings.recentTasks, m_session.taskText(EmptyName::Blank),
                     selection, recent);
}

bool Choices::isShortcutValid(int slot) const
{
    if (slot < 0 || slot >= shortcutCount) {
        return false;
    }
    const Shortcut shortcut = m_settings.shortcut(slot);
    // Both names must still be in their dictionaries; removing either one makes the shortcut
    // invalid.
    return contains(m_lists.projects(), shortcut.project) && contains(m_lists.tasks(), shortcut.task);
}

std::string Choices::shortcutText(int slot) const
{
    if (!isShortcutValid(slot)) {
        return "<нет>";
    }
    const Shortcut shortcut = m_settings.shortcut(slot);
    return shortcut.project + " / " + shortcut.task;
}

} // namespace zelta
