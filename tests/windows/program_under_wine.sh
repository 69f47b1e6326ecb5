#!/usr/bin/env bash
# The Windows program as a new Windows user meets it, under Wine on a private X server with a
# window manager and a tray, in a fresh Wine prefix: installed silently, the first start proposes
# the data folder under %LOCALAPPDATA%\Zelta and offers the lists, a project and a task added and
# picked through the menu give the change record, a second copy is refused, "Выход" in the tray
# menu writes the end record, and the protocol reads the same with the Linux zeltactl. Then the
# inactivity timeout: without input the inactivity dialog comes and the program ends itself with
# the end record; input keeps the dialog away.
#   program_under_wine.sh SETUP_EXE LINUX_ZELTACTL [SHOT_DIR]   (SHOT_DIR keeps a picture of each step)
set -euo pipefail
# shellcheck source=../support/desktop_helpers.sh
source "$(dirname "$0")/../support/desktop_helpers.sh"
setup=$1
linuxctl=$2
shots=${3:-}
work=$(mktemp -d)
pids=()
programPid=

cleanup() {
    [ -n "$programPid" ] && kill "$programPid" 2>/dev/null
    wineserver -k 2>/dev/null || true
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

step=0
shot() {
    step=$((step + 1))
    [ -n "$shots" ] || return 0
    mkdir -p "$shots"
    import -display "$DISPLAY" -window root "$shots/wine-$step-$1.png" 2>/dev/null || true
}

fail() {
    echo "FAIL: $*" >&2
    [ -f "${proto:-}" ] && cat -A "$proto" >&2
    shot failure
    exit 1
}

focus() { xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1"; }

# answer NAME KEY DESCRIPTION COMMAND...: gives the window named NAME the focus and presses KEY
# until COMMAND succeeds; a window that has only just appeared may not take the first key.
answer() {
    local name=$1 key=$2 what=$3
    shift 3
    local deadline=$((SECONDS + 30)) id
    while :; do
        id=$(window "$name") || true
        if [ -n "$id" ]; then
            focus "$id" || true
            xdotool key "$key" || true
        fi
        local until=$((SECONDS + 3))
        while [ $SECONDS -lt $until ]; do
            "$@" 2>/dev/null && return 0
            sleep 0.2
        done
        [ $SECONDS -lt $deadline ] || fail "no $what within 30 s"
    done
}

# How many windows are on screen; a pop-up menu or list adds one.
shown() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }

lines_of() { [ -f "$1" ] && grep -c '' "$1" || echo 0; }
running() { kill -0 "$programPid" 2>/dev/null; }

Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 15 "X server" test -s "$work/display"
export DISPLAY=":$(head -1 "$work/display")"
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
trayer --edge bottom --align right --widthtype request --height 24 --SetDockType false --transparent false \
    >"$work/trayer.log" 2>&1 &
pids+=($!)
wait_for 15 "tray" has_window panel

# A UTF-8 locale the machine surely has: Wine names its windows for xdotool in the locale's
# encoding, and one it lacks turns every Cyrillic title into question marks.
export WINEPREFIX=$work/wine WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LANG=C.UTF-8 LC_ALL=C.UTF-8
wineboot --init >/dev/null 2>&1
wineserver -w
wineserver -p
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v '^Public$' | head -1)
local_app_data=$WINEPREFIX/drive_c/users/$user/AppData/Local
installed=$local_app_data/Programs/Zelta
data=$local_app_data/Zelta
proto=$data/proto.zlg

wine "$setup" /S >"$work/setup.log" 2>&1 || fail "the installer failed: $(cat "$work/setup.log")"
wait_for 60 "installed program" test -f "$installed/Zelta.exe"

start_program() {
    wine "$installed/Zelta.exe" >"$work/program.log" 2>&1 &
    programPid=$!
}

# First start: the settings dialog proposes the data folder; OK offers both lists, Yes creates them.
started=$SECONDS
start_program
wait_for 180 "settings dialog" has_window "Настройки"
echo "first start: settings dialog after $((SECONDS - started)) s"
shot settings-first-start
answer "Настройки" Return "offer to create the project list" has_window "Верталь-Time"
shot offer-projects
answer "Верталь-Time" Return "project list in $data" test -f "$data/projects.txt"
answer "Верталь-Time" Return "task list in $data" test -f "$data/tasks.txt"
wait_for 20 "start record" test -s "$proto"

wait_for 20 "main window" has_main_window
main=$(main_window)
shot main-window

add_to_list 0 "Редактирование списка проектов" Alpha "$data/projects.txt"
add_to_list 1 "Редактирование списка задач" Code "$data/tasks.txt"

pick 30
pick 44
wait_for 15 "change record" grep -q '^1;[0-9]*;.*;Alpha;Code;' "$proto"
shot picked

# A second copy: refused with a message, it leaves the protocol alone and ends.
records=$(lines_of "$proto")
wine "$installed/Zelta.exe" >"$work/second.log" 2>&1 &
second=$!
wait_for 30 "refusal of the second copy" has_window "Верталь-Time"
shot second-copy
ended() { ! kill -0 "$second" 2>/dev/null; }
answer "Верталь-Time" Return "end of the second copy" ended
[ "$(lines_of "$proto")" = "$records" ] || fail "the second copy wrote to the protocol"
running || fail "the first copy ended"

