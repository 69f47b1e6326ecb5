#!/usr/bin/env bash
# A new user's first start of the real program on a private X server: no profile, no lists, no
# administrator's file. The settings dialog proposes the user's data folder, OK offers to create
# both lists, the list editors are in the menu, a project and a task added there can be picked in
# the main window, and the records land in the protocol in that folder.
#   first_start_test.sh PROGRAM [SHOT_DIR]   (SHOT_DIR: keep a picture of every step there)
set -euo pipefail
# shellcheck source=../support/desktop_helpers.sh
source "$(dirname "$0")/../support/desktop_helpers.sh"
program=$1
shots=${2:-}
work=$(mktemp -d)
xvfbPid=
programPid=

cleanup() {
    [ -n "$programPid" ] && kill "$programPid" 2>/dev/null && wait "$programPid" 2>/dev/null
    [ -n "$xvfbPid" ] && kill "$xvfbPid" 2>/dev/null && wait "$xvfbPid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

step=0
shot() {
    step=$((step + 1))
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    import -display "$DISPLAY" -window root "$shots/first-start-$step-$1.png" 2>/dev/null || true
}

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/program.log" ] && cat "$work/program.log" >&2
    shot failure
    exit 1
}

focus() { xdotool windowfocus --sync "$1"; }

# How many windows of the program are on screen; a pop-up menu or list adds one.
shown() { xdotool search --onlyvisible --pid "$programPid" 2>/dev/null | wc -l; }

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 800x600x24 3>"$work/display" 2>"$work/xvfb.log" &
xvfbPid=$!
wait_for 15 "X server" test -s "$work/display"
export DISPLAY=":$(head -1 "$work/display")"

export HOME=$work/home
export XDG_CONFIG_DIRS=$work/xdg
export XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_CONFIG_DIRS"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb ZELTA_IDLE_BACKEND=manual DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelta-bus
data=$HOME/.local/share/Zelta

"$program" >"$work/program.log" 2>&1 &
programPid=$!

wait_for 60 "settings dialog" has_window "Настройки"
shot settings
focus "$(window "Настройки")"
xdotool key Return

# "Файл проектов не найден. Попробовать создать?", then the same for the tasks: Yes is the default.
wait_for 15 "offer to create the project list" has_window "Верталь-Time"
box=$(window "Верталь-Time")
focus "$box"
shot offer-projects
xdotool key Return
wait_for 15 "project list in $data" test -f "$data/projects.txt"
other_box() { local id; id=$(window "Верталь-Time"); [ -n "$id" ] && [ "$id" != "$box" ]; }
wait_for 15 "offer to create the task list" other_box
focus "$(window "Верталь-Time")"
xdotool key Return
wait_for 15 "task list in $data" test -f "$data/tasks.txt"

profile=$HOME/.config/Zelta/Zelta.conf
contains "$profile" "Proto=$data/proto.zlg" || fail "the profile does not name $data/proto.zlg: $(cat "$profile")"
contains "$profile" "Projects=$data/projects.txt" || fail "the profile does not name $data/projects.txt"
[ "$(stat -c %a "$data")" = 700 ] || fail "$data has mode $(stat -c %a "$data"), not 700"

# The user-name field proposes the account's full name (the first part of its comment field in the
# password database), else the login name; that name is in every record.
user=$(getent passwd "$(id -u)" | cut -d: -f5 | cut -d, -f1 | sed 's/^[ \t]*//; s/[ \t]*$//')
[ -n "$user" ] || user=$(id -un)
proto=$data/proto.zlg
wait_for 15 "start record" contains "$proto" ";$user;;;"
wait_for 15 "main window" has_main_window
main=$(main_window)
shot main-window

add_to_list 0 "Редактирование списка проектов" Alpha "$data/projects.txt"
add_to_list 1 "Редактирование списка задач" Code "$data/tasks.txt"

pick 30
pick 44
wait_for 15 "change record" contains "$proto" ";$user;Alpha;Code;"
shot picked

kill "$programPid"
wait "$programPid" || true
programPid=
last=$(tail -n 1 "$proto")
[[ "$last" == 2\;*";$user;;;"$'\r' ]] || fail "no exit record at the end: $(cat -A "$proto")"
echo "ok: first start in $data: lists created, filled in the editors, picked; protocol:"
cat "$proto"
