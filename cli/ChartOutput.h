#pragma once

#include <string>

namespace zelta {

struct ChartData;

// Draws the chart into path, SVG or PNG by the name's ending. Returns ZeltaCtl::Ok, or the exit
// code after failure says why: WriteFailed when the file was not written, NotDone when this
// zeltactl cannot draw.
int writeChartFile(const ChartData& data, const std::string& path, std::string& failure);

} // namespace zelta
