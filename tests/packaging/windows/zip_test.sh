#!/usr/bin/env bash
# The Windows zip holds one folder, Zelta, with the programs, the idle library, the shipped
# defaults and the help page with every picture the page shows, and nothing else.
#   zip_test.sh ZIP SOURCE_DIR HAS_PROGRAM(0|1)
set -euo pipefail
zip=$(realpath "$1") source=$2 hasProgram=$3
cmake=${CMAKE_COMMAND:-cmake}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$cmake" -E tar xf "$zip"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

expected=(Zelta/Zelta.conf Zelta/Zelta.html Zelta/ZeltaIdleUI.dll Zelta/zeltactl.exe)
[ "$hasProgram" = 1 ] && expected+=(Zelta/Zelta.exe)
actual=$(find . -type f ! -path './Zelta/Zelta-help/*' | sed 's|^\./||' | LC_ALL=C sort)
want=$(printf '%s\n' "${expected[@]}" | LC_ALL=C sort)
[ "$actual" = "$want" ] || fail "files outside Zelta-help: $(echo $actual), expected $(echo $want)"

cmp -s Zelta/Zelta.conf "$source/packaging/Zelta.conf" || fail "Zelta.conf is not packaging/Zelta.conf"
grep -qx 'InstallType=1' Zelta/Zelta.conf || fail "Zelta.conf does not say InstallType=1"
cmp -s Zelta/Zelta.html "$source/docs/help/Zelta.html" || fail "Zelta.html is not the help page"
pictures=$(grep -o 'Zelta-help/[^"]*' "$source/docs/help/Zelta.html" | LC_ALL=C sort -u)
[ -n "$pictures" ] || fail "the help page shows no pictures"
for picture in $pictures; do
    [ -s "Zelta/$picture" ] || fail "the help page shows $picture, which the zip lacks"
done
for program in Zelta/*.exe Zelta/*.dll; do
    [ "$(head -c 2 "$program")" = MZ ] || fail "$program is not a Windows program"
done

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$zip"): $(find Zelta -type f | wc -l) files, $(du -k "$zip" | cut -f1) KiB"
