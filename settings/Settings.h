#pragma once

#include "settings/Shortcut.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

class Profile;

// What the program is configured with, as the profile keeps it: the paths of the lists and the
// protocol, the user name, the time-outs in minutes (-1 when never set, 0 when off), the flags,
// the shortcuts and the recently chosen entries. installType comes from the machine-wide value
// and is never written.
struct Settings
{
    static constexpr int recentLimit = 5;

    std::string projectsPath;
    std::string tasksPath;
    std::string protocolPath;
    std::string userName;
    std::int32_t statusTimeout = 0;
    std::int32_t noTaskTimeout = 0;
    std::int32_t inactiveTimeout = 0;
    std::int32_t inactiveExitTimeout = 0;
    std::int32_t workingTimeout = 0;
    bool firstLaunchProtocol = false;
    bool topmost = false;
    // 1: both lists editable; 2: only the task list; 3: neither.
    int installType = 1;
    ShortcutSlots shortcuts;
    std::vector<std::string> recentProjects;
    std::vector<std::string> recentTasks;

    // Everything the profile holds, the machine-wide install type among it; a value it lacks
    // reads as never set.
    void load(const Profile& profile);
    // True when every write reached the store.
    bool save(Profile& profile) const;
    // False when the machine-wide value is missing or unreadable; installType is then 3.
    bool readInstallType(const Profile& profile);
    // A path, the user name or a time-out was never set: the settings dialog must run.
    bool isIncomplete() const;

    // The time-outs in the units of the timers; -1 (0 for the exit) when off or never set. A
    // period too long for the timers is cut to the longest they take.
    int statusPeriodSeconds() const;
    int noTaskPeriodSeconds() const;
    int inactivePeriodSeconds() const;
    int inactiveExitMilliseconds() const;
    int workingPeriodSeconds() const;

    // The shortcut of a slot; an empty one (icon -1) outside the slots.
    Shortcut shortcut(int slot) const;

    // The entry goes to the front of its recent list, which keeps recentLimit entries.
    void addRecentProject(const std::string& text);
    void addRecentTask(const std::string& text);
};

} // namespace zelta
