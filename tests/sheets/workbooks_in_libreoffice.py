#!/usr/bin/env python3
"""Opens every kind of workbook zeltactl writes in LibreOffice and compares each cell with the CSV
of the same command line.

    workbooks_in_libreoffice.py ZELTACTL WORKDIR

LibreOffice converts the workbooks to CSV with every text cell quoted and each value as the sheet
shows it, so a quoted cell is text and an unquoted one a number: durations and dates must come
unquoted, names quoted and byte for byte what the CSV holds.
"""
import csv
import io
import os
import re
import shutil
import subprocess
import sys

ZELTACTL, WORK = sys.argv[1], sys.argv[2]
NOW = "202611141200"
USER = 'Руководитель; "отдел"'
GUARDED = tuple("=+-@\t\r")

# Hostile names, a run of more than a day (27:11), minutes under an hour, two people.
PROTOCOLS = {
    "ivanov.zlg": [
        "1;202611020900;Иванов;Проект А;Анализ;",
        '1;202611021030;Иванов;=SUM(A1);"Код; ""ревью""";',
        "1;202611021112;Иванов;Проект А;Анализ;",
        "2;202611021930;Иванов;;;",
        "1;202611100800;Иванов;-1+1;@cmd;",
        "2;202611111110;Иванов;;;",
    ],
    "petrova.zlg": [
        "1;202611030900;=HYPERLINK(\"x\");Проект А;Анализ;",
        "1;202611030942;=HYPERLINK(\"x\");+7;Код;",
        "2;202611031000;=HYPERLINK(\"x\");;;",
        "1;202611130800;=HYPERLINK(\"x\");Проект А;Код;",
    ],
}
PERIOD = ["--from", "2026-11-01", "--to", "2026-11-14", "--now", NOW, "--user", USER]
CASES = {
    "statistics": (["report", "--statistics"], ["ivanov.zlg"]),
    "summary": (["report", "--summary"], ["ivanov.zlg"]),
    "export": (["export"], ["ivanov.zlg"]),
    "statistics_filtered": (["report", "--statistics", "--project", "Проект А", "--task", "Анализ"],
                            ["ivanov.zlg"]),
    "export_filtered": (["export", "--project", "=SUM(A1)"], ["ivanov.zlg"]),
    "team_statistics": (["report", "--statistics", "--by-user"], ["ivanov.zlg", "petrova.zlg"]),
    "team_summary": (["report", "--summary", "--by-user"], ["ivanov.zlg", "petrova.zlg"]),
    "team_summary_merged": (["report", "--summary"], ["ivanov.zlg", "petrova.zlg"]),
    "team_export": (["export", "--by-user"], ["ivanov.zlg", "petrova.zlg"]),
}
DURATION = re.compile(r"^-?(\d+:)?\d+$")
DATE = re.compile(r"^\d\d/\d\d/\d{4}$")
failures = []


def fail(case, message):
    failures.append(f"{case}: {message}")


def minutes(text):
    hours, _, rest = text.rpartition(":")
    return int(hours or 0) * 60 + int(rest)


def rows(text):
    """The non-empty rows, each without its trailing empty cells."""
    result = []
    for row in csv.reader(io.StringIO(text, newline=""), delimiter=";", quotechar='"'):
        while row and row[-1] == "":
            row.pop()
        if row:
            result.append(row)
    return result


def quoted_cells(line):
    """For each cell of one line of LibreOffice's CSV, whether it came in quotes."""
    quoted, inside, start = [], False, True
    for char in line:
        if start:
            quoted.append(char == '"')
            inside, start = char == '"', char == ";"
            continue
        if char == '"':
            inside = not inside
        elif char == ";" and not inside:
            start = True
    return quoted + [False] if start else quoted


def run(args):
    done = subprocess.run([ZELTACTL] + args, capture_output=True, cwd=WORK)
    if done.returncode != 0:
        raise SystemExit(f"zeltactl {' '.join(args)}: exit {done.returncode}: {done.stderr.decode()}")


