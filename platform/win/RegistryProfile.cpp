/*
 * Turns registry values of several types into texts or 32-bit numbers and back. A profile read
 * fetches the type and raw bytes with readValue, then stringOf or numberOf decodes them by type;
 * textOf undoes the escaping that writeString applies. Writes create the section key when needed,
 * and keys are opened and closed within each call. A failed write is remembered in m_writeFailed
 * until flush reports and clears it.
 */
#include "platform/win/RegistryProfile.h"

#include "platform/ProfileNumber.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <cstring>
#include <limits>
#include <vector>

namespace zelta {

namespace {

const wchar_t* const organisationKey = L"Software\\Zelta";
const wchar_t* const byteArrayPrefix = L"@ByteArray(";

struct StoredValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// Queries twice, first for the size and then for the bytes. If the value grows in between, the
// second query fails and so does the read.
bool readValue(HKEY root, const std::wstring& key, const std::string& name, StoredValue& value)
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE, &handle) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring valueName = widen(name);
    DWORD size = 0;
    LONG result = ::RegQueryValueExW(handle, valueName.c_str(), nullptr, &value.type, nullptr, &size);
    if (result == ERROR_SUCCESS) {
        value.data.resize(size);
        result = ::RegQueryValueExW(handle, valueName.c_str(), nullptr, &value.type,
                                    value.data.empty() ? nullptr : value.data.data(), &size);
        // The second query sets size to what was really copied, which can be less than was first
        // announced.
        value.data.resize(size);
    }
    ::RegCloseKey(handle);
    return result == ERROR_SUCCESS;
}

// An odd last byte is dropped: 5 bytes give 2 characters.
std::wstring wideOf(const std::vector<BYTE>& data)
{
    std::wstring text(data.size() / sizeof(wchar_t), L'\0');
    std::memcpy(text.data(), data.data(), text.size() * sizeof(wchar_t));
    return text;
}

// The text QSettings would make of a stored string: "@ByteArray(...)" gives its bytes back, a
// doubled leading '@' is one.
std::string textOf(std::wstring text)
{
    const size_t prefix = std::wcslen(byteArrayPrefix);
    if (text.size() > prefix && text.compare(0, prefix, byteArrayPrefix) == 0 && text.back() == L')') {
        std::string bytes;
        // Takes the characters between the prefix and the closing ')', one byte each:
        // "@ByteArray(ab)" gives "ab". A character above 0xFF cannot be a byte, so the whole text
        // is then returned as it stands.
        for (size_t i = prefix; i + 1 < text.size(); ++i) {
            if (text[i] > 0xFF) {
                return narrow(text);
            }
            bytes += static_cast<char>(text[i]);
        }
        return bytes;
    }
    // "@@a" becomes "@a", while a single leading '@' stays.
    if (text.size() >= 2 && text[0] == L'@' && text[1] == L'@') {
        text.erase(0, 1);
    }
    return narrow(text);
}

