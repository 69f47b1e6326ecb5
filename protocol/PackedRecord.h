#pragma once

#include "protocol/RecordKind.h"

#include <cstdint>

namespace zelta {

// A protocol record as the bulk path keeps it: the time, the status and the numbers of its names
// in the reader's name pool. Sorting and compaction move these 24 bytes, never texts.
struct PackedRecord
{
    std::int64_t time = 0;
    std::uint32_t user = 0;
    std::uint32_t project = 0;
    std::uint32_t task = 0;
    RecordKind status{};
};

} // namespace zelta
