#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelta {

// The semicolon-separated field format shared by the protocol and every report file.

// Appends the fields of one line to fields. error is emptied first and receives a message when
// a quoted field is not terminated; the result is then false (the fields made so far, and the
// rest of the line as one last field, are still delivered).
bool splitFields(std::string_view line, std::vector<std::string>& fields, std::string& error);

std::string unquoteField(std::string_view text);
std::string quoteField(std::string_view text);
void appendQuoted(std::string& out, std::string_view text);

// A line as messages show it: a NUL byte as \0, and a line of more than shownLineLimit bytes cut
// after its start (never inside a UTF-8 character) with its length added.
std::string shownLine(std::string_view line);
constexpr size_t shownLineLimit = 1000;

// Trims CR, LF, TAB and blank from both ends.
std::string_view trimLine(std::string_view text);

// True when the two texts hold the same bytes once blanks and TABs are left out: reading trims
// those around a line and around each field, so only they may differ between a line and its
// rewrite.
bool sameBesidesBlanks(std::string_view a, std::string_view b);

// Reads a number the way atol does (leading white space, optional sign, digits up to the first
// non-digit, none gives 0), but saturates instead of wrapping, so a caller can range-check the
// true value before narrowing it.
std::int64_t readLong(std::string_view text);

// True when every text of a occurs in b and every text of b occurs in a.
bool sameItems(const std::vector<std::string>& a, const std::vector<std::string>& b);

} // namespace zelta
