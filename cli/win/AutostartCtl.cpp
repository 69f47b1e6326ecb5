/*
 * Turns the program's start at logon on or off, or shows it, through one value of the user's Run
 * key. run picks on, off or status by its single argument. on writes the text made by entryText,
 * and status compares the stored value with that same text, so changing its form makes status take
 * entries written before for another program's.
 */
#include "cli/AutostartCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/ZeltaCtl.h"
#include "platform/FileOps.h"
#include "platform/PathOps.h"
#include "platform/ProgramFile.h"
#include "platform/win/RunKey.h"

#include <cerrno>
#include <ostream>

namespace zelta {

// On Windows a program starts with the user's session through a value of the user's Run key.
namespace {

const char* const valueName = "Zelta";

bool isProgram(const std::string& path)
{
    // The size test comes first, so that path[0] and path[1] exist. "C:\Zelta.exe" and
    // "\\host\Zelta.exe" pass, "Zelta.exe" does not, nor does an empty path.
    const bool absolute = path.size() > 2 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'));
    return absolute && isExecutableFile(path);
}

} // namespace

std::string AutostartCtl::programBesideThisTool()
{
    const std::string self = runningProgramPath();
    const size_t slash = self.find_last_of("\\/");
    // The separator is kept: "C:\Tools\zeltactl.exe" gives "C:\Tools\Zelta.exe". Without a
    // separator the result is empty, which on() then refuses as not found.
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + "Zelta.exe";
}

std::string AutostartCtl::entryPath()
{
    return "HKEY_CURRENT_USER\\" + runKeyPath() + "\\" + valueName;
}

std::string AutostartCtl::entryText(const std::string& programPath)
{
    return execArgument(programPath);
}

// Windows paths cannot hold a double quote, so quoting is all a command line needs.
std::string AutostartCtl::execArgument(const std::string& argument)
{
    return "\"" + argument + "\"";
}

int AutostartCtl::run(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string message;
    // A parse error, a wrong number of words and an unknown word all end in the one message below.
    if (ArgumentParser().parse(args, positional, message) && positional.size() == 1) {
        if (positional[0] == "on") {
            return on();
        }
        if (positional[0] == "off") {
            return off();
        }
        if (positional[0] == "status") {
            return status();
        }
    }
    return ZeltaCtl::wrongUsage(m_err, "укажите on, off или status");
}

int AutostartCtl::on()
{
    if (!isProgram(m_programPath)) {
        m_err << "zeltactl: программа не найдена: " << m_programPath << "\n";
        return ZeltaCtl::NotDone;
    }
    if (!writeRunValue(valueName, entryText(m_programPath))) {
        m_err << "Не удалось записать значение " << entryPath() << ": " << fileErrorText(errno) << "\n";
        return ZeltaCtl::NotDone;
    }
    m_out << "Автозапуск включен: " << entryPath() << "\n";
    return ZeltaCtl::Ok;
}

int AutostartCtl::off()
{
    if (!deleteRunValue(valueName)) {
        m_err << "Не удалось удалить значение " << entryPath() << ": " << fileErrorText(errno) << "\n";
        return ZeltaCtl::NotDone;
    }
    m_out << "Автозапуск выключен\n";
    return ZeltaCtl::Ok;
}

int AutostartCtl::status()
{
    std::string command;
    // Being off is an answer and not a failure, so the exit code is Ok here too.
    if (!readRunValue(valueName, command)) {
        m_out << "Автозапуск выключен\n";
        return ZeltaCtl::Ok;
    }
    m_out << "Автозапуск включен: " << entryPath() << "\n";
    if (command != entryText(m_programPath)) {
        m_out << "Значение запускает другую программу; чтобы запускать " << m_programPath
              << ", выполните: zeltactl autostart on\n";
    }
    return ZeltaCtl::Ok;
}

} // namespace zelta
