#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelta {

// A workbook holds UTF-8 only. A name that is not valid UTF-8 comes from an older installation
// and is Windows-1251, as the program shows it; it is converted into buffer.
std::string_view sheetText(std::string_view bytes, std::string& buffer);

// The characters of UTF-8 text, which is what a column's width counts.
size_t characterCount(std::string_view utf8);

} // namespace zelta
