/*
 * Switches the program's start at login on and off by writing or removing a desktop entry in the
 * user's autostart folder, and tells its state. run() takes exactly one word and hands over to
 * on(), off() or status(), which all ask entryPath() for the file's place. status() compares the
 * Exec line in the file with the one on() would write now, so both have to build it through
 * execArgument().
 */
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

namespace zelta {

namespace {

const char* const execKey = "Exec=";

// Desktop entries are UTF-8 and one value a line: a path that is not valid UTF-8 or holds a
// control character cannot be written into one faithfully.
bool fitsAnEntry(const std::string& text)
{
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        size_t length = 1;
        // The first byte of a character gives its length: C2 to DF two bytes, E0 to EF three, F0
        // to F4 four. Zero marks a byte that cannot begin a character, such as a stray 0x80 or
        // 0xC0.
        if (byte >= 0xF0 && byte <= 0xF4) {
            length = 4;
        } else if (byte >= 0xE0) {
            length = byte <= 0xEF ? 3 : 0;
        } else if (byte >= 0xC2) {
            length = 2;
        } else if (byte >= 0x80) {
            length = 0;
        }
        // Checked before the loop below, which would otherwise read past the end when the text
        // stops in the middle of a character.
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

// Gives the first line that begins with key, without its line break, or an empty string. The key
// includes its "=", so that a longer key beginning alike does not match.
std::string lineWithKey(const std::string& text, const std::string& key)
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

std::string AutostartCtl::programBesideThisTool()
{
    const std::string self = runningProgramPath();
    const size_t slash = self.rfind('/');
    // The slash is kept: "/opt/z/bin/zeltactl" gives "/opt/z/bin/Zelta".
    return slash == std::string::npos ? std::string() : self.substr(0, slash + 1) + "Zelta";
}

std::string AutostartCtl::entryPath()
{
    // Relative values are to be ignored, as if the variable were not set.
    std::string base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (configHome && configHome[0] == '/') {
        base = configHome;
    } else if (home && home[0] == '/') {
        // A home of "/" gives "/.config" and "/home/u" gives "/home/u/.config".
        base = std::string(home) + (home[std::strlen(home) - 1] == '/' ? "" : "/") + ".config";
    } else {
        // The empty path is the sign to callers that there is no place for the entry.
        return std::string();
    }
    if (base.back() != '/') {
        base += '/';
    }
    return base + "autostart/zelta.desktop";
}

// Two layers of escaping in a fixed order. First the argument is quoted for the Exec key, then the
// result is escaped as a string value, because a reader undoes them the other way round. /a$b
// becomes "/a\$b" in the first step and "/a\\$b" in the second.
std::string AutostartCtl::execArgument(const std::string& argument)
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
        // A single % would begin a field code such as %f.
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

std::string AutostartCtl::entryText(const std::string& programPath)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Верталь-Time\n"
           "Comment=Учёт рабочего времени по проектам и задачам\n" +
           std::string(execKey) + execArgument(programPath) +
           "\n"
           "Icon=zelta\n"
           "Terminal=false\n";
}

int AutostartCtl::run(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string message;
    // No options are declared, so an argument like "-x" fails here. The parser's message is not
    // shown: every wrong call gets the same hint.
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
    const std::string entry = entryPath();
    if (entry.empty()) {
        m_err << "zeltactl: папка настроек пользователя не определена (HOME не задан)\n";
        return ZeltaCtl::NotDone;
    }
    // All checks on the program's path come before the first folder is made, so a refusal leaves
    // the disk as it was.
    if (m_programPath.empty() || m_programPath[0] != '/' || !isExecutableFile(m_programPath)) {
        m_err << "zeltactl: программа не найдена: " << m_programPath << "\n";
        return ZeltaCtl::NotDone;
    }
    if (!fitsAnEntry(m_programPath)) {
        m_err << "zeltactl: путь к программе нельзя записать в файл автозапуска: " << m_programPath << "\n";
        return ZeltaCtl::NotDone;
    }
    const std::string folder = entry.substr(0, entry.rfind('/'));
    if (!makePrivateFolders(folder)) {
        m_err << "Не удалось создать папку " << folder << ": " << fileErrorText(errno) << "\n";
        return ZeltaCtl::NotDone;
    }
    AtomicFile file;
    // The steps stop at the first failure, and the error is read for the message before discard()
    // is called.
    if (!file.open(entry) || !file.write(entryText(m_programPath)) || !file.commit()) {
        m_err << "Не удалось записать файл " << entry << ": " << fileErrorText(file.error()) << "\n";
        file.discard();
        return ZeltaCtl::NotDone;
    }
    m_out << "Автозапуск включен: " << entry << "\n";
    return ZeltaCtl::Ok;
}

int AutostartCtl::off()
{
    const std::string entry = entryPath();
    if (entry.empty()) {
        m_err << "zeltactl: папка настроек пользователя не определена (HOME не задан)\n";
        return ZeltaCtl::NotDone;
    }
    if (!removeFileIfPresent(entry)) {
        m_err << "Не удалось удалить файл " << entry << ": " << fileErrorText(errno) << "\n";
        return ZeltaCtl::NotDone;
    }
    m_out << "Автозапуск выключен\n";
    return ZeltaCtl::Ok;
}

// Being switched off is an answer and not a failure: the exit code is Ok in both states, so a
// script has to look at the text. An entry that cannot be read counts as switched off.
int AutostartCtl::status()
{
    const std::string entry = entryPath();
    std::string text;
    // An entry that a session's settings switched off stays in place with one of these keys.
    if (entry.empty() || !readWholeFile(entry, text) || lineWithKey(text, "Hidden=") == "Hidden=true" ||
        lineWithKey(text, "X-GNOME-Autostart-enabled=") == "X-GNOME-Autostart-enabled=false") {
        m_out << "Автозапуск выключен\n";
        return ZeltaCtl::Ok;
    }
    m_out << "Автозапуск включен: " << entry << "\n";
    // Whole lines are compared, so an entry written by hand as Exec=/usr/bin/Zelta, without the
    // quotes, is also reported as different.
    if (lineWithKey(text, execKey) != execKey + execArgument(m_programPath)) {
        m_out << "Файл запускает другую программу; чтобы запускать " << m_programPath
              << ", выполните: zeltactl autostart on\n";
    }
    return ZeltaCtl::Ok;
}

} // namespace zelta
