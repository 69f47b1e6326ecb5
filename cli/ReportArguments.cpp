#include "cli/ReportArguments.h"

#include "cli/ArgumentParser.h"
#include "platform/Clock.h"
#include "protocol/TimeText.h"
#include "reports/ChartPath.h"

namespace {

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

bool CReportArguments::Parse(Command command, const std::vector<std::string>& args, std::string& message)
{
    const bool isReport = command == Command::Report;
    CArgumentParser parser;
    if (isReport) {
        parser.Flag("statistics", statistics).Flag("summary", summary);
    }
    if (command != Command::Chart) {
        parser.Flag("by-user", byUser).Value("user", user);
    }
    parser.Value("from", from).Value("to", to).Value("project", project).Value("task", task);
    parser.Value("now", now).Value("output", output);
    if (!parser.Parse(args, protocols, message)) {
        return false;
    }
    if (isReport && statistics == summary) {
        message = "укажите один из параметров --statistics и --summary";
        return false;
    }
    if (command == Command::Chart && (!output || (!IsSvgPath(*output) && !IsPngPath(*output)))) {
        message = "укажите файл рисунка: --output ФАЙЛ.svg или ФАЙЛ.png";
        return false;
    }
    return true;
}

bool CReportArguments::MakeChoice(CReportChoice& choice, std::int64_t& present, std::string& message) const
{
    choice.projectFilter = project.value_or(std::string());
    choice.taskFilter = task.value_or(std::string());
    choice.byUser = byUser;
    present = AppClock().Now();
    if (now && !ParseNow(*now, present)) {
        message = "неверный момент --now (ГГГГММДДЧЧММ): " + *now;
        return false;
    }
    std::tm presentParts{};
    if (!ToLocal(present, presentParts)) {
        message = "момент --now нельзя преобразовать в местное время";
        return false;
    }
    choice.periodTo = present;
    if (to && !DateAtTimeOfDay(*to, presentParts, choice.periodTo)) {
        message = "неверная дата --to (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД): " + *to;
        return false;
    }
    choice.periodFrom = choice.periodTo - 7 * 86400;
    if (from && !DateAtTimeOfDay(*from, presentParts, choice.periodFrom)) {
        message = "неверная дата --from (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД): " + *from;
        return false;
    }
    return true;
}
