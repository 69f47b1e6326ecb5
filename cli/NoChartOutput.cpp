#include "cli/ChartOutput.h"

#include "cli/ZeltaCtl.h"

namespace zelta {

// Charts are drawn with Qt, which a build of the protocol tools without Qt does not have.
int writeChartFile(const ChartData&, const std::string& path, std::string& failure)
{
    failure = "Эта сборка zeltactl не рисует диаграмм: файл " + path + " не создан";
    return ZeltaCtl::NotDone;
}

} // namespace zelta
