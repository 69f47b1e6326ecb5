#!/usr/bin/env bash
# cmake --install of the built tree into a temporary prefix gives the install layout, and the
# tools work from there.
set -euo pipefail
build=$1
source "$(dirname "$0")/layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
withProgram=no
[ -x "$build/bin/Zelta" ] && withProgram=yes
check_layout "$work/prefix" "$withProgram"
run_from "$work/prefix"
echo "ok: install layout${withProgram/no/ (without the program, not built)}"
