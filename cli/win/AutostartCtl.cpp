#include "cli/AutostartCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/ZeltaCtl.h"
#include "platform/FileOps.h"
#include "platform/PathOps.h"
#include "platform/ProgramFile.h"
#include "platform/win/RunKey.h"

#include <cerrno>
#include <ostream>

// On Windows a program starts with the user's session through a value of the user's Run key.
namespace {

const char* const valueName = "Zelta";

bool IsProgram(const std::string& path)
{
    const bool absolute = path.size() > 2 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'));
    return absolute && IsExecutableFile(path);
}

} // namespace

std::string CAutostartCtl::ProgramBesideThisTool()
{
    const std::string self = RunningProgramPath();
    const size_t slash = self.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + "Zelta.exe";
}

std::string CAutostartCtl::EntryPath()
{
    return "HKEY_CURRENT_USER\\" + RunKeyPath() + "\\" + valueName;
}

std::string CAutostartCtl::EntryText(const std::string& programPath)
{
    return ExecArgument(programPath);
}

// Windows paths cannot hold a double quote, so quoting is all a command line needs.
std::string CAutostartCtl::ExecArgument(const std::string& argument)
{
    return "\"" + argument + "\"";
}

int CAutostartCtl::Run(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string message;
    if (CArgumentParser().Parse(args, positional, message) && positional.size() == 1) {
        if (positional[0] == "on") {
            return On();
        }
        if (positional[0] == "off") {
            return Off();
        }
        if (positional[0] == "status") {
            return Status();
        }
    }
    return CZeltaCtl::WrongUsage(err, "укажите on, off или status");
}

int CAutostartCtl::On()
{
    if (!IsProgram(programPath)) {
        err << "zeltactl: программа не найдена: " << programPath << "\n";
        return CZeltaCtl::NotDone;
    }
    if (!WriteRunValue(valueName, EntryText(programPath))) {
        err << "Не удалось записать значение " << EntryPath() << ": " << FileErrorText(errno) << "\n";
        return CZeltaCtl::NotDone;
    }
    out << "Автозапуск включен: " << EntryPath() << "\n";
    return CZeltaCtl::Ok;
}

int CAutostartCtl::Off()
{
    if (!DeleteRunValue(valueName)) {
        err << "Не удалось удалить значение " << EntryPath() << ": " << FileErrorText(errno) << "\n";
        return CZeltaCtl::NotDone;
    }
    out << "Автозапуск выключен\n";
    return CZeltaCtl::Ok;
}

int CAutostartCtl::Status()
{
    std::string command;
    if (!ReadRunValue(valueName, command)) {
        out << "Автозапуск выключен\n";
        return CZeltaCtl::Ok;
    }
    out << "Автозапуск включен: " << EntryPath() << "\n";
    if (command != EntryText(programPath)) {
        out << "Значение запускает другую программу; чтобы запускать " << programPath
            << ", выполните: zeltactl autostart on\n";
    }
    return CZeltaCtl::Ok;
}
