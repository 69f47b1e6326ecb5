#!/usr/bin/env bash
# Pictures of every window the program opens besides its main window, each alone with its frame,
# for a look at the dialogs' layout at a scale factor. The program runs on a private X server with
# a window manager, three times, each from a profile of its own: a first start (no profile), a day
# with lists and a few days of protocol whose menu commands are opened one by one, and an idle run
# that waits out the no-task reminder (one minute) and the inactivity dialog (two minutes).
#   dialogs.sh PROGRAM OUT_DIR [SCALE]   (SCALE: QT_SCALE_FACTOR, 1 unless given)
# Only the built program is used, so any build of it can be pictured, an older one too.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=../../tests/support/desktop_helpers.sh
source "$(dirname "$0")/../../tests/support/desktop_helpers.sh"
# shellcheck source=demo_profile.sh
source "$(dirname "$0")/demo_profile.sh"

[ $# -ge 2 ] || {
    echo "usage: dialogs.sh PROGRAM OUT_DIR [SCALE]" >&2
    exit 2
}
program=$(realpath "$1")
out=$2
scale=${3:-1}
[ -x "$program" ] || {
    echo "dialogs.sh: $program is not a program" >&2
    exit 2
}
mkdir -p "$out"
out=$(realpath "$out")

user="Оператор"
# The program's clock starts on a fixed Monday morning after the days of protocol, so the dates
# in the report dialogs and the editor are the same in every run and every build.
start_time="2025-03-17 10:42:00"

work=$(mktemp -d)
xvfbPid=
wmPid=
programPid=

gone() { ! kill -0 "$1" 2>/dev/null; }
stop() {
    kill -TERM "$1" 2>/dev/null || true
    local deadline=$((SECONDS + 10))
    until gone "$1" || [ $SECONDS -ge $deadline ]; do sleep 0.2; done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [ -z "$programPid" ] || stop "$programPid"
    [ -z "$wmPid" ] || stop "$wmPid"
    [ -z "$xvfbPid" ] || stop "$xvfbPid"
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "dialogs.sh: $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    import -display "$DISPLAY" -window root "$out/failure.png" 2>/dev/null || true
    exit 1
}

# The helpers' hooks: the menu commands are driven by the keyboard, so no step is pictured there.
shot() { :; }
focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }
shown() { xdotool search --onlyvisible --pid "$programPid" 2>/dev/null | wc -l; }

# Large enough for the protocol editor and the chart at scale 2.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 2400x1600x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfbPid=$!
wait_for 15 "X server" test -s "$work/display"
display=$(head -1 "$work/display")
export DISPLAY=":$display"

# A window manager gives the dialogs their frames, places them and moves the focus as a desktop does.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wmPid=$!
wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
wait_for 15 "window manager" wm_running

faketimeLib=/usr/lib/x86_64-linux-gnu/faketime/libfaketimeMT.so.1
[ -f "$faketimeLib" ] || faketimeLib=$(dpkg -L libfaketime 2>/dev/null | grep -m1 '/libfaketimeMT\.so\.1$' || true)
[ -n "$faketimeLib" ] || fail "libfaketime is not installed"

unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
export QT_QPA_PLATFORM=xcb ZELTA_IDLE_BACKEND=manual QT_SCALE_FACTOR=$scale
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelta-bus

# fresh_home NAME: a new empty home folder and runtime folder for one run of the program.
fresh_home() {
    export HOME=$work/$1
    export XDG_CONFIG_DIRS=$work/$1-xdg
    export XDG_RUNTIME_DIR=$work/$1-run
    mkdir -p "$HOME/Documents" "$XDG_CONFIG_DIRS"
    mkdir -m 0700 "$XDG_RUNTIME_DIR"
    data=$HOME/.local/share/Zelta
    proto=$data/proto.zlg
}

# record STATUS DAY TIME PROJECT TASK: one protocol line; STATUS 1 is a change, 2 the end of work.
record() { printf '%s;202503%s%s;%s;%s;%s;\r\n' "$1" "$2" "$3" "$user" "$4" "$5"; }

# prepare_profile NO_TASK INACTIVE INACTIVE_EXIT: the lists, three working days of protocol and a
# profile naming them, with the reminders' time-outs in minutes (0: never).
prepare_profile() {
    mkdir -p "$HOME/.local/share" "$HOME/.config/Zelta"
    mkdir -m 0700 "$data"
    write_demo_lists "$data"
    {
        for day in 12 13 14; do
            record 1 "$day" 0905 "" ""
            record 1 "$day" 0910 "Внутренние работы" "Совещание"
            record 1 "$day" 0935 "Внедрение CRM" "Анализ требований"
            record 1 "$day" 1250 "" ""
            record 1 "$day" 1340 "Мобильное приложение" "Программирование"
            record 1 "$day" 1615 "Портал поставщиков" "Поддержка пользователей"
            record 2 "$day" 1800 "" ""
        done
    } >"$proto"
    write_demo_profile "$HOME/.config/Zelta/Zelta.conf" "$data" "$proto" "$user" "$1" "$2" "$3"
}

start_program() {
    # The file dialogs open in the working folder: an empty one shows the same in every run.
    (cd "$HOME/Documents" && LD_PRELOAD=$faketimeLib FAKETIME="@$start_time" FAKETIME_DONT_FAKE_MONOTONIC=1 \
        exec "$program" >"$work/program.log" 2>&1) &
    programPid=$!
}

