#include "cli/ProgramProfile.h"

#include "cli/CtlModule.h"
#include "cli/CtlModuleLoader.h"

// The profile is QSettings' file, read through the Qt module.
std::unique_ptr<CProfile> OpenProgramProfile(std::string& failure)
{
    const CCtlModule* module = LoadCtlModule(failure);
    return module != nullptr ? module->openUserProfile("Zelta") : nullptr;
}