bool stringOf(const StoredValue& value, std::string& text)
{
    switch (value.type) {
    case REG_SZ:
    case REG_EXPAND_SZ: {
        std::wstring wide = wideOf(value.data);
        // The stored data may or may not include a terminator, so the text is cut at the first
        // NUL, if there is one.
        wide.resize(std::wcslen(wide.c_str()));
        text = textOf(wide);
        return true;
    }
    case REG_NONE:
    case REG_BINARY:
        // Not cut at a NUL, because writeString chooses REG_BINARY for exactly the texts that hold
        // one.
        text = textOf(wideOf(value.data));
        return true;
    case REG_MULTI_SZ: {
        // A list, as QSettings reads it, joined the way the profile over QSettings joins one.
        const std::wstring all = wideOf(value.data);
        text.clear();
        // Each item ends with a NUL and an empty item ends the list: "a", NUL, "b", NUL, NUL
        // becomes "a, b". Without a closing NUL the last item runs to the end of the data.
        for (size_t at = 0; at < all.size() && all[at] != L'\0';) {
            const size_t end = all.find(L'\0', at);
            const std::wstring item =
                all.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
            text += (text.empty() ? "" : ", ") + textOf(item);
            at = end == std::wstring::npos ? all.size() : end + 1;
        }
        return true;
    }
    case REG_DWORD:
        if (value.data.size() == 4) {
            // Read as signed, so a stored 0xFFFFFFFF becomes "-1".
            std::int32_t number = 0;
            std::memcpy(&number, value.data.data(), 4);
            text = std::to_string(number);
            return true;
        }
        return false;
    case REG_QWORD:
        if (value.data.size() == 8) {
            std::int64_t number = 0;
            std::memcpy(&number, value.data.data(), 8);
            text = std::to_string(number);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Takes numbers stored as such and also texts that parseProfileNumber accepts. A DWORD or QWORD of
// the wrong size fails and is not tried as text.
bool numberOf(const StoredValue& value, std::int32_t& number)
{
    if (value.type == REG_DWORD && value.data.size() == 4) {
        std::memcpy(&number, value.data.data(), 4);
        return true;
    }
    if (value.type == REG_QWORD && value.data.size() == 8) {
        std::int64_t wide = 0;
        std::memcpy(&wide, value.data.data(), 8);
        // Both signed and unsigned 32-bit values are accepted, and the casts below keep their low
        // 32 bits: 4294967295 becomes -1 and -5 stays -5, but 4294967296 is refused.
        if (wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::uint32_t>::max()) {
            return false;
        }
        number = static_cast<std::int32_t>(static_cast<std::uint32_t>(wide));
        return true;
    }
    std::string text;
    return value.type != REG_DWORD && value.type != REG_QWORD && stringOf(value, text) &&
           parseProfileNumber(text, number);
}

bool isUtf8(const std::string& text)
{
    // Without an output buffer the call only measures, and the strict flag makes it return 0 for
    // invalid bytes. Empty text is answered first, since the call treats a length of 0 as an
    // error.
    return text.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                                 static_cast<int>(text.size()), nullptr, 0) > 0;
}

} // namespace

RegistryProfile::RegistryProfile(const std::string& application, const std::string& shippedDefaults)
    : m_userKey(std::wstring(organisationKey) + L"\\" + widen(application)),
      m_shippedDefaults(widen(shippedDefaults))
{
}

bool RegistryProfile::readString(const std::string& section, const std::string& name,
                                 std::string& value) const
{
    StoredValue stored;
    std::string text;
    if (!readValue(HKEY_CURRENT_USER, m_userKey + L"\\" + widen(section), name, stored) ||
        !stringOf(stored, text)) {
        return false;
    }
    // Assigned only after success, so the caller's value is unchanged when the read fails.
    value = text;
    return true;
}

bool RegistryProfile::readNumber(const std::string& section, const std::string& name,
                                 std::int32_t& value) const
{
    StoredValue stored;
    return readValue(HKEY_CURRENT_USER, m_userKey + L"\\" + widen(section), name, stored) &&
           numberOf(stored, value);
}

bool RegistryProfile::writeString(const std::string& section, const std::string& name,
                                  const std::string& value)
{
    std::wstring text;
    if (isUtf8(value)) {
        text = (!value.empty() && value[0] == '@' ? L"@" : L"") + widen(value);
    } else {
        text = byteArrayPrefix;
        for (const char character : value) {
            // The step through unsigned char keeps a byte such as 0xC0 at 0x00C0. A signed char
            // would widen to 0xFFC0, which textOf does not take as a byte.
            text += static_cast<wchar_t>(static_cast<unsigned char>(character));
        }
        text += L')';
    }
    // A reader cuts REG_SZ at its first NUL, so a text holding one is stored as binary in its
    // exact length. Other texts get one more character, which the zero-filled vector supplies as
    // terminator: "ab" takes 6 bytes.
    const bool holdsNul = text.find(L'\0') != std::wstring::npos;
    std::vector<BYTE> data((text.size() + (holdsNul ? 0 : 1)) * sizeof(wchar_t), 0);
    std::memcpy(data.data(), text.data(), text.size() * sizeof(wchar_t));

    HKEY handle = nullptr;
    bool ok = ::RegCreateKeyExW(HKEY_CURRENT_USER, (m_userKey + L"\\" + widen(section)).c_str(), 0, nullptr,
                                0, KEY_SET_VALUE, nullptr, &handle, nullptr) == ERROR_SUCCESS;
    if (ok) {
        ok = ::RegSetValueExW(handle, widen(name).c_str(), 0, holdsNul ? REG_BINARY : REG_SZ, data.data(),
                              static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
        ::RegCloseKey(handle);
    }
    // Failures add up, so a later successful write does not hide an earlier failed one from flush.
    m_writeFailed = m_writeFailed || !ok;
    return ok;
}

bool RegistryProfile::writeNumber(const std::string& section, const std::string& name, std::int32_t value)
{
    HKEY handle = nullptr;
    bool ok = ::RegCreateKeyExW(HKEY_CURRENT_USER, (m_userKey + L"\\" + widen(section)).c_str(), 0, nullptr,
                                0, KEY_SET_VALUE, nullptr, &handle, nullptr) == ERROR_SUCCESS;
    if (ok) {
        // The 4 bytes are stored unchanged and numberOf copies them back the same way, so negative
        // numbers survive.
        ok = ::RegSetValueExW(handle, widen(name).c_str(), 0, REG_DWORD,
                              reinterpret_cast<const BYTE*>(&value), sizeof(value)) == ERROR_SUCCESS;
        ::RegCloseKey(handle);
    }
    m_writeFailed = m_writeFailed || !ok;
    return ok;
}

bool RegistryProfile::flush()
{
    HKEY handle = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, m_userKey.c_str(), 0, KEY_READ, &handle) == ERROR_SUCCESS) {
        ::RegFlushKey(handle);
        ::RegCloseKey(handle);
    }
    // The result covers the writes since the previous flush. Resetting the flag makes each failure
    // count for one flush only.
    const bool ok = !m_writeFailed;
    m_writeFailed = false;
    return ok;
}

bool RegistryProfile::readMachineNumber(const std::string& name, std::int32_t& value) const
{
    StoredValue stored;
    if (readValue(HKEY_LOCAL_MACHINE, organisationKey, name, stored)) {
        if (stored.data.size() != 4) {
            return false;
        }
        std::memcpy(&value, stored.data.data(), 4);
        return true;
    }
    // An empty shippedDefaults argument turns the fallback off.
    if (m_shippedDefaults.empty()) {
        return false;
    }
    // The system's INI reader, which needs a full path; an absent key gives the empty default.
    wchar_t text[64] = {};
    ::GetPrivateProfileStringW(L"General", widen(name).c_str(), L"", text, 64, m_shippedDefaults.c_str());
    // The buffer holds at most 63 characters; an empty text fails here without reaching the
    // parser.
    return text[0] != L'\0' && parseProfileNumber(narrow(text), value);
}

std::string RegistryProfile::location() const
{
    return "HKEY_CURRENT_USER\\" + narrow(m_userKey);
}

} // namespace zelta
