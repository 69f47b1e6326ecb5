#pragma once

#include "protocol/ProtocolReader.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zelta {

// What a reading of a protocol must keep, checked by the tests and the fuzz target alike.

// Every byte of old other than blanks, TABs and line ends is in kept at least as often: nothing a
// line held vanishes between the file and the records and side file made of it.
inline bool keepsEveryByte(std::string_view old, std::string_view kept)
{
    std::array<std::size_t, 256> counts{};
    for (const char c : kept) {
        ++counts[static_cast<unsigned char>(c)];
    }
    for (const char c : old) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && counts[static_cast<unsigned char>(c)]-- == 0) {
            return false;
        }
    }
    return true;
}

// The records of a reading written as lines, then the lines it kept aside.
inline std::string keptText(const ProtocolReader& reader)
{
    std::string text;
    for (std::size_t i = 0; i < reader.count(); ++i) {
        reader.record(i).appendLine(text, LineEnd::CrLf);
    }
    for (const std::string& line : reader.rejectedLines()) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The text with every bare LF and every bare CR made a CR LF.
inline std::string withCrLf(std::string_view text)
{
    std::string converted;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if (crLf || text[i] == '\r' || text[i] == '\n') {
            converted += "\r\n";
            i += crLf ? 1 : 0;
        } else {
            converted += text[i];
        }
    }
    return converted;
}

// Whether a name of a record holds a line break: only then may a text with bare breaks read
// otherwise than the same text with CR LF.
inline bool namesHoldBreaks(const ProtocolReader& reader)
{
    for (const PackedRecord& record : reader.packed()) {
        for (const std::uint32_t id : {record.user, record.project, record.task}) {
            if (reader.name(id).find_first_of("\r\n") != std::string_view::npos) {
                return true;
            }
        }
    }
    return false;
}

} // namespace zelta
