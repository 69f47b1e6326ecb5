#include "cli/CtlModule.h"
#include "cli/qt/ChartDrawing.h"
#include "platform/UserProfile.h"

const CCtlModule* ZeltaCtlModule()
{
    static const CCtlModule module{CCtlModule::currentVersion, OpenUserProfile, DrawChartFile};
    return &module;
}
