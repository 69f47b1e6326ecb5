#pragma once

#include "protocol/ProtocolRecord.h"

#include <string>
#include <vector>

namespace zelta {

// What the protocol editor works on.
struct ProtocolEditorData
{
    // Written into every record the editor adds or changes.
    std::string user;
    // The dictionaries in their order; the editor puts an empty entry above them.
    std::vector<std::string> projects;
    std::vector<std::string> tasks;
    // In: the records without status marks, in time order. Out, after OK: the rows in their order.
    std::vector<ProtocolRecord> records;
};

} // namespace zelta
