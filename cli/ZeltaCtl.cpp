#include "cli/ZeltaCtl.h"

#include "cli/ArgumentParser.h"
#include "cli/AutostartCtl.h"
#include "cli/ConfiguredDefaults.h"
#include "cli/IdleCtl.h"
#include "cli/ReportCtl.h"
#include "platform/FileOps.h"
#include "platform/ProtocolGuard.h"
#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"

#include <cerrno>
#include <new>
#include <optional>
#include <ostream>

namespace {

void Summarize(std::ostream& out, const CProtoReader& reader, size_t rejected)
{
    size_t counts[4] = {0, 0, 0, 0};
    for (const CPackedRecord& record : reader.Packed()) {
        ++counts[record.status];
    }
    out << "Записей: " << reader.Count() << " (изменений " << counts[Change] << ", выходов " << counts[Exit]
        << ", статусов " << counts[Status] << ")\n";
    out << "Отклонено строк: " << rejected << "\n";
    if (reader.Count() > 0) {
        std::int64_t first = reader.Packed().front().time;
        std::int64_t last = first;
        for (const CPackedRecord& record : reader.Packed()) {
            first = std::min(first, record.time);
            last = std::max(last, record.time);
        }
        out << "Период: " << DisplayStamp(first) << " - " << DisplayStamp(last) << "\n";
    }
}

} // namespace

const char* CZeltaCtl::UsageText()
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
           "      --output ФАЙЛ (по умолчанию стандартный вывод)\n"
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

int CZeltaCtl::WrongUsage(std::ostream& err, const std::string& message)
{
    err << "zeltactl: " << message << "\n" << UsageText();
    return Usage;
}

std::string CZeltaCtl::ReadFailure(const std::string& path, int error)
{
    if (error == ENOMEM) {
        return "Недостаточно памяти, чтобы прочитать файл " + path;
    }
    return "Не удалось открыть файл " + path + ": " + FileErrorText(error);
}

int CZeltaCtl::Run(const std::vector<std::string>& args)
{
    int result = Ok;
    try {
        result = RunCommand(args);
    } catch (const std::bad_alloc&) {
        err << "zeltactl: недостаточно памяти\n";
        return Unreadable;
    }
    // What was said on standard output counts only when it arrived (a full disk, a closed pipe).
    // A failed write the command has named already is not named twice.
    errno = 0;
    if (result != WriteFailed && !out.flush()) {
        const int error = errno;
        err << "zeltactl: не удалось записать в стандартный вывод"
            << (error != 0 ? ": " + FileErrorText(error) : std::string()) << "\n";
        return WriteFailed;
    }
    return result;
}

int CZeltaCtl::RunCommand(const std::vector<std::string>& args)
{
    if (args.empty()) {
        return WrongUsage(err, "не указана команда");
    }
    const std::string& command = args[0];
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (command == "--help" || command == "-h" || command == "help") {
        out << UsageText();
        return Ok;
    }
    if (command == "--version") {
        out << "zeltactl " << ZELTA_VERSION << "\n";
        return Ok;
    }
    if (command == "check") {
        return Check(rest);
    }
    if (command == "compact") {
        return Compact(rest);
    }
    if (command == "report" || command == "export" || command == "chart") {
        return CReportCtl(out, err, ConfiguredDefaults).Run(command, rest);
    }
    if (command == "idle") {
        return CIdleCtl(out, err, CIdleCtl::SleepUnlessInterrupted).Run(rest);
    }
    if (command == "autostart") {
        return CAutostartCtl(out, err, CAutostartCtl::ProgramBesideThisTool()).Run(rest);
    }
    return WrongUsage(err, "неизвестная команда: " + command);
}

