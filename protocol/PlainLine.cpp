#include "protocol/PlainLine.h"

#include <cstring>

namespace zelta {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Whether the bytes hold a line break or a NUL, which send the line the usual way; eight bytes at
// a time.
bool hasBreakOrNul(const char* text, size_t size)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    const auto hasZeroByte = [](std::uint64_t v) { return (v - ones) & ~v & highs; };
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t v = 0;
        std::memcpy(&v, text + i, 8);
        if (hasZeroByte(v) | hasZeroByte(v ^ (ones * '\r')) | hasZeroByte(v ^ (ones * '\n'))) {
            return true;
        }
    }
    for (; i < size; ++i) {
        if (text[i] == '\r' || text[i] == '\n' || text[i] == '\0') {
            return true;
        }
    }
    return false;
}

const char* find(const char* from, const char* end, char c)
{
    const void* found = std::memchr(from, c, static_cast<size_t>(end - from));
    return found ? static_cast<const char*>(found) : end;
}

// One field as splitFields takes it from the start of [at, end): the text up to the separator,
// trimmed and, when quoted, unquoted into text. False when the field is missing, its quote is
// not terminated (splitFields words that) or a rewrite would quote it otherwise: a plain field
// with a quote, a quoted one without a quote or semicolon inside, with a quote left single or
// with text after its closing quote.
bool nextField(const char*& at, const char* end, std::string_view& field, std::string& text)
{
    if (at == end) {
        return false;
    }
    const char* start = at;
    const char* stop = at;
    const bool quoted = *at == '"';
    if (quoted) {
        if (end - at < 2) {
            return false;
        }
        // Inside quotes only the next quote matters; outside, the next separator or quote.
        stop = at + 1;
        bool inQuotes = true;
        while (stop < end) {
            if (inQuotes) {
                stop = find(stop, end, '"');
                if (stop == end) {
                    return false;
                }
                inQuotes = false;
                ++stop;
            } else if (*stop == ';') {
                break;
            } else {
                inQuotes = *stop == '"';
                ++stop;
            }
        }
        if (inQuotes) {
            return false;
        }
    } else {
        stop = find(at, end, ';');
    }
    at = stop == end ? end : stop + 1;
    const char* last = stop;
    while (start < last && isBlank(*start)) {
        ++start;
    }
    while (last > start && isBlank(last[-1])) {
        --last;
    }
    field = std::string_view(start, static_cast<size_t>(last - start));
    if (!quoted) {
        return field.find('"') == std::string_view::npos;
    }
    if (field.size() < 2 || field.back() != '"') {
        return false;
    }
    // The first and the last character go, doubled quotes become one.
    std::string_view inner = field.substr(1, field.size() - 2);
    size_t quote = inner.find('"');
    if (quote == std::string_view::npos) {
        field = inner;
        return inner.find(';') != std::string_view::npos;
    }
    text.clear();
    do {
        if (quote + 1 == inner.size() || inner[quote + 1] != '"') {
            return false;
        }
        text.append(inner.substr(0, quote + 1));
        inner.remove_prefix(quote + 2);
        quote = inner.find('"');
    } while (quote != std::string_view::npos);
    text.append(inner);
    field = text;
    return true;
}

} // namespace

bool PlainLine::scan(std::string_view line)
{
    if (hasBreakOrNul(line.data(), line.size())) {
        return false;
    }
    const char* at = line.data();
    const char* end = at + line.size();
    while (at < end && isBlank(*at)) {
        ++at;
    }
    while (end > at && isBlank(end[-1])) {
        --end;
    }
    std::string_view fields[5];
    for (int i = 0; i < 5; ++i) {
        if (!nextField(at, end, fields[i], m_unquoted[i])) {
            return false;
        }
    }
    // Fields beyond the fifth may hold a quoting fault with a message of its own; a fifth field
    // without its semicolon is written back with one.
    if (at != end || end[-1] != ';') {
        return false;
    }
    // Only a status of one digit writes back as it stands.
    if (fields[0].size() != 1 || fields[0][0] < '1' || fields[0][0] > '3' ||
        !m_stamps.read(fields[1], m_time)) {
        return false;
    }
    m_status = static_cast<RecordKind>(fields[0][0] - '0');
    m_names[0] = fields[2];
    m_names[1] = fields[3];
    m_names[2] = fields[4];
    return true;
}

} // namespace zelta
