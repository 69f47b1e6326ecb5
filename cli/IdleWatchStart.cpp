#include "cli/CtlModule.h"
#include "cli/CtlModuleLoader.h"
#include "cli/IdleWatch.h"
#include "cli/ZeltaCtl.h"

#include <ostream>
#include <string>

int StartIdleWatch(std::ostream& out, std::ostream& err, const std::function<bool()>& pause, bool watch)
{
    std::string failure;
    const CIdleModule* module = LoadIdleModule(failure);
    if (module == nullptr) {
        err << failure << "\n";
        return CZeltaCtl::NotDone;
    }
    return module->watchIdle(out, pause, watch);
}
