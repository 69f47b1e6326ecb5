#pragma once

#include <string>

namespace zelta {

struct ChartData;

// Draws the chart into path, SVG or PNG by the name's ending. On failure, failure names the file
// and, where a system call failed, its reason.
bool drawChartFile(const ChartData& data, const std::string& path, std::string& failure);

} // namespace zelta
