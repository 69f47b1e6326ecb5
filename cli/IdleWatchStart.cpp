/*
 * Loads the idle module and runs its watch; when the module cannot be loaded, the reason goes to
 * err and the exit code is NotDone.
 */
#include "cli/CtlModule.h"
#include "cli/CtlModuleLoader.h"
#include "cli/IdleWatch.h"
#include "cli/ZeltaCtl.h"

#include <ostream>
#include <string>

namespace zelta {

int startIdleWatch(std::ostream& out, std::ostream& err, const std::function<bool()>& pause, bool watch)
{
    std::string failure;
    const IdleModule* module = loadIdleModule(failure);
    if (module == nullptr) {
        err << failure << "\n";
        return ZeltaCtl::NotDone;
    }
    return module->watchIdle(out, pause, watch);
}

} // namespace zelta
