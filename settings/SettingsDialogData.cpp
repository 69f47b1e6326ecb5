/*
 * Prepares stored minutes for the dialog: above zero, a switch is on and its minutes stay;
 * otherwise it is off over the default, and the status minutes, having no switch, just take their
 * default.
 */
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
        statusMinutes = defaultStatusMinutes;
    }
    prepareSwitch(noTaskOn, noTaskMinutes, defaultNoTaskMinutes);
    prepareSwitch(inactiveOn, inactiveMinutes, defaultInactiveMinutes);
    prepareSwitch(inactiveExitOn, inactiveExitMinutes, defaultInactiveExitMinutes);
    prepareSwitch(workingOn, workingMinutes, defaultWorkingMinutes);
}

} // namespace zelta
