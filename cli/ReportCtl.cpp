#include "cli/ReportCtl.h"

#include "cli/ZeltaCtl.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/FileOps.h"
#include "protocol/ProtoReader.h"
#include "protocol/TimeText.h"
#include "reports/AtomicFileSink.h"
#include "reports/ReportContent.h"
#include "reports/ReportSink.h"

#include <cerrno>
#include <optional>
#include <ostream>

namespace {

class COstreamSink : public CReportSink
{
public:
    explicit COstreamSink(std::ostream& stream) : stream(stream) {}
    bool Write(std::string_view bytes) override
    {
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(stream);
    }

private:
    std::ostream& stream;
};

struct Arguments
{
    bool statistics = false;
    bool summary = false;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> project;
    std::optional<std::string> task;
    std::optional<std::string> user;
    std::optional<std::string> now;
    std::optional<std::string> output;
    std::vector<std::string> positional;

    std::optional<std::string>* Option(std::string_view name)
    {
        if (name == "from") {
            return &from;
        }
        if (name == "to") {
            return &to;
        }
        if (name == "project") {
            return &project;
        }
        if (name == "task") {
            return &task;
        }
        if (name == "user") {
            return &user;
        }
        if (name == "now") {
            return &now;
        }
        if (name == "output") {
            return &output;
        }
        return nullptr;
    }
};

bool ReadNumber(std::string_view digits, int& value)
{
    value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return !digits.empty();
}

bool ValidDate(int year, int month, int day)
{
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// DD/MM/YYYY or YYYY-MM-DD, a date that exists.
bool ParseDate(std::string_view text, int& year, int& month, int& day)
{
    if (text.size() != 10) {
        return false;
    }
    bool read = false;
    if (text[2] == '/' && text[5] == '/') {
        read = ReadNumber(text.substr(0, 2), day) && ReadNumber(text.substr(3, 2), month) &&
               ReadNumber(text.substr(6, 4), year);
    } else if (text[4] == '-' && text[7] == '-') {
        read = ReadNumber(text.substr(0, 4), year) && ReadNumber(text.substr(5, 2), month) &&
               ReadNumber(text.substr(8, 2), day);
    }
    return read && ValidDate(year, month, day);
}

// YYYYMMDDHHMM in local time, seconds 0.
bool ParseNow(std::string_view text, std::int64_t& time)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    return text.size() == 12 && ReadNumber(text.substr(0, 4), year) && ReadNumber(text.substr(4, 2), month) &&
           ReadNumber(text.substr(6, 2), day) && ReadNumber(text.substr(8, 2), hour) &&
           ReadNumber(text.substr(10, 2), minute) && ValidDate(year, month, day) && hour <= 23 &&
           minute <= 59 && FromLocal(year, month, day, hour, minute, 0, time);
}

// The chosen date at the present moment's time of day, as the report dialog's date pickers keep it.
bool DateAtTimeOfDay(const std::string& text, const std::tm& present, std::int64_t& time)
{
    int year = 0;
    int month = 0;
    int day = 0;
    return ParseDate(text, year, month, day) &&
           FromLocal(year, month, day, present.tm_hour, present.tm_min, present.tm_sec, time);
}

} // namespace

bool NoReportDefaults(std::string& protoPath, std::string& userName)
{
    (void)protoPath;
    (void)userName;
    return false;
}

int CReportCtl::WrongUsage(const std::string& message)
{
    err << "zeltactl: " << message << "\n" << CZeltaCtl::UsageText();
    return CZeltaCtl::Usage;
}

