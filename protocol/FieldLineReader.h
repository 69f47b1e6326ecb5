#pragma once

#include "protocol/LineFileReader.h"

#include <string>
#include <vector>

namespace zelta {

// Splits every line into its semicolon-separated fields.
class FieldLineReader : public LineFileReader
{
protected:
    void onLine(std::string_view line) override;
    // splitError is empty unless the line had an unterminated quoted field. The fields may be
    // moved from: they are discarded after the call.
    virtual void onFields(std::vector<std::string>& fields, const std::string& splitError) = 0;
    // The trimmed line being split, valid during onFields.
    std::string_view currentLine() const { return m_currentLine; }

private:
    std::vector<std::string> m_fields;
    std::string m_splitError;
    std::string_view m_currentLine;
};

} // namespace zelta
