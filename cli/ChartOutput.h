#pragma once

#include <string>

struct CChartData;

// Draws the chart into path, SVG or PNG by the name's ending. On failure, failure says why.
bool WriteChartFile(const CChartData& data, const std::string& path, std::string& failure);
