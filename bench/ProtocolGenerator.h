#pragma once

#include <cstddef>
#include <string>

// A realistic protocol of the given number of lines: working days with a start record, changes
// every few minutes, status marks every 15 minutes and an exit record; names with quotes,
// semicolons and Cyrillic; now and then a line out of order. The same seed gives the same bytes.
std::string GenerateProtocol(size_t lines, unsigned seed);
