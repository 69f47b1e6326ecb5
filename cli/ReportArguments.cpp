/*
 * Turns the command line of the report commands into a ReportChoice in two steps. parse fills the
 * fields and checks which options go together; makeChoice, called after it, converts the date
 * texts and derives the period. The end of the period is settled first, because the default start
 * is counted back from it. Dates are checked digit by digit and against the calendar before they
 * reach fromLocal.
 */
#include "cli/ReportArguments.h"

#include "cli/ArgumentParser.h"
#include "platform/Clock.h"
#include "protocol/TimeText.h"
#include "reports/ChartPath.h"

namespace zelta {

namespace {

// Accepts digits only, so a sign, a space or an empty text gives false. Callers pass pieces of at
// most four digits, which keeps value far below the limit of an int.
bool readNumber(std::string_view digits, int& value)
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

bool validDate(int year, int month, int day)
{
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1900 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    // Gregorian leap rule: 2000 and 2024 have a 29 February, 1900 and 2023 do not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= monthDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// DD/MM/YYYY or YYYY-MM-DD, a date that exists.
bool parseDate(std::string_view text, int& year, int& month, int& day)
{
    // Tested first, because the fixed positions read below exist only in a text of this length.
    if (text.size() != 10) {
        return false;
    }
    bool read = false;
    if (text[2] == '/' && text[5] == '/') {
        read = readNumber(text.substr(0, 2), day) && readNumber(text.substr(3, 2), month) &&
               readNumber(text.substr(6, 4), year);
    } else if (text[4] == '-' && text[7] == '-') {
        read = readNumber(text.substr(0, 4), year) && readNumber(text.substr(5, 2), month) &&
               readNumber(text.substr(8, 2), day);
    }
    return read && validDate(year, month, day);
}

// YYYYMMDDHHMM in local time, seconds 0.
bool parseNow(std::string_view text, std::int64_t& time)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    // 202403050930 reads as 5 March 2024, 09:30. The length is tested first, so each substr starts
    // inside the text, and fromLocal runs only once all parts are in range.
    return text.size() == 12 && readNumber(text.substr(0, 4), year) && readNumber(text.substr(4, 2), month) &&
           readNumber(text.substr(6, 2), day) && readNumber(text.substr(8, 2), hour) &&
           readNumber(text.substr(10, 2), minute) && validDate(year, month, day) && hour <= 23 &&
           minute <= 59 && fromLocal(year, month, day, hour, minute, 0, time);
}

// The chosen date at the present moment's time of day, as the report dialog's date pickers keep it.
bool dateAtTimeOfDay(const std::string& text, const std::tm& present, std::int64_t& time)
{
    int year = 0;
    int month = 0;
    int day = 0;
    return parseDate(text, year, month, day) &&
           fromLocal(year, month, day, present.tm_hour, present.tm_min, present.tm_sec, time);
}

} // namespace

bool ReportArguments::parse(Command command, const std::vector<std::string>& args, std::string& message)
{
    const bool isReport = command == Command::Report;
    ArgumentParser parser;
    if (isReport) {
        parser.flag("statistics", statistics).flag("summary", summary);
    }
    if (command != Command::Chart) {
        parser.flag("by-user", byUser).value("user", user);
    }
    parser.value("from", from).value("to", to).value("project", project).value("task", task);
    parser.value("now", now).value("output", output);
    if (!parser.parse(args, protocols, message)) {
        return false;
    }
    // Equal means that both flags or neither were given; a report needs exactly one.
    if (isReport && statistics == summary) {
        message = "укажите один из параметров --statistics и --summary";
        return false;
    }
    if (command == Command::Chart && (!output || (!isSvgPath(*output) && !isPngPath(*output)))) {
        message = "укажите файл рисунка: --output ФАЙЛ.svg или ФАЙЛ.png";
        return false;
    }
    return true;
}

bool ReportArguments::makeChoice(ReportChoice& choice, std::int64_t& present, std::string& message) const
{
    choice.projectFilter = project.value_or(std::string());
    choice.taskFilter = task.value_or(std::string());
    choice.byUser = byUser;
    present = appClock().now();
    if (now && !parseNow(*now, present)) {
        message = "неверный момент --now (ГГГГММДДЧЧММ): " + *now;
        return false;
    }
    std::tm presentParts{};
    if (!toLocal(present, presentParts)) {
        message = "момент --now нельзя преобразовать в местное время";
        return false;
    }
    choice.periodTo = present;
    if (to && !dateAtTimeOfDay(*to, presentParts, choice.periodTo)) {
        message = "неверная дата --to (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД): " + *to;
        return false;
    }
    // Seven days of 86400 s before the end: --to 15/03/2024 at 10:00 starts the period on
    // 08/03/2024 at 10:00, unless a clock change falls between.
    choice.periodFrom = choice.periodTo - 7 * 86400;
    if (from && !dateAtTimeOfDay(*from, presentParts, choice.periodFrom)) {
        message = "неверная дата --from (ДД/ММ/ГГГГ или ГГГГ-ММ-ДД): " + *from;
        return false;
    }
    return true;
}

} // namespace zelta
