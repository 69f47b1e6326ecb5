#pragma once

#include "protocol/ProtoReader.h"

#include <string_view>

// The reader with its quick ways for common lines turned off: every line goes through the line
// splitter, the field splitter and CProtoRecord::Parse, one by one. The tests and the fuzz target
// hold the quick ways to what it gives.
class CLineByLineReader : public CProtoReader
{
protected:
    bool TakeWholeLine(std::string_view line) override
    {
        (void)line;
        return false;
    }
    size_t TakeLines(std::string_view text, size_t position) override
    {
        (void)text;
        return position;
    }
};
