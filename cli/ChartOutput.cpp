#include "cli/ChartOutput.h"

#include "cli/CtlModule.h"
#include "cli/CtlModuleLoader.h"
#include "cli/ZeltaCtl.h"

// Charts are drawn with Qt GUI, in the Qt module.
int WriteChartFile(const CChartData& data, const std::string& path, std::string& failure)
{
    const CCtlModule* module = LoadCtlModule(failure);
    if (module == nullptr) {
        return CZeltaCtl::NotDone;
    }
    return module->writeChartFile(data, path, failure) ? CZeltaCtl::Ok : CZeltaCtl::WriteFailed;
}