end_program() {
    stop "$programPid"
    programPid=
}

# Whether two pictures a moment apart (import's arguments before the file) agree: the window has
# been drawn and holds still. A text cursor may blink between them (on a busy machine the two
# pictures take longer than its half second), so a few hundred pixels may differ.
steady() {
    local differing
    import "$@" "$work/a.png" 2>/dev/null && sleep 0.2 && import "$@" "$work/b.png" 2>/dev/null || return 1
    differing=$(compare -metric AE "$work/a.png" "$work/b.png" null: 2>&1 || true)
    [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -le 300 ]
}

# keep NAME IMPORT_ARGUMENTS...: a still picture as NAME.png, the pointer out of its way.
keep() {
    local name=$1
    shift
    xdotool mousemove 2399 1599
    sleep 0.5
    wait_for 15 "still picture of $name" steady "$@"
    cp "$work/b.png" "$out/$name.png"
    echo "$out/$name.png"
}

# capture NAME WINDOW: the window with its frame.
capture() { keep "$1" -window "$2" -frame; }

# The program's windows that have come since $before was taken from visible.
visible() { xdotool search --onlyvisible --pid "$programPid" 2>/dev/null | sort; }
new_windows() { visible | comm -13 <(echo "$before") -; }
has_new_window() { [ -n "$(new_windows)" ]; }

# A visible window named TITLE that is not the window OLD.
other_window() {
    local id
    id=$(window "$1")
    [ -n "$id" ] && [ "$id" != "$2" ]
}
closed() { ! xdotool search --onlyvisible --pid "$programPid" 2>/dev/null | grep -qx "$1"; }

# dialog NAME TITLE [OLD]: waits for the dialog TITLE (a window other than OLD) at most $patience
# seconds, pictures it and leaves its id in $id.
patience=30
dialog() {
    wait_for "$patience" "window \"$2\"" other_window "$2" "${3:-}"
    id=$(window "$2")
    focus "$id"
    capture "$1" "$id"
}

# dismiss WINDOW [KEY]: Escape (or KEY) in the window, which must then close.
dismiss() {
    focus "$1"
    xdotool key "${2:-Escape}"
    wait_for 15 "window $1 closed" closed "$1"
}

# menu DOWNS [SUBDOWNS]: the main window's menu, its entry DOWNS steps down (1: "Поверх всех окон"),
# and with SUBDOWNS the entry of its submenu that many steps below the first.
menu() {
    local before
    focus "$main"
    before=$(shown)
    click_at "$main" 165 59 181 66
    wait_for 15 "menu" more_than "$before"
    for ((i = 0; i < $1; ++i)); do xdotool key Down; done
    if [ $# -gt 1 ]; then
        xdotool key Right
        wait_for 15 "submenu" more_than $((before + 1))
        for ((i = 0; i < $2; ++i)); do xdotool key Down; done
    fi
    xdotool key Return
}

SETTINGS=2
EDIT=3
REPORTS=4
HELP=5

# The first start: no profile, the settings dialog asks for the folders and the user's name.
fresh_home first
start_program
dialog first-start-settings "Настройки"
dismiss "$id"
wait_for 15 "end of the program refused its settings" gone "$programPid"
wait "$programPid" || true
programPid=

# An ordinary day: every dialog of the menu.
fresh_home day
prepare_profile 10 20 0
start_program
wait_for 60 "main window" has_main_window
main=$(main_window)
capture main-window "$main"

menu $SETTINGS
dialog settings "Настройки"
dismiss "$id"

menu $EDIT 0
dialog project-list "Редактирование списка проектов"
dismiss "$id"

menu $EDIT 1
dialog task-list "Редактирование списка задач"
dismiss "$id"

menu $EDIT 2
dialog shortcuts "Редактирование ярлыков"
dismiss "$id"

menu $EDIT 3
dialog protocol-editor "Редактирование протокола"
dismiss "$id"

menu $REPORTS 1
dialog summary-report "Итоговый отчет"
dismiss "$id"

menu $REPORTS 3
dialog export "Протокол работы"
dismiss "$id"

# The chart's own dialog and then the chart window have the same title.
menu $REPORTS 2
dialog chart-report "Диаграмма"
dismiss "$id" Return
dialog chart "Диаграмма" "$id"
dismiss "$id"

menu $HELP 1
dialog about "О программе Верталь-Time v3.0"
dismiss "$id"

# A line the protocol cannot read: the report shows what it found before asking for its file.
menu $REPORTS 0
dialog statistics-report "Статистический отчет"
printf 'не запись протокола\r\n' >>"$proto"
dismiss "$id" Return
dialog text-message "Ошибка при чтении протокола"
# Qt's file dialog, not the program's own, but with the program's filters and file name; its
# title is Qt's, so it is found as the window that comes when the message has gone.
before=$(visible)
dismiss "$id"
wait_for 30 "file dialog" has_new_window
id=$(new_windows | head -1)
focus "$id"
capture save-report "$id"
dismiss "$id"
end_program

# Idle: no task chosen for a minute brings the reminder, no input for two the inactivity dialog,
# which counts down to the program's end in five.
fresh_home idle
prepare_profile 1 2 5
start_program
wait_for 60 "main window" has_main_window
main=$(main_window)
patience=150
dialog no-task-reminder "Верталь-Time: Напоминание"
dismiss "$id"
dialog inactivity "Верталь-Time: Напоминание при отсутствии активности пользователя."
dismiss "$id"
end_program
