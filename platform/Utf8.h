#pragma once

#include <string_view>

namespace zelta {

// True when bytes are well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short. Stored texts that fail this come from older installations
// and are read as Windows-1251.
bool isValidUtf8(std::string_view bytes);

} // namespace zelta
