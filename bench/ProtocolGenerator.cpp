/*
 * Builds a synthetic protocol day by day from one seeded random generator. Each working day is
 * collected as a list of lines, a few neighbours are swapped, and the lines are appended until the
 * requested count is reached. Adding, removing or reordering random draws changes the output for a
 * given seed.
 */
#include "bench/ProtocolGenerator.h"

#include "protocol/ProtocolRecord.h"
#include "protocol/TimeText.h"

#include <random>
#include <vector>

namespace zelta {

namespace {

const std::vector<std::string> longProjects = {
    "Проект А",         "Отчёт \"Итоги\"",   "Сопровождение; поддержка",
    "Website relaunch", "Внутренние задачи", "Клиент \"Ромашка\"; договор 17",
    "Миграция БД",      "Обучение",
};
const std::vector<std::string> longTasks = {
    "Анализ",  "Разработка", "Сверка", "Совещание", "Тестирование \"регресс\"", "Документация; ревью",
    "Support",
};
// The short lists are as long as the long ones, 8 projects and 7 tasks, so a seed gives the same
// times and choices with either set.
const std::vector<std::string> shortProjects = {"Website", "CRM-2",   "Backoffice", "Docs",
                                                "Webshop", "Mailing", "HR-Portal",  "Reports"};
const std::vector<std::string> shortTasks = {"Develop", "Testing", "Meeting", "Specs",
                                             "Bugfix",  "Support", "Review"};

} // namespace

std::string generateProtocol(size_t lines, unsigned seed, bool shortNames, const std::string& userName)
{
    const std::vector<std::string>& projects = shortNames ? shortProjects : longProjects;
    const std::vector<std::string>& tasks = shortNames ? shortTasks : longTasks;
    std::mt19937 random(seed);
    // Both bounds are inclusive.
    const auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    std::string out;
    out.reserve(lines * 64);
    std::vector<std::string> day;
    std::int64_t midnight = 0;
    // 5 January 2015, a Monday.
    fromLocal(2015, 1, 5, 0, 0, 0, midnight);
    const std::string user = !userName.empty() ? userName : shortNames ? "i.petrov" : "Оператор";
    size_t written = 0;

    while (written < lines) {
        std::tm parts{};
        toLocal(midnight, parts);
        const bool workday = parts.tm_wday != 0 && parts.tm_wday != 6;
        std::int64_t next = 0;
        // Goes through the calendar instead of adding 24 hours, so a day with a clock change still
        // ends at local midnight. It relies on fromLocal carrying 32 January over to 1 February.
        fromLocal(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday + 1, 0, 0, 0, next);
        if (!workday) {
            midnight = next;
            continue;
        }
        day.clear();
        // Work starts between 08:00 and 09:30 and ends between 17:00 and 19:00, so the end is
        // always later than the start.
        std::int64_t t = midnight + pick(8 * 60, 9 * 60 + 30) * 60;
        const std::int64_t end = midnight + pick(17 * 60, 19 * 60) * 60;
        day.push_back(ProtocolRecord(t, user, "", "", RecordKind::Change).toLine(LineEnd::CrLf));
        std::string project;
        std::string task;
        std::int64_t lastAppend = t;
        while (t < end) {
            // With the last append at 09:00 and the next change at 09:40, the loop below adds
            // marks at 09:15 and 09:30.
            const std::int64_t change = t + pick(3, 40) * 60;
            // Status marks every 15 minutes after the last append, until the next change.
            for (std::int64_t s = lastAppend + 15 * 60; s < change && s < end; s += 15 * 60) {
                day.push_back(
                    ProtocolRecord(s, user, project, task, RecordKind::Status).toLine(LineEnd::CrLf));
                lastAppend = s;
            }
            t = change;
            // A change that would fall at or after the end is dropped, and the exit record closes
            // the day.
            if (t >= end) {
                break;
            }
            project = projects[static_cast<size_t>(pick(0, static_cast<int>(projects.size()) - 1))];
            task = tasks[static_cast<size_t>(pick(0, static_cast<int>(tasks.size()) - 1))];
            day.push_back(ProtocolRecord(t, user, project, task, RecordKind::Change).toLine(LineEnd::CrLf));
            lastAppend = t;
        }
        day.push_back(ProtocolRecord(end, user, "", "", RecordKind::Exit).toLine(LineEnd::CrLf));
        // About one line in a thousand swapped with its neighbour, as after a clock change.
        for (size_t i = 1; i + 1 < day.size(); ++i) {
            // The start record never moves, but the exit record can trade places with the line
            // before it.
            if (pick(0, 999) == 0) {
                std::swap(day[i], day[i + 1]);
            }
        }
        for (const std::string& line : day) {
            // The count can run out in the middle of a day, so the protocol may end without an
            // exit record.
            if (written == lines) {
                break;
            }
            out += line;
            ++written;
        }
        midnight = next;
    }
    return out;
}

} // namespace zelta
