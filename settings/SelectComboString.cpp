/*
 * Finds a list entry by its whole text, ignoring the case of Latin and Russian letters. The
 * comparison settles whether both texts are UTF-8 or both are not, folds them with the matching
 * function and compares the bytes. Both folds keep the length in bytes, which is why texts of
 * different size can be turned down first.
 */
#include "settings/SelectComboString.h"

#include "interaction/ListControl.h"
#include "platform/Utf8.h"

namespace zelta {

namespace {

std::string foldUtf8(std::string_view text)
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
                // These small letters lie under the next lead byte: Р (D0 A0) becomes р (D1 80).
                folded[i] = static_cast<char>(0xD1);
                folded[i + 1] = static_cast<char>(next - 0x20);
            }
            // Steps over the second byte of the pair, which was handled together with its lead
            // byte.
            ++i;
        }
    }
    return folded;
}

std::string foldWindows1251(std::string_view text)
{
    std::string folded(text);
    for (char& ch : folded) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDF)) {
            ch = static_cast<char>(c + 32);
        } else if (c == 0xA8) {
            // Ё stands outside the А..Я range and is 16 below its small letter, not 32.
            ch = static_cast<char>(0xB8);
        }
    }
    return folded;
}

} // namespace

bool sameTextIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    // Plain ASCII is valid UTF-8 whichever file it came from, so such texts take the UTF-8 path.
    const bool utf8 = isValidUtf8(a);
    if (utf8 != isValidUtf8(b)) {
        return false;
    }
    return utf8 ? foldUtf8(a) == foldUtf8(b) : foldWindows1251(a) == foldWindows1251(b);
}

bool selectComboString(ListControl& combo, const std::string& text)
{
    const int count = combo.count();
    for (int i = 0; i < count; ++i) {
        if (sameTextIgnoringCase(combo.text(i), text)) {
            combo.select(i);
            return true;
        }
    }
    return false;
}

} // namespace zelta
