#pragma once

#include "interaction/FileDialogs.h"
#include "interaction/Shell.h"
#include "interaction/TextMessageView.h"
#include "protocol/ProtocolReader.h"
#include "protocol/TimeText.h"
#include "reports/ReportChoice.h"
#include "tests/support/LocalTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
// The zone of the test run while it lives, then the one before.
class ZoneScope
{
public:
    // A null zone leaves TZ as it is, so a loop over testZones() can treat the run's own zone like
    // the others. The old value is copied into m_saved before setenv, which may invalidate the
    // pointer from getenv.
    explicit ZoneScope(const char* zone)
    {
        if (const char* old = std::getenv("TZ")) {
            m_saved = old;
        }
        if (zone != nullptr) {
            ::setenv("TZ", zone, 1);
        }
    }
    // An empty m_saved means TZ was not set at all, which differs from an empty value, so it is
    // removed again. TZ belongs to the whole process: nested scopes have to end in reverse order.
    ~ZoneScope()
    {
        if (m_saved) {
            ::setenv("TZ", m_saved->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
    }

private:
    std::optional<std::string> m_saved;
};
#endif

namespace zelta {

// The run's own zone (nullptr), and where the test can set one: clocks going back and forward at
// midnight, and half-hour changes.
inline std::vector<const char*> testZones()
{
#ifdef _WIN32
    return {nullptr};
#else
    // These are POSIX rules. In the first, clocks jump from Saturday 24:00 to Sunday 01:00 in
    // September, so that Sunday has no midnight, and in April they go back from 24:00 to 23:00.
    // The second switches at the default 02:00 between UTC+10:30 and UTC+11, so in October 02:00
    // becomes 02:30.
    return {nullptr, "<-04>4<-03>,M9.1.6/24,M4.1.6/24", "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0"};
#endif
}

// Local time of the test's zone, seconds 0 unless given.
// Each line followed by CR LF.
inline std::string crlf(std::initializer_list<const char*> lines)
{
    std::string text;
    for (const char* line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The records of the worked example: two days of work of user1.
inline std::string exampleProtocol()
{
    // Fields are status, time as YYYYMMDDhhmm, user, project and task. A status 1 record lasts
    // until the next record, and status 2 ends the day's work, so its project and task are empty.
    return crlf({"1;202403030900;user1;Alpha;Design;", "1;202403031030;user1;Alpha;Code;",
                 "2;202403031200;user1;;;", "1;202403040915;user1;Beta;Code;",
                 "1;202403041019;user1;Alpha;Design;", "2;202403041034;user1;;;"});
}

// The dialog's choice for 03/03/2024 to 04/03/2024, both at the time of day the report is made.
inline ReportChoice exampleChoice()
{
    ReportChoice choice;
    // The period starts at 14:07, yet the expected reports contain the records of 3 March from
    // 09:00 on. The day counts as a whole, whatever the time of day in the choice.
    choice.periodFrom = localTime(2024, 3, 3, 14, 7);
    choice.periodTo = localTime(2024, 3, 4, 14, 7);
    choice.userName = "user1";
    return choice;
}

inline std::int64_t examplePresent()
{
    // This moment becomes the first line of each expected report, "05/03/2024 14:07", so the code
    // under test must take its time from a clock set to it.
    return localTime(2024, 3, 5, 14, 7);
}

inline std::string exampleStatistics()
{
    // Each interval counts its last minute too: 09:00 to 10:30 gives 91 minutes, "1:31", and 09:15
    // to 10:19 gives 65, "1:5". Minutes are not padded, and below an hour they stand alone, as in
    // "16". Rows go by date, project and task, not by starting time. The closing total, 91 + 91 +
    // 65 + 16 = 263 minutes or "4:23", has no line end after it.
    return crlf({"05/03/2024 14:07", "", ";Статистический отчет;", "", ";с 03/03/2024 по 04/03/2024;", "",
                 "Пользователь: user1;", "", "Дата;Проекты;Задачи;Время (ч.:м.);",
                 "03/03/2024;Alpha;Code;1:31;", "03/03/2024;Alpha;Design;1:31;",
                 "04/03/2024;Alpha;Design;16;", "04/03/2024;Beta;Code;1:5;"}) +
           "Итого;;;4:23;";
}

inline std::string exampleSummary()
{
    // Alpha is 91 + 91 + 16 = 198 minutes, "3:18". The number in brackets counts the projects, and
    // here the last line does end with CR LF.
    return crlf({"05/03/2024 14:07", "", ";Итоговый отчет;", "", ";с 03/03/2024 по 04/03/2024;", "",
                 "Пользователь: user1;", "", "Проекты;Время (ч.:м.);", "Alpha;3:18;", "Beta;1:5;",
                 "Итого (2);4:23;"});
}

inline std::string exampleExport()
{
    return crlf({"05/03/2024 14:07", "", ";Протокол;", "", ";с 03/03/2024 по 04/03/2024;", "",
                 "Пользователь: user1;", "", "Дата начала;Время начала;Действие;Проект;Задача;Пользователь;",
                 "", "03/03/2024;09:00;Изменение;Alpha;Design;user1;",
                 "03/03/2024;10:30;Изменение;Alpha;Code;user1;", "03/03/2024;12:00;Выход;;;user1;",
                 "04/03/2024;09:15;Изменение;Beta;Code;user1;",
                 "04/03/2024;10:19;Изменение;Alpha;Design;user1;", "04/03/2024;10:34;Выход;;;user1;"});
}

inline std::string exampleExportAlpha()
{
    // With a project filter the heading gains a project line. The Beta record is left out, and so
    // are the "Выход" records, which carry no project.
    return crlf(
        {"05/03/2024 14:07", "", ";Протокол;", "", ";с 03/03/2024 по 04/03/2024;", "", "Пользователь: user1;",
         "Проект;Alpha;", "", "Дата начала;Время начала;Действие;Проект;Задача;Пользователь;", "",
         "03/03/2024;09:00;Изменение;Alpha;Design;user1;", "03/03/2024;10:30;Изменение;Alpha;Code;user1;",
         "04/03/2024;10:19;Изменение;Alpha;Design;user1;"});
}

class FakeFileDialogs : public FileDialogs
{
public:
    bool openFile(const Request& request, std::string& path) override
    {
        (void)request;
        (void)path;
        // A report run must not ask for a file to open, so a call fails the test at once instead
        // of returning a made-up path.
        ADD_FAILURE() << "no open dialog expected";
        return false;
    }
    bool saveFile(const Request& request, std::string& path) override
    {
        // Recorded before the answer is looked at, so a cancelled dialog is counted as well. On
        // cancel, path keeps the caller's value. The answer is not used up: every later call gets
        // the same one.
        requests.push_back(request);
        if (!answer) {
            return false;
        }
        path = *answer;
        return true;
    }

    std::optional<std::string> answer; // nullopt: the user cancels
    std::vector<Request> requests;
};

class FakeShell : public Shell
{
public:
    bool open(const std::string& pathOrAddress) override
    {
        // Nothing is really opened; reporting success lets the caller carry on as if it had been.
        opened.push_back(pathOrAddress);
        return true;
    }

    std::vector<std::string> opened;
};

class RecordingTextView : public TextMessageView
{
public:
    void show(const std::string& caption, const std::string& text) override
    {
        shown.push_back({caption, text});
    }

    // Caption and text of each message, in the order shown.
    std::vector<std::pair<std::string, std::string>> shown;
};

} // namespace zelta
