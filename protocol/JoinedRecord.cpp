#include "protocol/JoinedRecord.h"

namespace zelta {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBreak(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

bool beginsLikeRecord(std::string_view text)
{
    size_t i = 0;
    // Breaks are not skipped: each one is checked itself, so a run of them costs no more than once.
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    const size_t digits = i;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i == digits || i + 13 > text.size() || text[i] != ';') {
        return false;
    }
    for (size_t k = i + 1; k < i + 13; ++k) {
        if (!isDigit(text[k])) {
            return false;
        }
    }
    return true;
}

size_t joinedRecordLength(std::string_view text)
{
    // The walk of splitFields: a field that starts with a quote ends at the first semicolon
    // outside quotes, any other at its first semicolon. Each break is checked once, so a line of
    // many pieces costs one pass up to the next piece that begins like a record.
    int separators = 0;
    bool crossed = false;
    size_t i = 0;
    while (separators < 5) {
        const bool quoted = i < text.size() && text[i] == '"';
        bool inQuotes = quoted;
        for (i += quoted ? 1 : 0; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '\0' || (isBreak(c) && beginsLikeRecord(text.substr(i + 1)))) {
                return 0;
            }
            crossed = crossed || isBreak(c);
            if (c == ';' && !inQuotes) {
                break;
            }
            if (c == '"' && quoted) {
                inQuotes = !inQuotes;
            }
        }
        if (i >= text.size()) {
            return 0;
        }
        ++separators;
        ++i;
    }
    while (i < text.size() && !isBreak(text[i])) {
        if (text[i++] == '\0') {
            return 0;
        }
    }
    return crossed ? i : 0;
}

} // namespace zelta
