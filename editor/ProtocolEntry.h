#pragma once

#include "protocol/ProtocolRecord.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

class ListControl;

// The rules of the protocol editor's entry fields, apart from the widgets.

// The moment of a typed record: the given day at hour:minute:00 local time. The texts are read
// like atol after trimming (no digits give 0). Returns the refusal message, or an empty text when
// the entry is accepted and time is set. A moment after now is refused; the present minute is not.
std::string entryTime(int year, int month, int day, std::string_view hourText, std::string_view minuteText,
                      std::int64_t now, std::int64_t& time);

// Where a record of this time goes: before an equal first record, after equal later ones.
size_t insertPosition(const std::vector<ProtocolRecord>& records, std::int64_t time);

// The entry of a drop-down list (empty entry first) that holds exactly the bytes of text: entry 0
// for an empty text, otherwise the first such entry from 1 onward; -1 when none does. A name that
// only begins like an entry, or differs from it in case, is not that entry: picking it would
// rename the record.
int recordEntry(const ListControl& list, const std::string& text);

} // namespace zelta
