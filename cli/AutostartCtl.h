#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace zelta {

// zeltactl autostart on|off|status: the user's autostart entry of the desktop session
// ($XDG_CONFIG_HOME/autostart/zelta.desktop; on Windows the value "Zelta" of the user's Run key),
// which starts the program at programPath.
class AutostartCtl
{
public:
    AutostartCtl(std::ostream& out, std::ostream& err, std::string programPath)
        : m_out(out), m_err(err), m_programPath(std::move(programPath))
    {
    }

    int run(const std::vector<std::string>& args);

    // The program beside the running zeltactl: the built or the installed Zelta.
    static std::string programBesideThisTool();
    // Empty when neither XDG_CONFIG_HOME nor HOME names an absolute folder.
    static std::string entryPath();
    static std::string entryText(const std::string& programPath);
    // One argument of an Exec line: quoted, escaped for the quotes, the field codes and the
    // string value, in that order.
    static std::string execArgument(const std::string& argument);

private:
    int on();
    int off();
    int status();

    std::ostream& m_out;
    std::ostream& m_err;
    std::string m_programPath;
};

} // namespace zelta
