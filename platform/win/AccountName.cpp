#include "platform/AccountName.h"

#include "platform/win/WideText.h"

#define SECURITY_WIN32
#include <windows.h>

#include <lmcons.h>
#include <security.h>

namespace zelta {

std::string accountDisplayName()
{
    // The display name lives in the domain's directory; a local account without one gives an
    // empty name or an error, and then the login name stands in.
    wchar_t name[256] = {};
    ULONG length = sizeof name / sizeof name[0];
    if (::GetUserNameExW(NameDisplay, name, &length) && name[0] != L'\0') {
        return narrow(name);
    }
    wchar_t login[UNLEN + 1] = {};
    DWORD loginLength = UNLEN + 1;
    if (::GetUserNameW(login, &loginLength)) {
        return narrow(login);
    }
    return std::string();
}

} // namespace zelta
