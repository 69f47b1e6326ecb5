#include "cli/ProgramProfile.h"

#include "cli/CtlModule.h"
#include "cli/CtlModuleLoader.h"

namespace zelta {

// The profile is QSettings' file, read through the Qt module.
std::unique_ptr<Profile> openProgramProfile(std::string& failure)
{
    const CtlModule* module = loadCtlModule(failure);
    return module != nullptr ? module->openUserProfile("Zelta") : nullptr;
}

} // namespace zelta