# The settings dialog and a report dialog, for the pictures.
open_menu_item() {
    focus "$main"
    local before
    before=$(shown)
    click_at "$main" 165 59 181 66
    wait_for 15 "menu" more_than "$before"
    xdotool key "$@"
}
open_menu_item Down Down Return
wait_for 15 "settings dialog" has_window "Настройки"
shot settings
focus "$(window "Настройки")"
xdotool key Escape
wait_for 15 "closed settings dialog" no_window "Настройки"
open_menu_item Down Down Down Down Right Return
wait_for 15 "report dialog" has_window "Статистический отчет"
shot report-dialog
focus "$(window "Статистический отчет")"
xdotool key Escape
wait_for 15 "closed report dialog" no_window "Статистический отчет"

# The tray icon's menu, then "Выход" (its last item).
tray_has_icon() {
    local panel
    panel=$(window panel)
    [ -n "$panel" ] && [ "$(xwininfo -children -id "$panel" | grep -c '^ *0x')" -gt 0 ]
}
tray_click() {
    wait_for 30 "icon in the tray" tray_has_icon
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$(window panel)")"
    xdotool mousemove --sync $((X + 12)) $((Y + HEIGHT / 2)) click "$1"
}
# The tray icon's menu; Wine may dock the icon a moment after the program shows it, so a click
# that opened nothing is given another try.
open_tray_menu() {
    local before deadline=$((SECONDS + 45))
    before=$(shown)
    until more_than "$before"; do
        [ $SECONDS -lt $deadline ] || fail "no tray menu within 45 s"
        tray_click 3
        wait_for_quietly 5 more_than "$before" && break
    done
}
wait_for_quietly() {
    local until=$((SECONDS + $1))
    shift
    until "$@" 2>/dev/null; do
        [ $SECONDS -lt $until ] || return 1
        sleep 0.2
    done
}
open_tray_menu
shot tray-menu
xdotool key Up Return
wait_for 30 "end of the program" test ! -e "/proc/$programPid"
programPid=
last=$(tail -n 1 "$proto")
[[ "$last" == 2\;* ]] || fail "no end record at the end"

# The Linux zeltactl reads what the Windows program wrote, as the Windows zeltactl does.
now=$(date -d '+1 minute' +%Y%m%d%H%M)
for kind in "report --statistics" "report --summary" export; do
    # shellcheck disable=SC2086
    "$linuxctl" $kind --now "$now" --user Тест "$proto" >"$work/linux.csv" ||
        fail "the Linux zeltactl refused the protocol ($kind)"
    # shellcheck disable=SC2086
    wine "$installed/zeltactl.exe" $kind --now "$now" --user Тест "$(winepath -w "$proto")" \
        >"$work/windows.csv" 2>/dev/null || fail "zeltactl.exe refused the protocol ($kind)"
    cmp "$work/linux.csv" "$work/windows.csv" || fail "the reports differ ($kind)"
    [ -z "$shots" ] || cp "$work/linux.csv" "$shots/${kind//[ -]/}.csv"
done
[ -z "$shots" ] || cp "$proto" "$shots/proto.zlg"

# Inactivity: one minute without input brings the dialog, one more ends the work by itself.
wine reg add 'HKCU\Software\Zelta\Zelta\Config' /v InactiveTimeout /t REG_DWORD /d 1 /f >/dev/null
wine reg add 'HKCU\Software\Zelta\Zelta\Config' /v InactiveExitTimeout /t REG_DWORD /d 1 /f >/dev/null
# No task is picked in these runs: the no-task reminder stays off.
wine reg add 'HKCU\Software\Zelta\Zelta\Config' /v NoTaskTimeout /t REG_DWORD /d 0 /f >/dev/null
xdotool mousemove 900 50
start_program
wait_for 60 "main window" has_main_window
begin=$SECONDS
wait_for 100 "inactivity dialog" has_window "Верталь-Time: Напоминание при отсутствии активности пользователя."
idleSeconds=$((SECONDS - begin))
shot inactivity
wait_for 100 "end by inactivity" test ! -e "/proc/$programPid"
programPid=
last=$(tail -n 1 "$proto")
[[ "$last" == 2\;* ]] || fail "no end record after inactivity"
# Stamped when the program ended: two minutes after its start, give or take the minute's edge.
minutes() { date -d "$(echo "$1" | sed -E 's/^[0-9];([0-9]{8})([0-9]{2})([0-9]{2}).*/\1 \2:\3/')" +%s; }
run=$((($(minutes "$last") - $(minutes "$(tail -n 2 "$proto" | head -1)")) / 60))
[ "$run" -ge 2 ] && [ "$run" -le 3 ] || fail "the run ended by inactivity lasted $run minutes, not 2"
echo "inactivity dialog after ${idleSeconds} s, end record after $run min: $last"

# The same minute with input every few seconds over the main window: no dialog. The pointer only
# moves and a modifier key is pressed: a press on the caption would start moving the window.
start_program
wait_for 60 "main window" has_main_window
main=$(main_window)
for ((i = 0; i < 30; ++i)); do
    xdotool mousemove --window "$main" $((20 + i % 2 * 20)) 40 key shift
    sleep 3
    no_window "Верталь-Time: Напоминание при отсутствии активности пользователя." || fail "inactivity dialog under input"
done
echo "ok: installed, first start in $data, records, second copy refused, end, inactivity; protocol:"
cat "$proto"
