/*
 * Splits each delivered line into one reused vector, emptied first because splitFields only
 * appends.
 */
#include "protocol/FieldLineReader.h"

#include "protocol/LineFormat.h"

namespace zelta {

void FieldLineReader::onLine(std::string_view line)
{
    m_fields.clear();
    m_currentLine = line;
    splitFields(line, m_fields, m_splitError);
    onFields(m_fields, m_splitError);
    m_currentLine = {};
}

} // namespace zelta
