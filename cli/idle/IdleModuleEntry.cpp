#include "cli/CtlModule.h"
#include "cli/IdleWatch.h"

const CIdleModule* ZeltaCtlIdleModule()
{
    static const CIdleModule module{CIdleModule::currentVersion, WatchIdle};
    return &module;
}