int CReportCtl::Run(const std::string& command, const std::vector<std::string>& args)
{
    const bool isReport = command == "report";
    Arguments arguments;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            arguments.positional.insert(arguments.positional.end(), args.begin() + static_cast<long>(i) + 1,
                                        args.end());
            break;
        }
        if (isReport && arg == "--statistics") {
            arguments.statistics = true;
        } else if (isReport && arg == "--summary") {
            arguments.summary = true;
        } else if (arg.rfind("--", 0) == 0) {
            const size_t equals = arg.find('=');
            std::optional<std::string>* option =
                arguments.Option(std::string_view(arg).substr(2, equals - 2));
            if (option == nullptr) {
                return WrongUsage("неизвестный параметр: " + arg);
            }
            if (equals != std::string::npos) {
                *option = arg.substr(equals + 1);
            } else if (i + 1 < args.size()) {
                *option = args[++i];
            } else {
                return WrongUsage("не указано значение параметра " + arg);
            }
        } else if (arg.size() > 1 && arg[0] == '-') {
            return WrongUsage("неизвестный параметр: " + arg);
        } else {
            arguments.positional.push_back(arg);
        }
    }
    if (isReport && arguments.statistics == arguments.summary) {
        return WrongUsage("укажите один из параметров --statistics и --summary");
    }
    if (arguments.positional.size() > 1) {
        return WrongUsage("укажите один файл протокола");
    }

    CReportChoice choice;
    std::string configuredPath;
    std::string configuredUser;
    const bool configured = defaults(configuredPath, configuredUser);
    if (!arguments.positional.empty()) {
        choice.protocolPath = arguments.positional[0];
    } else if (configured) {
        choice.protocolPath = configuredPath;
    } else {
        return WrongUsage("укажите файл протокола");
    }
    if (arguments.user) {
        choice.userName = *arguments.user;
    } else if (configured) {
        choice.userName = configuredUser;
    } else {
        return WrongUsage("укажите имя пользователя (--user)");
    }
    choice.projectFilter = arguments.project.value_or(std::string());
    choice.taskFilter = arguments.task.value_or(std::string());

    std::int64_t present = AppClock().Now();
    if (arguments.now && !ParseNow(*arguments.now, present)) {
        return WrongUsage("неверный момент --now (ГГГГММДДЧЧММ): " + *arguments.now);
    }
    std::tm presentParts{};
    if (!ToLocal(present, presentParts)) {
        return WrongUsage("момент --now нельзя преобразовать в местное время");
    }
    choice.periodTo = present;
    if (arguments.to && !DateAtTimeOfDay(*arguments.to, presentParts, choice.periodTo)) {
        return WrongUsage("неверная дата --to (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД): " + *arguments.to);
    }
    choice.periodFrom = choice.periodTo - 7 * 86400;
    if (arguments.from && !DateAtTimeOfDay(*arguments.from, presentParts, choice.periodFrom)) {
        return WrongUsage("неверная дата --from (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД): " + *arguments.from);
    }

    if (arguments.output && SameFile(*arguments.output, choice.protocolPath)) {
        err << "zeltactl: файл результата " << *arguments.output
            << " - это сам протокол, он не будет заменен\n";
        return CZeltaCtl::Usage;
    }
    CProtoReader store;
    std::string problems;
    if (!store.Read(choice.protocolPath, problems)) {
        err << CZeltaCtl::ReadFailure(choice.protocolPath, errno) << "\n";
        return CZeltaCtl::Unreadable;
    }
    err << problems;
    store.Compact(false, std::string());

    const ReportKind kind = !isReport           ? ReportKind::Export
                            : arguments.summary ? ReportKind::Summary
                                                : ReportKind::Statistics;
    if (arguments.output) {
        CAtomicFile file;
        CAtomicFileSink sink(file);
        if (!file.Open(*arguments.output) || !WriteReportContent(kind, store, choice, present, sink) ||
            !file.Commit()) {
            const int error = file.Error();
            file.Discard();
            err << "Не удалось записать файл " << *arguments.output << ": " << FileErrorText(error) << "\n";
            return CZeltaCtl::Unreadable;
        }
        return CZeltaCtl::Ok;
    }
    COstreamSink sink(out);
    if (!WriteReportContent(kind, store, choice, present, sink) || !out.flush()) {
        err << "Не удалось записать результат в стандартный вывод\n";
        return CZeltaCtl::Unreadable;
    }
    return CZeltaCtl::Ok;
}
