#!/usr/bin/env python3
"""Prints a working week of protocol for one user, Monday to Friday from the date given
(YYYY-MM-DD): the start of work, changes of project and task, a lunch break with no task, status
marks every quarter of an hour and the end of work. The same date always gives the same text.

    python3 docs/screenshots/week_protocol.py 2025-03-10 "Оператор" > proto.zlg
"""
import datetime
import random
import sys

PROJECTS = {
    "Внедрение CRM": ["Анализ требований", "Программирование", "Тестирование", "Документация"],
    "Мобильное приложение": ["Программирование", "Тестирование"],
    "Портал поставщиков": ["Анализ требований", "Программирование", "Поддержка пользователей"],
    "Складской учет": ["Поддержка пользователей", "Документация"],
}
# How often each project is taken up after the morning meeting.
WEIGHTS = {"Внедрение CRM": 5, "Мобильное приложение": 3, "Портал поставщиков": 2, "Складской учет": 2}


def stamp(moment):
    return moment.strftime("%Y%m%d%H%M")


def day_records(rng, day, user):
    """(time, status, project, task) of one working day."""
    at = datetime.datetime.combine(day, datetime.time(8, 50)) + datetime.timedelta(minutes=rng.randint(0, 20))
    lunch = datetime.datetime.combine(day, datetime.time(12, 55)) + datetime.timedelta(minutes=rng.randint(0, 25))
    end = datetime.datetime.combine(day, datetime.time(17, 45)) + datetime.timedelta(minutes=rng.randint(0, 60))
    records = [(at, 1, "", "")]
    at += datetime.timedelta(minutes=rng.randint(2, 6))
    records.append((at, 1, "Внутренние работы", "Совещание"))
    at += datetime.timedelta(minutes=rng.randint(15, 30))
    had_lunch = False
    names = list(WEIGHTS)
    while at < end:
        if not had_lunch and at >= lunch:
            records.append((at, 1, "", ""))
            at += datetime.timedelta(minutes=rng.randint(40, 55))
            had_lunch = True
            continue
        project = rng.choices(names, weights=[WEIGHTS[n] for n in names])[0]
        task = rng.choice(PROJECTS[project])
        if records[-1][2:] != (project, task):
            records.append((at, 1, project, task))
        at += datetime.timedelta(minutes=rng.choice([35, 50, 65, 80, 95, 110]))
    records.append((max(at, end), 2, "", ""))

    lines = []
    for (start, status, project, task), following in zip(records, records[1:] + [None]):
        lines.append((start, status, project, task))
        if following is None or not project:
            continue
        mark = start + datetime.timedelta(minutes=15)
        while mark < following[0]:
            lines.append((mark, 3, project, task))
            mark += datetime.timedelta(minutes=15)
    return [f"{status};{stamp(t)};{user};{project};{task};\r\n" for t, status, project, task in lines]


def main():
    monday = datetime.date.fromisoformat(sys.argv[1])
    user = sys.argv[2]
    rng = random.Random(monday.toordinal())
    out = []
    for i in range(5):
        out += day_records(rng, monday + datetime.timedelta(days=i), user)
    sys.stdout.buffer.write("".join(out).encode("utf-8"))


if __name__ == "__main__":
    main()
