#pragma once

#include <cstdint>
#include <string>

namespace zelta {

// The kind of a protocol record. The numbers are the first field of a record's line in the file.
enum class RecordKind : std::int32_t
{
    Change = 1, // the project or task changed; also the start-of-work record
    Exit = 2,   // end of work
    Status = 3  // periodic mark, dropped at the next compaction
};

// The kind's number as a line holds it.
constexpr int recordKindNumber(RecordKind kind)
{
    return static_cast<int>(kind);
}

// The kind's name in the export and the tables; an unknown number reads "Неизвестный статус".
std::string statusName(RecordKind kind);

} // namespace zelta
