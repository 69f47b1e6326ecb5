#pragma once

#include <string>

namespace zelta {

// What the settings dialog shows and hands back. On the way in the switches and minutes are
// already as they are to be shown (a switch that is off shows its default minutes); on the way
// out they are as the user confirmed them.
struct SettingsDialogData
{
    std::string projectsPath;
    std::string tasksPath;
    std::string protocolPath;
    std::string userName;
    int statusMinutes = 0; // 1..30
    bool noTaskOn = false;
    int noTaskMinutes = 0; // 1..600
    bool inactiveOn = false;
    int inactiveMinutes = 0; // 1..600
    bool inactiveExitOn = false;
    int inactiveExitMinutes = 0; // 1..600
    bool workingOn = false;
    int workingMinutes = 0; // 1..600
    bool firstLaunchProtocol = false;

    static constexpr int defaultStatusMinutes = 30;
    static constexpr int defaultNoTaskMinutes = 3;
    static constexpr int defaultInactiveMinutes = 30;
    static constexpr int defaultInactiveExitMinutes = 5;
    static constexpr int defaultWorkingMinutes = 60;

    // Turns stored minutes into what the dialog shows: a switch is on when its minutes are above
    // zero, and minutes of zero or less show the default.
    void prepareForDisplay();
};

} // namespace zelta
