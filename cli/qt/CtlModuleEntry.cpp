/*
 * Hands out one static CtlModule with its version, the profile opener and the chart drawer.
 */
#include "cli/CtlModule.h"
#include "cli/qt/ChartDrawing.h"
#include "platform/UserProfile.h"

const zelta::CtlModule* ZeltaCtlModule()
{
    static const zelta::CtlModule module{zelta::CtlModule::currentVersion, zelta::openUserProfile,
                                         zelta::drawChartFile};
    return &module;
}
