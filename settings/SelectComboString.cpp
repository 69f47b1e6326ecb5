#include "settings/SelectComboString.h"

#include "platform/ListControl.h"

namespace {

std::string FoldUtf8(std::string_view text)
{
    std::string folded(text);
    for (size_t i = 0; i < folded.size(); ++i) {
        auto c = static_cast<unsigned char>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            folded[i] = static_cast<char>(c + 32);
        } else if (c == 0xD0 && i + 1 < folded.size()) {
            const auto next = static_cast<unsigned char>(folded[i + 1]);
            // U+0400..U+040F -> U+0450..U+045F, U+0410..U+041F -> U+0430..U+043F,
            // U+0420..U+042F -> U+0440..U+044F.
            if (next >= 0x80 && next <= 0x8F) {
                folded[i] = static_cast<char>(0xD1);
                folded[i + 1] = static_cast<char>(next + 0x10);
            } else if (next >= 0x90 && next <= 0x9F) {
                folded[i + 1] = static_cast<char>(next + 0x20);
            } else if (next >= 0xA0 && next <= 0xAF) {
                folded[i] = static_cast<char>(0xD1);
                folded[i + 1] = static_cast<char>(next - 0x20);
            }
            ++i;
        }
    }
    return folded;
}

std::string FoldWindows1251(std::string_view text)
{
    std::string folded(text);
    for (char& ch : folded) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF)) {
            ch = static_cast<char>(c + 32);
        } else if (c == 0xA8) {
            ch = static_cast<char>(0xB8);
        }
    }
    return folded;
}

} // namespace

bool IsValidUtf8(std::string_view text)
{
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t length;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
            high = c == 0xED ? 0x9F : 0xBF; // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    const bool utf8 = IsValidUtf8(a);
    if (utf8 != IsValidUtf8(b)) {
        return false;
    }
    return utf8 ? FoldUtf8(a) == FoldUtf8(b) : FoldWindows1251(a) == FoldWindows1251(b);
}

bool SelectComboString(CListControl& combo, const std::string& text)
{
    const int count = combo.Count();
    for (int i = 0; i < count; ++i) {
        if (SameTextIgnoringCase(combo.Text(i), text)) {
            combo.Select(i);
            return true;
        }
    }
    return false;
}
