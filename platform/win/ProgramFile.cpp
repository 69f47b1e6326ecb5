/*
 * Finds the full path of the running executable and returns it through narrow, or an empty string
 * when Windows reports failure.
 */
#include "platform/ProgramFile.h"

#include "platform/win/WideText.h"

#include <windows.h>

namespace zelta {

std::string runningProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::string();
        }
        // A truncated path reports the whole buffer size, so only a shorter length is complete;
        // otherwise the buffer doubles.
        if (length < path.size()) {
            path.resize(length);
            return narrow(path);
        }
        path.resize(path.size() * 2);
    }
}

} // namespace zelta
