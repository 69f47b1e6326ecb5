#pragma once

#include "protocol/LineFileReader.h"

#include <string>
#include <vector>

// Splits every line into its semicolon-separated fields.
class CFieldLineReader : public CLineFileReader
{
protected:
    void OnLine(std::string_view line) override;
    // splitError is empty unless the line had an unterminated quoted field. The fields may be
    // moved from: they are discarded after the call.
    virtual void OnFields(std::vector<std::string>& fields, const std::string& splitError) = 0;
    // The trimmed line being split, valid during OnFields.
    std::string_view CurrentLine() const { return currentLine; }

private:
    std::vector<std::string> fields;
    std::string splitError;
    std::string_view currentLine;
};
