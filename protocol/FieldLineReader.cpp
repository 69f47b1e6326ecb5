#include "protocol/FieldLineReader.h"

#include "protocol/LineFormat.h"

void CFieldLineReader::OnLine(std::string_view line)
{
    fields.clear();
    currentLine = line;
    SplitFields(line, fields, splitError);
    OnFields(fields, splitError);
    currentLine = {};
}
