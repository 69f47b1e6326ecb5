#include "cli/CtlModule.h"
#include "cli/qt/ChartDrawing.h"
#include "platform/UserProfile.h"

const CtlModule* ZeltaCtlModule()
{
    static const CtlModule module{CtlModule::currentVersion, openUserProfile, drawChartFile};
    return &module;
}
