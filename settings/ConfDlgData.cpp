/*
 * Turns stored minutes into what the dialog shows: four time-outs become a switch plus minutes,
 * where 0 gives a switch that is off over the default, while the status time-out has only its
 * default.
 */
#include "settings/ConfDlgData.h"

namespace {

void PrepareSwitch(bool& on, int& minutes, int defaultMinutes)
{
    on = minutes > 0;
    if (minutes <= 0) {
        minutes = defaultMinutes;
    }
}

} // namespace

void CConfDlgData::PrepareForDisplay()
{
    if (statusMinutes <= 0) {
        statusMinutes = defaultStatusMinutes;
    }
    PrepareSwitch(noTaskOn, noTaskMinutes, defaultNoTaskMinutes);
    PrepareSwitch(inactiveOn, inactiveMinutes, defaultInactiveMinutes);
    PrepareSwitch(inactiveExitOn, inactiveExitMinutes, defaultInactiveExitMinutes);
    PrepareSwitch(workingOn, workingMinutes, defaultWorkingMinutes);
}
