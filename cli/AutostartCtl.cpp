#include "cli/AutostartCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/ZeltaCtl.h"
#include "platform/AtomicFile.h"
#include "platform/FileOps.h"
#include "platform/PathOps.h"
#include "platform/ProgramFile.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ostream>

namespace {

const char* const execKey = "Exec=";

// Desktop entries are UTF-8 and one value a line: a path that is not valid UTF-8 or holds a
// control character cannot be written into one faithfully.
bool FitsAnEntry(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        size_t length = 1;
        if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
        } else if (byte >= 0xE0) {
            length = byte <= 0xEF ? 3 : 0;
        } else if (byte >= 0xC2) {
            length = 2;
        } else if (byte >= 0x80) {
            length = 0;
        }
        if (length == 0 || i + length > text.size()) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

std::string LineWithKey(const std::string& text, const std::string& key)
{
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = text.substr(start, end - start);
        if (line.rfind(key, 0) == 0) {
            return line;
        }
        start = end + 1;
    }
    return std::string();
}

} // namespace

std::string CAutostartCtl::ProgramBesideThisTool()
{
    const std::string self = RunningProgramPath();
    const size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + "Zelta";
}

std::string CAutostartCtl::EntryPath()
{
    // Relative values are to be ignored, as if the variable were not set.
    std::string base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome && configHome[0] == '/') {
        base = configHome;
    } else if (home && home[0] == '/') {
        base = std::string(home) + (home[std::strlen(home) - 1] == '/' ? "" : "/") + ".config";
    } else {
        return std::string();
    }
    if (base.back() != '/') {
        base += '/';
    }
    return base + "autostart/zelta.desktop";
}

std::string CAutostartCtl::ExecArgument(const std::string& argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    std::string value;
    for (char c : quoted) {
        if (c == '%') {
            value += "%%";
        } else if (c == '\\') {
            value += "\\\\";
        } else {
            value += c;
        }
    }
    return value;
}

std::string CAutostartCtl::EntryText(const std::string& programPath)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Верталь-Time\n"
           "Comment=Учёт рабочего времени по проектам и задачам\n" +
           std::string(execKey) + ExecArgument(programPath) +
           "\n"
           "Icon=zelta\n"
           "Terminal=false\n";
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
    const std::string entry = EntryPath();
    if (entry.empty()) {
        err << "zeltactl: папка настроек пользователя не определена (HOME не задан)\n";
        return CZeltaCtl::NotDone;
    }
    if (programPath.empty() || programPath[0] != '/' || !IsExecutableFile(programPath)) {
        err << "zeltactl: программа не найдена: " << programPath << "\n";
        return CZeltaCtl::NotDone;
    }
    if (!FitsAnEntry(programPath)) {
        err << "zeltactl: путь к программе нельзя записать в файл автозапуска: " << programPath << "\n";
        return CZeltaCtl::NotDone;
    }
    const std::string folder = entry.substr(0, entry.rfind('/'));
    if (!MakePrivateFolders(folder)) {
        err << "Не удалось создать папку " << folder << ": " << FileErrorText(errno) << "\n";
        return CZeltaCtl::NotDone;
    }
    CAtomicFile file;
    if (!file.Open(entry) || !file.Write(EntryText(programPath)) || !file.Commit()) {
        err << "Не удалось записать файл " << entry << ": " << FileErrorText(file.Error()) << "\n";
        file.Discard();
        return CZeltaCtl::NotDone;
    }
    out << "Автозапуск включен: " << entry << "\n";
    return CZeltaCtl::Ok;
}

int CAutostartCtl::Off()
{
    const std::string entry = EntryPath();
    if (entry.empty()) {
        err << "zeltactl: папка настроек пользователя не определена (HOME не задан)\n";
        return CZeltaCtl::NotDone;
    }
    if (!RemoveFileIfPresent(entry)) {
        err << "Не удалось удалить файл " << entry << ": " << FileErrorText(errno) << "\n";
        return CZeltaCtl::NotDone;
    }
    out << "Автозапуск выключен\n";
    return CZeltaCtl::Ok;
}

int CAutostartCtl::Status()
{
    const std::string entry = EntryPath();
    std::string text;
    // An entry that a session's settings switched off stays in place with one of these keys.
    if (entry.empty() || !ReadWholeFile(entry, text) || LineWithKey(text, "Hidden=") == "Hidden=true" ||
        LineWithKey(text, "X-GNOME-Autostart-enabled=") == "X-GNOME-Autostart-enabled=false") {
        out << "Автозапуск выключен\n";
        return CZeltaCtl::Ok;
    }
    out << "Автозапуск включен: " << entry << "\n";
    if (LineWithKey(text, execKey) != execKey + ExecArgument(programPath)) {
        out << "Файл запускает другую программу; чтобы запускать " << programPath
            << ", выполните: zeltactl autostart on\n";
    }
    return CZeltaCtl::Ok;
}
