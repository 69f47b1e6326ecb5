#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zelta {

class EntryTotals;

// What reading one protocol of a team gave.
struct ProtocolOutcome
{
    bool read = false;
    int error = 0;        // errno of a protocol that could not be read
    std::string problems; // the refused lines, as the protocol check describes them
};

// Reads the protocols side by side on the machine's cores and counts each, sorted, into totals.
// The outcomes come in the order of paths.
std::vector<ProtocolOutcome> countProtocols(const std::vector<std::string>& paths, std::int64_t present,
                                            EntryTotals& totals);

} // namespace zelta
