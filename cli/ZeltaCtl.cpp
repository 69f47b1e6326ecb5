/*
 * Carries out one zeltactl command line and turns its outcome into the process exit code. run
 * calls runCommand, which picks the command by the first argument: check and compact are done here
 * with ProtocolReader, the report, idle and autostart commands are handed on with the same two
 * streams. check reads and reports, while compact takes the guard, reads, compacts and writes the
 * file back, in that order. Read errors travel in errno, which has to be picked up before another
 * call changes it.
 */
#include "cli/ZeltaCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/AutostartCtl.h"
#include "cli/ConfiguredDefaults.h"
#include "cli/IdleCtl.h"
#include "cli/ReportCtl.h"
#include "platform/FileOps.h"
#include "platform/ProtocolGuard.h"
#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"

#include <cerrno>
#include <new>
#include <optional>
#include <ostream>

namespace zelta {

namespace {

// rejected counts every line kept aside, changed those of them that were read as records all the
// same.
void summarize(std::ostream& out, const ProtocolReader& reader, size_t rejected, size_t changed)
{
    // Indexed by recordKindNumber, so each kind's number has to stay below 4; a higher one would
    // be counted past the end of the array.
    size_t counts[4] = {0, 0, 0, 0};
    for (const PackedRecord& record : reader.packed()) {
        ++counts[recordKindNumber(record.status)];
    }
    out << "Записей: " << reader.count() << " (изменений " << counts[recordKindNumber(RecordKind::Change)]
        << ", выходов " << counts[recordKindNumber(RecordKind::Exit)] << ", статусов "
        << counts[recordKindNumber(RecordKind::Status)] << ")\n";
    // Lines read with changes are in both counts, so they are taken out here: rejected 5 and
    // changed 2 print 3 and 2. The counts are unsigned, so changed must not exceed rejected, or
    // the difference wraps round to a huge number.
    out << "Отклонено строк: " << rejected - changed << "\n";
    if (changed > 0) {
        out << "Прочитано не дословно (строка сохраняется и в файле отклоненных строк): " << changed << "\n";
    }
    // Without records there is no first time to start from. The smallest and largest times are
    // searched for, so the period does not depend on the order of the records.
    if (reader.count() > 0) {
        std::int64_t first = reader.packed().front().time;
        std::int64_t last = first;
        for (const PackedRecord& record : reader.packed()) {
            first = std::min(first, record.time);
            last = std::max(last, record.time);
        }
        out << "Период: " << displayStamp(first) << " - " << displayStamp(last) << "\n";
    }
}

} // namespace

// The commands and exit codes are plain text here, so a change in runCommand or ExitCode has to be
// repeated in it by hand.
const char* ZeltaCtl::usageText()
{
    return "Использование:\n"
           "  zeltactl check [PROTOCOL]\n"
           "      проверить протокол, ничего не меняя\n"
           "  zeltactl compact [--user NAME] [PROTOCOL]\n"
           "      проверить и сжать протокол, как при запуске программы\n"
           "  zeltactl report (--statistics | --summary) [--by-user] [ПАРАМЕТРЫ] [PROTOCOL...]\n"
           "      статистический (по дням, проектам и задачам) или итоговый (по проектам) отчет\n"
           "  zeltactl export [--by-user] [ПАРАМЕТРЫ] [PROTOCOL...]\n"
           "      экспорт записей протокола за период\n"
           "      ПАРАМЕТРЫ: --from ДАТА --to ДАТА (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД;\n"
           "      по умолчанию последние 7 дней), --project ИМЯ, --task ИМЯ, --user ИМЯ,\n"
           "      --now ГГГГММДДЧЧММ (момент составления),\n"
           "      --output ФАЙЛ (по умолчанию стандартный вывод; имя на .xlsx - книга Excel)\n"
           "      Несколько протоколов (команды): отчет по всем; --by-user - пользователь\n"
           "      в первом столбце.\n"
           "  zeltactl chart [ПАРАМЕТРЫ] --output ФАЙЛ.svg|ФАЙЛ.png [PROTOCOL...]\n"
           "      диаграмма рабочего времени по дням и проектам\n"
           "  Без PROTOCOL и --user берутся файл протокола и имя пользователя из настроек программы.\n"
           "  zeltactl autostart on|off|status\n"
           "      запускать программу при входе в сеанс рабочего стола, не запускать, показать\n"
           "  zeltactl idle [--watch]\n"
           "      источник сведений о вводе, причины отказа других и время простоя (раз или каждую секунду)\n"
           "  zeltactl --help | --version\n"
           "Коды завершения: 0 - без замечаний, 1 - есть замечания (в том числе пропущен\n"
           "непрочитанный протокол из нескольких), 2 - протокол не прочитан,\n"
           "3 - сжатие или настройка автозапуска не выполнены, источник сведений о вводе\n"
           "или модуль zeltactl не найден, 4 - результат не записан (файл, диаграмма или\n"
           "стандартный вывод), 64 - неверная командная строка.\n";
}

int ZeltaCtl::wrongUsage(std::ostream& err, const std::string& message)
{
    err << "zeltactl: " << message << "\n" << usageText();
    return Usage;
}

std::string ZeltaCtl::readFailure(const std::string& path, int error)
{
    // Running out of memory says nothing about the file itself, so it is not worded as a failure
    // to open it.
    if (error == ENOMEM) {
        return "Недостаточно памяти, чтобы прочитать файл " + path;
    }
    return "Не удалось открыть файл " + path + ": " + fileErrorText(error);
}

int ZeltaCtl::run(const std::vector<std::string>& args)
{
    int result = Ok;
    try {
        result = runCommand(args);
    } catch (const std::bad_alloc&) {
        m_err << "zeltactl: недостаточно памяти\n";
        return Unreadable;
    }
    // What was said on standard output counts only when it arrived (a full disk, a closed pipe).
    // A failed write the command has named already is not named twice.
    errno = 0;
    // A failed flush outranks the command's own code: a check that returned 1 ends with 4 on a
    // full disk. A stream that failed earlier is caught too; errno may then still be 0, and the
    // message gives no reason.
    if (result != WriteFailed && !m_out.flush()) {
        // Saved first, since writing to m_err may change errno.
        const int error = errno;
        m_err << "zeltactl: не удалось записать в стандартный вывод"
              << (error != 0 ? ": " + fileErrorText(error) : std::string()) << "\n";
        return WriteFailed;
    }
    return result;
}

int ZeltaCtl::runCommand(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return wrongUsage(m_err, "не указана команда");
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        m_out << usageText();
        return Ok;
    }
    if (command == "--version") {
        m_out << "zeltactl " << ZELTA_VERSION << "\n";
        return Ok;
    }
    if (command == "check") {
        return check(rest);
    }
    if (command == "compact") {
        return compact(rest);
    }
    if (command == "report" || command == "export" || command == "chart") {
        // configuredDefaults is passed as a function and not called here, so choosing this command
        // does not by itself read the settings.
        return ReportCtl(m_out, m_err, configuredDefaults).run(command, rest);
    }
    if (command == "idle") {
        return IdleCtl(m_out, m_err, IdleCtl::sleepUnlessInterrupted).run(rest);
    }
    if (command == "autostart") {
        return AutostartCtl(m_out, m_err, AutostartCtl::programBesideThisTool()).run(rest);
    }
    return wrongUsage(m_err, "неизвестная команда: " + command);
}

