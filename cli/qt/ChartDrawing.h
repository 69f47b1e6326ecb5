#pragma once

#include <string>

struct CChartData;

// Draws the chart into path, SVG or PNG by the name's ending. On failure, failure names the file
// and, where a system call failed, its reason.
bool DrawChartFile(const CChartData& data, const std::string& path, std::string& failure);
