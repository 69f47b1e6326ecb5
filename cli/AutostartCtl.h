#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

// zeltactl autostart on|off|status: the user's autostart entry of the desktop session
// ($XDG_CONFIG_HOME/autostart/zelta.desktop; on Windows the value "Zelta" of the user's Run key),
// which starts the program at programPath.
class CAutostartCtl
{
public:
    CAutostartCtl(std::ostream& out, std::ostream& err, std::string programPath)
        : out(out), err(err), programPath(std::move(programPath))
    {
    }

    int Run(const std::vector<std::string>& args);

    // The program beside the running zeltactl: the built or the installed Zelta.
    static std::string ProgramBesideThisTool();
    // Empty when neither XDG_CONFIG_HOME nor HOME names an absolute folder.
    static std::string EntryPath();
    static std::string EntryText(const std::string& programPath);
    // One argument of an Exec line: quoted, escaped for the quotes, the field codes and the
    // string value, in that order.
    static std::string ExecArgument(const std::string& argument);

private:
    int On();
    int Off();
    int Status();

    std::ostream& out;
    std::ostream& err;
    std::string programPath;
};
