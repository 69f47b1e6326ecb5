/*
 * Reads, writes and deletes one named command line under the current user's Run key. Each call
 * opens the key with only the access it needs and closes it before returning. Writing and deleting
 * pass the cause of a failure on in errno, while reading tells only true or false.
 */
#include "platform/win/RunKey.h"

#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <cerrno>
#include <cwchar>

namespace zelta {

namespace {

const wchar_t* const runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

} // namespace

std::string runKeyPath()
{
    return narrow(runKey);
}

bool readRunValue(const std::string& name, std::string& command)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const std::wstring valueName = widen(name);
    DWORD type = 0;
    DWORD size = 0;
    std::wstring text;
    bool ok = ::RegQueryValueExW(key, valueName.c_str(), nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    if (ok) {
        // One character more than the data keeps the buffer zero-ended even if the stored text has
        // no terminator; 6 bytes give 4 characters. The text is then cut at the first zero.
        text.resize(size / sizeof(wchar_t) + 1);
        ok = ::RegQueryValueExW(key, valueName.c_str(), nullptr, nullptr,
                                reinterpret_cast<BYTE*>(text.data()), &size) == ERROR_SUCCESS;
        text.resize(wcsnlen(text.c_str(), text.size()));
    }
    ::RegCloseKey(key);
    // From here command is replaced even when ok is false; only a key that cannot be opened leaves
    // it alone.
    command = narrow(text);
    return ok;
}

bool writeRunValue(const std::string& name, const std::string& command)
{
    const std::wstring data = widen(command);
    HKEY key = nullptr;
    LONG result =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, runKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) {
        result =
            ::RegSetValueExW(key, widen(name).c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                             static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
    if (result != ERROR_SUCCESS) {
        // Registry functions return their error code directly, so it is mapped from result and not
        // from GetLastError().
        errno = errnoFromWindows(static_cast<DWORD>(result));
        return false;
    }
    return true;
}

bool deleteRunValue(const std::string& name)
{
    HKEY key = nullptr;
    LONG result = ::RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_SET_VALUE, &key);
    if (result == ERROR_SUCCESS) {
        result = ::RegDeleteValueW(key, widen(name).c_str());
        ::RegCloseKey(key);
    }
    // A missing key and a missing value both give ERROR_FILE_NOT_FOUND, and both count as deleted.
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
        errno = errnoFromWindows(static_cast<DWORD>(result));
        return false;
    }
    return true;
}

} // namespace zelta
