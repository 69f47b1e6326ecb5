#include "settings/SettingsDialogData.h"

namespace zelta {

namespace {

void prepareSwitch(bool& on, int& minutes, int defaultMinutes)
{
    on = minutes > 0;
    if (minutes <= 0) {
        minutes = defaultMinutes;
    }
}

} // namespace

void SettingsDialogData::prepareForDisplay()
{
    if (statusMinutes <= 0) {
        statusMinutes = DEFAULT_STATUS_MINUTES;
    }
    prepareSwitch(noTaskOn, noTaskMinutes, DEFAULT_NO_TASK_MINUTES);
    prepareSwitch(inactiveOn, inactiveMinutes, DEFAULT_INACTIVE_MINUTES);
    prepareSwitch(inactiveExitOn, inactiveExitMinutes, DEFAULT_INACTIVE_EXIT_MINUTES);
    prepareSwitch(workingOn, workingMinutes, DEFAULT_WORKING_MINUTES);
}

} // namespace zelta
