#pragma once

#include <cstddef>
#include <string>

namespace zelta {

// A realistic protocol of the given number of lines: working days with a start record, changes
// every few minutes, status marks every 15 minutes and an exit record; names with quotes,
// semicolons and Cyrillic; now and then a line out of order. The same seed gives the same bytes.
// With shortNames, the user, projects and tasks are short Latin words instead (about 40 bytes a
// line instead of 83), the protocol of a user who names things tersely. A user name, when given,
// replaces the usual one, for the protocols of a team.
std::string generateProtocol(size_t lines, unsigned seed, bool shortNames = false,
                             const std::string& userName = std::string());

} // namespace zelta
