/*
 * Hands out one static IdleModule with its version and watchIdle.
 */
#include "cli/CtlModule.h"
#include "cli/IdleWatch.h"

const zelta::IdleModule* ZeltaCtlIdleModule()
{
    static const zelta::IdleModule module{zelta::IdleModule::currentVersion, zelta::watchIdle};
    return &module;
}
