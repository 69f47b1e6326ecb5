/*
 * Runs shell command lines through popen for the tests, and quotes text so that it reaches a
 * command as one word.
 */
#include "tests/cli/ShellRun.h"

#include <cstdio>
#include <sys/wait.h>

namespace zelta {

int shell(const std::string& line, std::string& output)
{
    output.clear();
    FILE* pipe = ::popen((line + " 2>&1").c_str(), "r");
    if (!pipe) {
        return -1;
    }
    char buffer[4096];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        output.append(buffer, got);
    }
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string shellWord(const std::string& text)
{
    std::string quoted = "'";
    for (char c : text) {
        // Nothing can be escaped inside single quotes, so a quote ends them, follows escaped and
        // opens them again.
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace zelta
