#pragma once

#include "reports/ChartPath.h"

#include <string>

namespace zelta {

struct ChartScene;

// Writes the chart as SVG when the path ends in ".svg" (any case), otherwise as PNG. The file
// replaces an existing one only once it is complete; false when it could not be written.
bool saveChart(const ChartScene& scene, const std::string& path);

} // namespace zelta
