#pragma once

#include <cstddef>
#include <string_view>

namespace zelta {

// Where a record whose names hold bare line breaks may end. The protocol joins pieces across such
// breaks only into a record that writes back as the same bytes, so its status and stamp stand in
// its first piece and its five fields end in its last one.

// Whether text, after blanks and TABs, starts like a line of the protocol: digits, a semicolon
// and twelve digits. A piece that does is never joined to the line before it.
bool beginsLikeRecord(std::string_view text);

// The length of text up to the first line break after its fifth separator, as splitFields cuts
// fields, when that reaches over at least one bare break, crosses no piece that begins like a
// record and holds no NUL; otherwise 0. Text is the rest of a CR LF line from a piece on that
// begins like a record; whether the result reads as that record is for the caller to check.
size_t joinedRecordLength(std::string_view text);

} // namespace zelta
