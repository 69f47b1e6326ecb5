#!/usr/bin/env bash
# Draws the README's pictures again: docs/screenshots/main-window.png (the program on a private X
# server, a shortcut chosen), docs/screenshots/report.png (a summary workbook over a generated
# working week, as LibreOffice prints it) and docs/screenshots/chart.png (the chart of that
# week, weekend included, as zeltactl draws it). Run by `./dev.sh screenshots`.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=docs/screenshots
# shellcheck source=demo_profile.sh
source "$out/demo_profile.sh"
user="Оператор"
# The picture is drawn larger than life so that its text reads well on a web page.
scale=1.5
# The working week of the report; a fixed one keeps the picture the same from run to run.
monday=2025-03-10
from=10/03/2025
to=14/03/2025
# The chart shows the whole calendar week, so its weekend is there too.
chart_to=16/03/2025
now=202503141900
# The program runs on the Monday morning after that week, so its window always shows the same time.
start_time="2025-03-17 10:42:00"

cmake --preset default >/dev/null
cmake --build --preset default --target Zelta zeltactl

tmp=$(mktemp -d)
xvfb_pid=
program_pid=
gone() { ! kill -0 "$1" 2>/dev/null; }
# SIGTERM, and SIGKILL if that has not ended it within five seconds.
stop() {
    kill -TERM "$1" 2>/dev/null || true
    wait_for 50 gone "$1" || kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [ -z "$program_pid" ] || stop "$program_pid"
    [ -z "$xvfb_pid" ] || stop "$xvfb_pid"
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "make_screenshots: $*" >&2
    exit 1
}

# Runs the command after $1 until it succeeds, at most $1 times, a tenth of a second apart.
wait_for() {
    local tries=$1
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

mkdir -m 700 "$tmp/config" "$tmp/data" "$tmp/runtime" "$tmp/config/Zelta"
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/runtime"

# The report: a summary workbook over a generated week as LibreOffice prints it, made a PDF by
# LibreOffice and a picture by poppler, then cut to the printed part of the page.
python3 "$out/week_protocol.py" "$monday" "$user" >"$tmp/week.zlg"
TZ=UTC build/bin/zeltactl report --summary --user "$user" --from "$from" --to "$to" --now "$now" \
    --output "$tmp/report.xlsx" "$tmp/week.zlg"
soffice "-env:UserInstallation=file://$tmp/office" --headless --convert-to pdf --outdir "$tmp" \
    "$tmp/report.xlsx" >"$tmp/office.log" 2>&1 || fail "LibreOffice failed: $(cat "$tmp/office.log")"
pdftoppm -png -r 150 -singlefile "$tmp/report.pdf" "$tmp/report"
convert "$tmp/report.png" -trim +repage -bordercolor white -border 24 -strip \
    -define png:compression-level=9 "$tmp/report-small.png"
TZ=UTC build/bin/zeltactl chart --from "$from" --to "$chart_to" --now "$now" --output "$tmp/chart.png" \
    "$tmp/week.zlg" || fail "zeltactl chart failed"
convert "$tmp/chart.png" -strip -define png:compression-level=9 "$tmp/chart-small.png"

# A private X server on a display number of its own choosing, which it writes to the file.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
wait_for 150 test -s "$tmp/display" || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n1 "$tmp/display")"

# A desktop behind the window, for the corners and the gaps between the buttons.
convert -size 1024x768 gradient:'#5b7fa6-#34506f' "$tmp/desktop.png"
display -window root "$tmp/desktop.png" || true

# The lists and the profile.
write_demo_lists "$tmp"
cp "$tmp/week.zlg" "$tmp/proto.zlg"
write_demo_profile "$tmp/config/Zelta/Zelta.conf" "$tmp" "$tmp/proto.zlg" "$user" 10 20 0

export ZELTA_IDLE_BACKEND=manual QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale
export DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/zelta-bus
unset WAYLAND_DISPLAY QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
# The clock library is loaded into the program itself (not through the faketime wrapper), so
# that the signal at the end reaches the program.
faketime_lib=$(dpkg -L libfaketime | grep -m1 '/libfaketimeMT\.so\.1$' || true)
[ -n "$faketime_lib" ] || fail "libfaketime is not installed"
LD_PRELOAD=$faketime_lib FAKETIME="@$start_time" FAKETIME_DONT_FAKE_MONOTONIC=1 \
    build/bin/Zelta >"$tmp/program.log" 2>&1 &
program_pid=$!

window=
find_window() {
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended: $(cat "$tmp/program.log")"
    window=$(xdotool search --onlyvisible --name '^Верталь - Time' 2>/dev/null || true)
    window=${window%%$'\n'*}
    [ -n "$window" ]
}
wait_for 150 find_window || fail "no window appeared"
eval "$(xdotool getwindowgeometry --shell "$window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT

# The caption band is painted once the window has been drawn.
caption_painted() {
    [ "$(import -window root -crop "1x1+$((left + 6))+$((top + 6))" -depth 8 txt:- 2>/dev/null |
        grep -o '#[0-9A-F]\{6\}')" = "#AA0066" ]
}
wait_for 150 caption_painted || fail "the window was not drawn"

# The first shortcut button sits at the left of the row of buttons along the bottom edge.
xdotool mousemove --window "$window" $((width * 9 / 100)) $((height * 90 / 100)) click 1
chosen() { grep -q $'^1;[0-9]*;'"$user"$';Внедрение CRM;Программирование;\r$' "$tmp/proto.zlg"; }
wait_for 100 chosen || fail "the shortcut did not choose its project and task"
xdotool mousemove 1020 764
# The status line follows the choice on the window's next second.
sleep 1.5

margin=24
region="$((width + 2 * margin))x$((height + 2 * margin))+$((left - margin))+$((top - margin))"
shoot() { import -window root -crop "$region" +repage "$1"; }
# The globe turns for most of each cycle and then rests a while: two shots apart by more than a
# frame that agree show it resting, the same picture every time.
steady() {
    shoot "$tmp/shot1.png" && sleep 0.25 && shoot "$tmp/shot2.png" &&
        compare -metric AE "$tmp/shot1.png" "$tmp/shot2.png" null: 2>/dev/null
}
wait_for 40 steady || fail "the window never held still"
convert "$tmp/shot2.png" -strip -define png:compression-level=9 "$tmp/main-window-small.png"

kill -TERM "$program_pid"
wait_for 100 gone "$program_pid" || fail "the program did not end on SIGTERM"
wait "$program_pid" 2>/dev/null || true
program_pid=
tail -n1 "$tmp/proto.zlg" | grep -q '^2;' || fail "the program left no end-of-work record: $(tail -n3 "$tmp/proto.zlg")"

# The pictures change only once all are made and the program has ended as it should.
for name in main-window report chart; do
    cp "$tmp/$name-small.png" "$out/.$name.png.new"
    mv "$out/.$name.png.new" "$out/$name.png"
done
echo "$out/main-window.png $out/report.png $out/chart.png"
