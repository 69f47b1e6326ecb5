#!/usr/bin/env bash
# Runs the speed table (bench_table) with a private X server for the program's figures; run by
# `./dev.sh bench [--idle-seconds N] [--runs N]`. The detailed benchmarks of the reading, the
# compaction and the reports are build-release/bin/bench_protocol and bench_reports.
set -euo pipefail
cd "$(dirname "$0")/.."

tmp=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# A display number of the server's own choosing, which it writes to the file; -noreset keeps it
# the same server between the program's runs.
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 150; i++)); do
    [ -s "$tmp/display" ] && break
    sleep 0.1
done
if [ -s "$tmp/display" ]; then
    export DISPLAY=":$(head -n1 "$tmp/display")"
else
    echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2
    unset DISPLAY
fi
unset WAYLAND_DISPLAY
build-release/bin/bench_table "$@"