int ZeltaCtl::check(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string message;
    if (!ArgumentParser().parse(args, positional, message)) {
        return wrongUsage(m_err, message);
    }
    if (positional.size() > 1) {
        return wrongUsage(m_err, "укажите один файл протокола");
    }
    std::string path;
    // The settings are read just when no path is given, so a failure to read them cannot stop a
    // check of a named file. Unreadable settings end with NotDone, settings without a path with
    // Usage.
    if (positional.empty()) {
        const ConfiguredDefaults defaults = configuredDefaults();
        if (!defaults.failure.empty()) {
            m_err << defaults.failure << "\n";
            return NotDone;
        }
        path = defaults.protocolPath;
        if (path.empty()) {
            return wrongUsage(m_err, "укажите файл протокола: в настройках программы он не задан");
        }
    } else {
        path = positional[0];
    }
    ProtocolReader reader;
    std::string problems;
    if (!reader.read(path, problems)) {
        m_err << readFailure(path, errno) << "\n";
        return Unreadable;
    }
    m_err << problems;
    summarize(m_out, reader, reader.rejectedLines().size(), reader.changedLines());
    return problems.empty() ? Ok : Problems;
}

// Rewrites the protocol in place. The returns above reader.write come before the protocol is
// written; once the write has succeeded, trouble can only add a remark and exit code 1.
int ZeltaCtl::compact(const std::vector<std::string>& args)
{
    std::optional<std::string> givenUser;
    std::vector<std::string> positional;
    std::string message;
    if (!ArgumentParser().value("user", givenUser).parse(args, positional, message)) {
        return wrongUsage(m_err, message);
    }
    if (positional.size() > 1) {
        return wrongUsage(m_err, "укажите один файл протокола");
    }
    std::string path = positional.empty() ? std::string() : positional[0];
    std::string user = givenUser.value_or(std::string());
    // One missing value is enough to read the settings, and each is filled in on its own: with a
    // file but no --user, the name comes from the settings and the file stays as given. With both
    // given, the settings are not read at all.
    if (positional.empty() || !givenUser) {
        const ConfiguredDefaults defaults = configuredDefaults();
        if (!defaults.failure.empty()) {
            m_err << defaults.failure << "\n";
            return NotDone;
        }
        if (positional.empty()) {
            path = defaults.protocolPath;
        }
        if (!givenUser) {
            user = defaults.userName;
        }
    }
    // An empty name is refused when it comes from the settings, but --user with an explicitly
    // empty value goes through.
    if (!givenUser && user.empty()) {
        return wrongUsage(m_err, "укажите имя пользователя (--user): в настройках программы оно не задано");
    }
    if (path.empty() && positional.empty()) {
        return wrongUsage(m_err, "укажите файл протокола: в настройках программы он не задан");
    }

    // Checked before the guard, which would otherwise be asked for beside what is no protocol.
    if (!isRegularFile(path)) {
        m_err << readFailure(path, errno) << "\n";
        return Unreadable;
    }
    // The guard beside the protocol, not the program's instance lock: it is found however either
    // side was started. Held from the read to the rename.
    ProtocolGuard guard;
    // Refused lets a running program stop the compaction, where the protocol editor asks with
    // Allowed. Of the results listed, Held alone goes on to the read.
    switch (guard.holdForRewrite(path, ProtocolGuard::RunningProgram::Refused)) {
    case ProtocolGuard::Result::Held:
        break;
    case ProtocolGuard::Result::Running:
        m_err << "Программа работает с протоколом " << path << ": протокол не сжат\n";
        return NotDone;
    case ProtocolGuard::Result::Rewriting:
        m_err << "Протокол " << path
              << " сейчас переписывает другой процесс (сжатие или редактор протокола): "
              << "протокол не сжат\n";
        return NotDone;
    case ProtocolGuard::Result::Failed: {
        // Read before the lock file's name is made: resolving the path sets errno.
        const int error = errno;
        m_err << "Не удалось заблокировать протокол: файл " << ProtocolGuard::lockPath(path) << ": "
              << fileErrorText(error) << "\n";
        return NotDone;
    }
    }
    // Read after the guard is held: with an earlier copy, records written in between would be lost
    // when it is written back.
    ProtocolReader reader;
    std::string problems;
    if (!reader.read(path, problems)) {
        m_err << readFailure(path, errno) << "\n";
        return Unreadable;
    }
    // Gathers what turns exit code 0 into 1 without stopping the work: text from the read, a false
    // result of compact, a folder that was not synced.
    bool remarks = !problems.empty();
    m_err << problems;
    // False here does not stop the write below; the user is told that the protocol may need
    // editing.
    if (!reader.compact(ProtocolReader::OpenRun::Close, user)) {
        remarks = true;
        m_err << "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки.\r\n"
                 "Возможно, Вам следует отредактировать протокол.\n";
    }
    const size_t rejected = reader.rejectedLines().size();
    std::string writeErrors;
    if (!reader.write(path, writeErrors)) {
        m_err << "Не удалось сохранить сжатый протокол: файл " << reader.failedPath() << ": "
              << fileErrorText(reader.failedError()) << "\n";
        return NotDone;
    }
    // The new file is in place by now, so this is a remark with exit code 1 and not NotDone, and
    // the summary still follows.
    if (!reader.folderSynced()) {
        remarks = true;
        m_err << "Протокол " << path << " сжат и заменен, но папку не удалось сбросить на диск: "
              << fileErrorText(reader.failedError()) << "\n";
    }
    summarize(m_out, reader, rejected, reader.changedLines());
    // This count includes the lines read with changes: with rejected 2 and changed 2 the summary
    // prints 0 rejected lines, yet this line still names the file.
    if (rejected > 0) {
        m_out << "Отклоненные строки сохранены в файле " << ProtocolReader::rejectedPath(path) << "\n";
    }
    return remarks ? Problems : Ok;
}

} // namespace zelta
