#pragma once

#include <string>
#include <string_view>

namespace zelta {

class ListControl;

// Selects the first entry, from the top, whose whole text equals text ignoring case; true when
// one was found. Without a match the list is left as it was.
bool selectComboString(ListControl& combo, const std::string& text);

// Whole-text comparison ignoring case. Latin letters fold in every text; Cyrillic letters fold
// in UTF-8 texts (U+0400..U+044F) and, in texts that are not UTF-8 (older Windows-1251 files),
// the letters А..я and Ё/ё. A UTF-8 text never equals one that is not.
bool sameTextIgnoringCase(std::string_view a, std::string_view b);

} // namespace zelta
