#pragma once

#include <cstdlib>
#include <functional>
#include <optional>
#include <sys/types.h>
#ifndef _WIN32
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zelta {

// A second user of the machine, for files that several users share: made with useradd the first
// time. Only root can make it and act as it; the tests that need it are skipped otherwise.
struct SecondUser
{
    unsigned uid;
    unsigned gid;
};

#ifdef _WIN32
// Windows has no second user to act as here.
inline std::optional<SecondUser> secondUser()
{
    return std::nullopt;
}

inline int runAs(const SecondUser&, const std::function<int()>&)
{
    return -1;
}
#else
inline std::optional<SecondUser> secondUser()
{
    constexpr const char* name = "zeltatest2";
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    if (::getpwnam(name) == nullptr &&
        std::system("useradd --no-create-home --user-group zeltatest2 >/dev/null 2>&1") != 0) {
        return std::nullopt;
    }
    const passwd* user = ::getpwnam(name);
    if (user == nullptr) {
        return std::nullopt;
    }
    return SecondUser{user->pw_uid, user->pw_gid};
}

// Runs body in a child process as the user; the child's exit status is body's result, 255 when
// the child could not become the user.
inline int runAs(const SecondUser& user, const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(user.gid, user.gid, user.gid) != 0 ||
            ::setresuid(user.uid, user.uid, user.uid) != 0) {
            ::_exit(255);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}
#endif

} // namespace zelta
