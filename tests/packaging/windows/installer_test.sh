#!/usr/bin/env bash
# The Windows installer under Wine, in a Wine prefix of its own (made here, removed at the end):
# a silent install puts the zip's files, the shortcut and the uninstall entry in place, the
# installed zeltactl.exe runs, installer and uninstaller refuse while an installed program runs,
# and the registered silent uninstall takes away all they put there and nothing of the user's.
#   installer_test.sh SETUP.exe ZIP VERSION
set -euo pipefail
setup=$(realpath "$1") zip=$(realpath "$2") version=$3
wine=${ZELTA_WINE:-wine}
cmake=${CMAKE_COMMAND:-cmake}

work=$(mktemp -d)
export WINEPREFIX=$work/wine WINEDEBUG=-all LANG=C.UTF-8 LC_ALL=C.UTF-8
# No Mono or Gecko dialogs, and no menu entries of the Linux desktop for the shortcuts made here.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"
watcher=
cleanup() {
    [ -n "$watcher" ] && kill "$watcher" 2>/dev/null
    wineserver -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A key exported as text, without the export's header and blank lines.
regValues() {
    rm -f "$work/key.reg"
    "$wine" reg export "$1" 'Z:'"${work//\//\\}"'\key.reg' >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/key.reg" | tr -d '\r' | grep '^"' | LC_ALL=C sort
}

winPath() { "$wine" cmd /c echo "$1" | tr -d '\r'; }

seconds=$SECONDS
wineboot --init >/dev/null 2>&1
wineserver -w
echo "Wine prefix made in $((SECONDS - seconds)) s"
seconds=$SECONDS

localData=$(winepath -u "$(winPath '%LOCALAPPDATA%')")
programs=$(winepath -u "$(winPath '%APPDATA%')")/Microsoft/Windows/Start\ Menu/Programs
installDir=$localData/Programs/Zelta
installWin=$(winPath '%LOCALAPPDATA%')\\Programs\\Zelta
shortcut="$programs/Верталь-Time.lnk"
uninstallKey='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelta'
runKey='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'

# The user's own data, which the uninstaller must leave.
mkdir -p "$localData/Zelta"
printf '1;202401151000;Оператор;;;\r\n' >"$localData/Zelta/proto.zlg"
"$wine" reg add 'HKCU\Software\Zelta\Zelta\Paths' /v Protocol /t REG_SZ /d 'C:\data\proto.zlg' /f >/dev/null

status=0
"$wine" "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "the silent install exited with $status"

# Installed: exactly the zip's files, and the uninstaller.
mkdir "$work/zip"
(cd "$work/zip" && "$cmake" -E tar xf "$zip")
cp "$installDir/Uninstall.exe" "$work/zip/Zelta/" 2>/dev/null || fail "no Uninstall.exe in $installDir"
diff -r "$work/zip/Zelta" "$installDir" >&2 || fail "the installed files differ from the zip's"

[ -f "$shortcut" ] || fail "no shortcut $shortcut"
strings -el "$shortcut" 2>/dev/null | grep -qi 'Programs\\Zelta\\Zelta\.exe' ||
    strings "$shortcut" | grep -qi 'Programs\\Zelta\\Zelta\.exe' || fail "the shortcut does not start Zelta.exe"

bytes=$(find "$work/zip/Zelta" -type f ! -name Uninstall.exe -printf '%s\n' | awk '{ s += $1 } END { print s }')
expected=$(LC_ALL=C sort <<EOF
"DisplayIcon"="${installWin//\\/\\\\}\\\\Zelta.exe,0"
"DisplayName"="Верталь-Time"
"DisplayVersion"="$version"
"InstallLocation"="${installWin//\\/\\\\}"
"NoModify"=dword:00000001
"NoRepair"=dword:00000001
"Publisher"="Zelta developers"
"QuietUninstallString"="\\"${installWin//\\/\\\\}\\\\Uninstall.exe\\" /S"
"UninstallString"="\\"${installWin//\\/\\\\}\\\\Uninstall.exe\\""
EOF
)
actual=$(regValues "$uninstallKey")
[ "$(grep -v EstimatedSize <<<"$actual")" = "$expected" ] ||
    fail "the uninstall entry:"$'\n'"$actual"$'\n'"expected:"$'\n'"$expected"
size=$((16#$(sed -n 's/^"EstimatedSize"=dword://p' <<<"$actual")))
[ "$size" -eq $(((bytes + 1023) / 1024)) ] || fail "EstimatedSize $size KiB, the files take $bytes bytes"

ctlVersion=$("$wine" "$installDir/zeltactl.exe" --version | tr -d '\r') || fail "the installed zeltactl.exe failed"
[ "$ctlVersion" = "zeltactl $version" ] || fail "the installed zeltactl.exe says '$ctlVersion'"
echo "Installed and checked in $((SECONDS - seconds)) s"

# While an installed program runs, both refuse with an exit code, and change nothing. The
# uninstaller runs from a copy, waited for through _?=, as the installed one would start it.
"$wine" "$installDir/zeltactl.exe" idle --watch >"$work/watch.out" 2>&1 &
watcher=$!
for _ in $(seq 100); do
    [ -s "$work/watch.out" ] && break
    sleep 0.1
done
[ -s "$work/watch.out" ] || fail "the installed zeltactl.exe idle --watch did not start"
refused() {
    local status=0
    "$wine" "$@" || status=$?
    [ "$status" -ne 0 ] || fail "$(basename "$1") succeeded while zeltactl.exe runs"
}
refused "$setup" /S
cp "$installDir/Uninstall.exe" "$work/uninstall-copy.exe"
refused "$work/uninstall-copy.exe" /S "_?=$installWin"
diff -r "$work/zip/Zelta" "$installDir" >&2 || fail "a refused run changed the installed files"
[ -n "$(regValues "$uninstallKey")" ] || fail "a refused uninstall removed its entry"
kill "$watcher"
wait "$watcher" 2>/dev/null || true
watcher=
wineserver -w

# Once nothing runs, installing again (an update) succeeds in place.
status=0
"$wine" "$setup" /S || status=$?
[ "$status" -eq 0 ] || fail "installing again exited with $status"
diff -r "$work/zip/Zelta" "$installDir" >&2 || fail "installing again changed the installed files"

# The autostart entry of this installation goes with it.
"$wine" reg add "$runKey" /v Zelta /t REG_SZ /d "\"$installWin\\Zelta.exe\"" /f >/dev/null

# The registered silent uninstall, as "Apps & features" runs it: the uninstaller copies itself
# to the temporary folder and returns at once; the Wine server ends with the copy.
quiet=$("$wine" reg query "$uninstallKey" /v QuietUninstallString | tr -d '\r' |
    sed -n 's/^ *QuietUninstallString *REG_SZ *//p')
seconds=$SECONDS
[[ $quiet =~ ^\"([^\"]+)\"\ (.*)$ ]] || fail "QuietUninstallString '$quiet' is not a quoted program and its arguments"
# shellcheck disable=SC2086 # the arguments' words
"$wine" "${BASH_REMATCH[1]}" ${BASH_REMATCH[2]} || fail "'$quiet' exited with $?"
wineserver -w
echo "Uninstalled in $((SECONDS - seconds)) s"

[ ! -e "$installDir" ] || fail "left behind: $(find "$installDir" | tr '\n' ' ')"
[ ! -e "$shortcut" ] || fail "the shortcut is left"
[ -z "$(regValues "$uninstallKey")" ] || fail "the uninstall entry is left"
[ -z "$(regValues "$runKey" | grep '^"Zelta"')" ] || fail "the autostart entry is left"
[ -s "$localData/Zelta/proto.zlg" ] || fail "the user's protocol is gone"
grep -q 'Protocol' <<<"$(regValues 'HKCU\Software\Zelta\Zelta\Paths')" || fail "the user's settings are gone"

[ "$failures" -eq 0 ] || exit 1
echo "$(basename "$setup"): $(du -k "$setup" | cut -f1) KiB"
