/*
 * Derives the help page's path from the program's path by text alone, without looking at the disk.
 */
#include "mainwnd/HelpPage.h"

std::string HelpPagePath(const std::string& programPath)
{
    const size_t nameStart = programPath.find_last_of("/\\");
    const size_t dot = programPath.rfind('.');
    // A dot in a folder name does not count: "/opt/app.d/run" gives "/opt/app.d/run.html".
    const bool hasExtension = dot != std::string::npos && (nameStart == std::string::npos || dot > nameStart);
    return (hasExtension ? programPath.substr(0, dot) : programPath) + ".html";
}
