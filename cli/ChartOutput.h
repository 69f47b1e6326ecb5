#pragma once

#include <string>

struct CChartData;

// Draws the chart into path, SVG or PNG by the name's ending. Returns CZeltaCtl::Ok, or the exit
// code after failure says why: WriteFailed when the file was not written, NotDone when this
// zeltactl cannot draw.
int WriteChartFile(const CChartData& data, const std::string& path, std::string& failure);
