/*
 * Takes the arguments from the wide command line Windows keeps, not from main's, and sets stdout
 * and stderr to pass bytes untranslated, with an attached console reading them as UTF-8. The
 * console's earlier code page stays in a static, because an atexit handler takes no arguments.
 */
#include "platform/CommandLine.h"

#include "platform/win/WideText.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

namespace zelta {

namespace {

UINT consoleCodePage = 0;

void restoreConsole()
{
    ::SetConsoleOutputCP(consoleCodePage);
}

} // namespace

std::vector<std::string> commandLineArguments(int, char**)
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) {
        return arguments;
    }
    // Entry 0 is the program's name, so a count of 3 yields two arguments.
    for (int i = 1; i < count; ++i) {
        arguments.push_back(narrow(wide[i]));
    }
    ::LocalFree(wide);
    return arguments;
}

void prepareStandardStreams()
{
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // The console's code page belongs to the whole console window: it is given back at the end.
    if (::GetFileType(::GetStdHandle(STD_OUTPUT_HANDLE)) == FILE_TYPE_CHAR ||
        ::GetFileType(::GetStdHandle(STD_ERROR_HANDLE)) == FILE_TYPE_CHAR) {
        consoleCodePage = ::GetConsoleOutputCP();
        // Zero means the query failed, leaving nothing to restore at exit.
        if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
            std::atexit(restoreConsole);
        }
    }
}

} // namespace zelta
