#pragma once

#include "protocol/RecordKind.h"
#include "protocol/StampReader.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zelta {

// The quick reading of one protocol line in the common case: no line break or NUL inside, exactly
// five fields, every check passed, every field as a rewrite writes it (blanks around fields
// aside). It reads such a line exactly as splitting and parsing would; anything else it
// declines, and the line takes the usual way, which words the messages.
class PlainLine
{
public:
    // Forgets the day it converted last; called before each text, since the zone may have
    // changed in between.
    void reset() { m_stamps.reset(); }
    // False for every line it does not read as one accepted record that writes back unchanged.
    bool scan(std::string_view line);

    RecordKind status() const { return m_status; }
    std::int64_t time() const { return m_time; }
    // User, project and task (0 to 2); views into the line or into this object, valid until the
    // next scan().
    std::string_view name(int field) const { return m_names[field]; }

private:
    RecordKind m_status{};
    std::int64_t m_time = 0;
    std::string_view m_names[3];
    std::string m_unquoted[5];
    StampReader m_stamps;
};

} // namespace zelta
