#include "cli/AutostartCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/ZeltaCtl.h"
#include "platform/FileOps.h"
#include "platform/ProgramFile.h"
#include "platform/win/SystemError.h"
#include "platform/win/WideText.h"

#include <windows.h>

#include <ostream>

// On Windows a program starts with the user's session through a value of the user's Run key.
namespace {

const wchar_t* const runKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const wchar_t* const valueName = L"Zelta";

bool ReadEntry(std::string& command)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    DWORD type = 0;
    DWORD size = 0;
    std::wstring text;
    bool ok = ::RegQueryValueExW(key, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
              (type == REG_SZ || type == REG_EXPAND_SZ);
    if (ok) {
        text.resize(size / sizeof(wchar_t) + 1);
        ok = ::RegQueryValueExW(key, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()),
                                &size) == ERROR_SUCCESS;
        text.resize(wcsnlen(text.c_str(), text.size()));
    }
    ::RegCloseKey(key);
    command = Narrow(text);
    return ok;
}

bool IsProgram(const std::string& path)
{
    const DWORD attributes = ::GetFileAttributesW(Widen(path).c_str());
    const bool absolute = path.size() > 2 && (path[1] == ':' || (path[0] == '\\' && path[1] == '\\'));
    return absolute && attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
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
    return "HKEY_CURRENT_USER\\" + Narrow(runKey) + "\\" + Narrow(valueName);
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
    const std::wstring command = Widen(EntryText(programPath));
    HKEY key = nullptr;
    LONG result =
        ::RegCreateKeyExW(HKEY_CURRENT_USER, runKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr);
    if (result == ERROR_SUCCESS) {
        result = ::RegSetValueExW(key, valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                                  static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(key);
    }
    if (result != ERROR_SUCCESS) {
        err << "Не удалось записать значение " << EntryPath() << ": "
            << FileErrorText(ErrnoFromWindows(static_cast<DWORD>(result))) << "\n";
        return CZeltaCtl::NotDone;
    }
    out << "Автозапуск включен: " << EntryPath() << "\n";
    return CZeltaCtl::Ok;
}

int CAutostartCtl::Off()
{
    HKEY key = nullptr;
    LONG result = ::RegOpenKeyExW(HKEY_CURRENT_USER, runKey, 0, KEY_SET_VALUE, &key);
    if (result == ERROR_SUCCESS) {
        result = ::RegDeleteValueW(key, valueName);
        ::RegCloseKey(key);
    }
    if (result != ERROR_SUCCESS && result != ERROR_FILE_NOT_FOUND) {
        err << "Не удалось удалить значение " << EntryPath() << ": "
            << FileErrorText(ErrnoFromWindows(static_cast<DWORD>(result))) << "\n";
        return CZeltaCtl::NotDone;
    }
    out << "Автозапуск выключен\n";
    return CZeltaCtl::Ok;
}

int CAutostartCtl::Status()
{
    std::string command;
    if (!ReadEntry(command)) {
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
