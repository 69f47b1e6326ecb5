#pragma once

#include <string>

namespace zelta {

// The program keeps 8-bit texts; Windows takes UTF-16. A text that is valid UTF-8 is taken as
// UTF-8, anything else as the system's ANSI code page (files and settings of older installations
// are Windows-1251), so every path the program is given can be opened.
std::wstring widen(const std::string& text);
// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string narrow(const std::wstring& text);

} // namespace zelta
