#pragma once

#include "protocol/ProtocolReader.h"

#include <string_view>

namespace zelta {

// The reader with its quick ways for common lines turned off: every line goes through the line
// splitter, the field splitter and ProtocolRecord::parse(), one by one. The tests and the fuzz target
// hold the quick ways to what it gives.
class LineByLineReader : public ProtocolReader
{
protected:
    bool takeWholeLine(std::string_view line) override
    {
        (void)line;
        return false;
    }
    size_t takeLines(std::string_view text, size_t position) override
    {
        (void)text;
        return position;
    }
};

} // namespace zelta
