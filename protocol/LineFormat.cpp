/*
 * Reads and writes lines of semicolon-separated fields. splitFields cuts a line, trims each piece
 * with trimLine and passes those that began with a quote to unquoteField; appendQuoted is the way
 * back, adding quotes only where a separator or a quote demands them. The other functions compare
 * texts, read numbers and prepare lines for messages.
 */
#include "protocol/LineFormat.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

namespace zelta {

namespace {

bool isTrimmed(char c)
{
    return c == '\r' || c == '\n' || c == '\t' || c == ' ';
}

// Vertical tab and form feed count here, as they do for atol, but are not trimmed from lines.
bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

std::string_view trimLine(std::string_view text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Skips blanks on both sides before each byte compared, those inside a name included: "1; a b"
// matches "1;ab".
bool sameBesidesBlanks(std::string_view a, std::string_view b)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    size_t i = 0;
    size_t j = 0;
    for (;;) {
        while (i < a.size() && isBlank(a[i])) {
            ++i;
        }
        while (j < b.size() && isBlank(b[j])) {
            ++j;
        }
        if (i == a.size() || j == b.size()) {
            return i == a.size() && j == b.size();
        }
        if (a[i++] != b[j++]) {
            return false;
        }
    }
}

std::string shownLine(std::string_view line)
{
    std::string_view start = line;
    if (line.size() > shownLineLimit) {
        size_t cut = shownLineLimit;
        // line[cut] is the first byte left out. While it is a UTF-8 continuation byte (10xxxxxx)
        // the cut moves back to the lead byte, so the whole character is dropped.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        start = line.substr(0, cut);
    }
    std::string shown;
    shown.reserve(start.size());
    std::string_view rest = start;
    for (size_t nul = rest.find('\0'); nul != std::string_view::npos; nul = rest.find('\0')) {
        shown.append(rest.substr(0, nul));
        shown += "\\0";
        rest.remove_prefix(nul + 1);
    }
    shown.append(rest);
    if (start.size() < line.size()) {
        shown += "... (длина строки " + std::to_string(line.size()) + " байт)";
    }
    return shown;
}

bool splitFields(std::string_view line, std::vector<std::string>& fields, std::string& error)
{
    error.clear();
    bool ok = true;
    std::string_view rest = line;
    // A semicolon at the very end adds no empty field: "a;" gives one field, "a;;b" gives three.
    while (!rest.empty()) {
        const bool quoted = rest.front() == '"';
        size_t separator = std::string_view::npos;
        if (quoted) {
            // A doubled quote flips this twice and so stays inside: in "x"";y";z the separator is
            // the second semicolon.
            bool inQuotes = true;
            for (size_t i = 1; i < rest.size(); ++i) {
                if (!inQuotes && rest[i] == ';') {
                    separator = i;
                    break;
                }
                if (rest[i] == '"') {
                    inQuotes = !inQuotes;
                }
            }
            if (rest.size() < 2 || (separator == std::string_view::npos && inQuotes)) {
                error = "неверный формат строки [";
                error += shownLine(line);
                error += "]";
                ok = false;
                separator = std::string_view::npos;
            }
        } else {
            separator = rest.find(';');
        }

        std::string_view field;
        if (separator != std::string_view::npos) {
            field = rest.substr(0, separator);
            rest.remove_prefix(separator + 1);
        } else {
            field = rest;
            rest = {};
        }
        // Quoting was decided on the untrimmed first byte, so a blank before a quote makes the
        // field plain and its quotes stay in the text.
        field = trimLine(field);
        fields.push_back(quoted ? unquoteField(field) : std::string(field));
    }
    return ok;
}

std::string unquoteField(std::string_view text)
{
    if (text.size() < 2 || text.front() != '"') {
        return std::string(text);
    }
    const std::string_view inner = text.substr(1, text.size() - 2);
    std::string result;
    result.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        result += inner[i];
        // Keeps the first quote of a pair and steps over the second: a""b becomes a"b.
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') {
            ++i;
        }
    }
    return result;
}

std::string quoteField(std::string_view text)
{
    std::string result;
    appendQuoted(result, text);
    return result;
}

void appendQuoted(std::string& out, std::string_view text)
{
    if (text.find_first_of("\";") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
}

std::int64_t readLong(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && isCSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr std::int64_t limit = std::numeric_limits<std::int64_t>::max();
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Checked before multiplying, as signed overflow is undefined. At 922337203685477580 a
        // digit 7 still fits and gives the limit exactly; an 8 saturates, and further digits leave
        // the limit in place.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    // value never exceeds the limit, so negating it cannot overflow; the lowest result is -limit,
    // one above the type's minimum.
    return negative ? -value : value;
}

// Order and repeats do not matter: {a, a, b} equals {b, a}. Sizes are therefore no shortcut, and
// both directions are checked.
bool sameItems(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
    const std::unordered_set<std::string> inA(a.begin(), a.end());
    const std::unordered_set<std::string> inB(b.begin(), b.end());
    return std::all_of(a.begin(), a.end(), [&](const std::string& s) { return inB.count(s) > 0; }) &&
           std::all_of(b.begin(), b.end(), [&](const std::string& s) { return inA.count(s) > 0; });
}

} // namespace zelta