int CZeltaCtl::Check(const std::vector<std::string>& args)
{
    std::vector<std::string> positional;
    std::string message;
    if (!CArgumentParser().Parse(args, positional, message)) {
        return WrongUsage(err, message);
    }
    if (positional.size() > 1) {
        return WrongUsage(err, "укажите один файл протокола");
    }
    std::string path;
    if (positional.empty()) {
        const CConfiguredDefaults defaults = ConfiguredDefaults();
        if (!defaults.failure.empty()) {
            err << defaults.failure << "\n";
            return NotDone;
        }
        path = defaults.protoPath;
        if (path.empty()) {
            return WrongUsage(err, "укажите файл протокола: в настройках программы он не задан");
        }
    } else {
        path = positional[0];
    }
    CProtoReader reader;
    std::string problems;
    if (!reader.Read(path, problems)) {
        err << ReadFailure(path, errno) << "\n";
        return Unreadable;
    }
    err << problems;
    Summarize(out, reader, reader.RejectedLines().size());
    return problems.empty() ? Ok : Problems;
}

int CZeltaCtl::Compact(const std::vector<std::string>& args)
{
    std::optional<std::string> givenUser;
    std::vector<std::string> positional;
    std::string message;
    if (!CArgumentParser().Value("user", givenUser).Parse(args, positional, message)) {
        return WrongUsage(err, message);
    }
    if (positional.size() > 1) {
        return WrongUsage(err, "укажите один файл протокола");
    }
    std::string path = positional.empty() ? std::string() : positional[0];
    std::string user = givenUser.value_or(std::string());
    if (positional.empty() || !givenUser) {
        const CConfiguredDefaults defaults = ConfiguredDefaults();
        if (!defaults.failure.empty()) {
            err << defaults.failure << "\n";
            return NotDone;
        }
        if (positional.empty()) {
            path = defaults.protoPath;
        }
        if (!givenUser) {
            user = defaults.userName;
        }
    }
    if (!givenUser && user.empty()) {
        return WrongUsage(err, "укажите имя пользователя (--user): в настройках программы оно не задано");
    }
    if (path.empty() && positional.empty()) {
        return WrongUsage(err, "укажите файл протокола: в настройках программы он не задан");
    }

    // The guard beside the protocol, not the program's instance lock: it is found however either
    // side was started. Held from the read to the rename.
    CProtocolGuard guard;
    switch (guard.HoldForRewrite(path, true)) {
    case CProtocolGuard::Result::Held:
        break;
    case CProtocolGuard::Result::Running:
        err << "Программа работает с протоколом " << path << ": протокол не сжат\n";
        return NotDone;
    case CProtocolGuard::Result::Rewriting:
        err << "Протокол " << path << " сейчас переписывает другой процесс (сжатие или редактор протокола): "
            << "протокол не сжат\n";
        return NotDone;
    case CProtocolGuard::Result::Failed:
        err << "Не удалось заблокировать протокол: файл " << CProtocolGuard::LockPath(path) << ": "
            << FileErrorText(errno) << "\n";
        return NotDone;
    }
    CProtoReader reader;
    std::string problems;
    if (!reader.Read(path, problems)) {
        err << ReadFailure(path, errno) << "\n";
        return Unreadable;
    }
    bool remarks = !problems.empty();
    err << problems;
    if (!reader.Compact(true, user)) {
        remarks = true;
        err << "В связи с внештатным завершением программы, при чтении протокола обнаружены ошибки.\r\n"
               "Возможно, Вам следует отредактировать протокол.\n";
    }
    const size_t rejected = reader.RejectedLines().size();
    std::string writeErrors;
    if (!reader.Write(path, writeErrors)) {
        err << "Не удалось сохранить сжатый протокол: файл " << reader.FailedPath() << ": "
            << FileErrorText(reader.FailedError()) << "\n";
        return NotDone;
    }
    if (!reader.FolderSynced()) {
        remarks = true;
        err << "Протокол " << path << " сжат и заменен, но папку не удалось сбросить на диск: "
            << FileErrorText(reader.FailedError()) << "\n";
    }
    Summarize(out, reader, rejected);
    if (rejected > 0) {
        out << "Отклоненные строки сохранены в файле " << CProtoReader::RejectedPath(path) << "\n";
    }
    return remarks ? Problems : Ok;
}
