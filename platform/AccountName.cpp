/*
 * Finds a display name for the account that runs the program, preferring the full name over the
 * login name.
 */
#include "platform/AccountName.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace zelta {

std::string nameFromGecos(std::string_view gecos, std::string_view login)
{
    // Without a comma find gives npos, and substr then takes the whole field.
    std::string_view name = gecos.substr(0, gecos.find(','));
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!name.empty() && blank(name.front())) {
        name.remove_prefix(1);
    }
    while (!name.empty() && blank(name.back())) {
        name.remove_suffix(1);
    }
    return std::string(name.empty() ? login : name);
}

std::string accountDisplayName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when it has no size to suggest. The entry's strings point into this buffer.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
        return std::string();
    }
    return nameFromGecos(found->pw_gecos ? found->pw_gecos : "", found->pw_name ? found->pw_name : "");
}

} // namespace zelta