def compare(case, files, expected_text, sheet_text):
    team = len(files) > 1
    expected = rows(expected_text)
    sheet_lines = [line for line in sheet_text.splitlines() if line.strip(";")]
    shown = rows(sheet_text)
    # The user line: the CSV quotes the name inside its cell, the sheet holds the name as it is.
    user_line = next(i for i, row in enumerate(expected) if row[0].startswith("Пользователь: "))
    expected[user_line:] = expected[user_line:][1:]
    for at, row in enumerate(shown):
        if row and row[0] == "Пользователь: " + USER:
            del shown[at], sheet_lines[at]
            break
    else:
        fail(case, "no cell holds the user line")
    if len(expected) != len(shown):
        fail(case, f"{len(shown)} rows in the sheet, {len(expected)} in the CSV")
        return
    header = next(i for i, row in enumerate(expected) if row[-1].startswith("Время") or row[-1] == "Пользователь"
                  or row[-1] == "Задача")
    for r, (want, got) in enumerate(zip(expected, shown)):
        quoted = quoted_cells(sheet_lines[r])
        if len(want) != len(got):
            fail(case, f"row {r}: {got} against {want}")
            continue
        for c, (w, g) in enumerate(zip(want, got)):
            text = quoted[c]
            if r > header and team and w.startswith("'") and w[1:].startswith(GUARDED):
                w = w[1:]
            elif r > header and w.startswith(GUARDED) and team and not DURATION.match(w):
                fail(case, f"row {r}: the team CSV lets {w!r} through unguarded")
            if r > header and c == len(want) - 1 and DURATION.match(w) and "export" not in case:
                if text or minutes(g) != minutes(w):
                    fail(case, f"row {r}: duration {g!r} (text: {text}) against {w!r}")
            elif DATE.match(w) or (r == 0 and c == 0):
                if text or g != w:
                    fail(case, f"row {r}: date {g!r} (text: {text}) against {w!r}")
            elif re.match(r"^\d\d:\d\d$", w) and "export" in case:
                if text or g != w:
                    fail(case, f"row {r}: time {g!r} (text: {text}) against {w!r}")
            elif g != w or (w and not text):
                fail(case, f"row {r}, cell {c}: {g!r} (text: {text}) against {w!r}")


def main():
    shutil.rmtree(WORK, ignore_errors=True)
    os.makedirs(WORK)
    for name, lines in PROTOCOLS.items():
        with open(os.path.join(WORK, name), "w", encoding="utf-8", newline="") as f:
            f.write("".join(line + "\r\n" for line in lines))
    for case, (command, files) in CASES.items():
        for kind in ("csv", "xlsx"):
            run(command + PERIOD + ["--output", f"{case}.{kind}"] + files)
    # Every text cell quoted, values as shown, UTF-8.
    done = subprocess.run(["soffice", f"-env:UserInstallation=file://{WORK}/profile", "--headless",
                           "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76,1,,0,true,true,true",
                           "--outdir", os.path.join(WORK, "sheets")]
                          + [f"{case}.xlsx" for case in CASES], capture_output=True, cwd=WORK)
    for case, (command, files) in CASES.items():
        converted = os.path.join(WORK, "sheets", f"{case}.csv")
        if not os.path.exists(converted):
            fail(case, f"LibreOffice did not open the workbook: {done.stdout.decode()} {done.stderr.decode()}")
            continue
        with open(os.path.join(WORK, f"{case}.csv"), "rb") as f:
            expected = f.read().decode("utf-8")
        with open(converted, "rb") as f:
            sheet = f.read().decode("utf-8")
        if len(files) == 1 and "'" in expected:
            fail(case, "the CSV of one protocol changed a name")
        compare(case, files, expected, sheet)
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{len(CASES)} workbooks agree with their CSV")
    return 0


sys.exit(main())
