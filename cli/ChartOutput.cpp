#include "cli/ChartOutput.h"

#include "cli/CtlModule.h"
#include "cli/CtlModuleLoader.h"
#include "cli/ZeltaCtl.h"

namespace zelta {

// Charts are drawn with Qt GUI, in the Qt module.
int writeChartFile(const ChartData& data, const std::string& path, std::string& failure)
{
    const CtlModule* module = loadCtlModule(failure);
    if (module == nullptr) {
        return ZeltaCtl::NotDone;
    }
    return module->writeChartFile(data, path, failure) ? ZeltaCtl::Ok : ZeltaCtl::WriteFailed;
}

} // namespace zelta
