/*
 * Converts texts between 8-bit and UTF-16, measuring the result with one call and filling it with
 * a second. Empty input gives an empty result, as does a text that cannot be converted.
 */
#include "platform/win/WideText.h"

#include <windows.h>

namespace zelta {

namespace {

// The length is passed explicitly, so NULs inside the text are converted and no terminator is
// added to the count.
std::wstring convert(UINT codePage, DWORD flags, const std::string& text)
{
    const int length =
        ::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) {
        return std::wstring();
    }
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, flags, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

} // namespace

std::wstring widen(const std::string& text)
{
    if (text.empty()) {
        return std::wstring();
    }
    // The strict flag makes invalid UTF-8 fail instead of yielding replacement characters. That
    // empty result is what selects the ANSI code page.
    const std::wstring utf8 = convert(CP_UTF8, MB_ERR_INVALID_CHARS, text);
    return utf8.empty() ? convert(CP_ACP, 0, text) : utf8;
}

std::string narrow(const std::wstring& text)
{
    if (text.empty()) {
        return std::string();
    }
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                             0, nullptr, nullptr);
    if (length <= 0) {
        return std::string();
    }
    std::string narrow(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(), length,
                          nullptr, nullptr);
    return narrow;
}

} // namespace zelta
