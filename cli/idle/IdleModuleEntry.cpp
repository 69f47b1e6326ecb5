#include "cli/CtlModule.h"
#include "cli/IdleWatch.h"

const IdleModule* ZeltaCtlIdleModule()
{
    static const IdleModule module{IdleModule::currentVersion, watchIdle};
    return &module;
}
