#!/usr/bin/env bash
# The Debian package: its control fields, its contents, and the tools run from its unpacked tree.
#   package_test.sh BUILD_DIR   builds the package from the built tree with cpack, then checks it
#   package_test.sh FILE.deb    checks a package that was built already (./dev.sh package)
set -euo pipefail
source "$(dirname "$0")/layout.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if [ -d "$1" ]; then
    build=$(cd "$1" && pwd)
    (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) ||
        { cat "$work/cpack.log"; fail "cpack"; }
    deb=$(ls "$work"/out/*.deb)
else
    deb=$1
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zelta ] || fail "package name: $(field Package)"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture: $(field Architecture)"
depends=$(field Depends)
for lib in libc6 libstdc++6 libqt6core6 qt6-translations-l10n; do
    grep -q "\b$lib\b" <<<"$depends" || fail "Depends lacks $lib: $depends"
done

dpkg -x "$deb" "$work/root"
withProgram=no
# The whole listing first: grep -q stopping early would break dpkg-deb's pipe.
listing=$(dpkg-deb -c "$deb")
grep -q ' ./usr/bin/Zelta$' <<<"$listing" && withProgram=yes
check_layout "$work/root/usr" "$withProgram" yes
[ "$(cd "$work/root" && find . -type f ! -path './usr/*')" = ./etc/xdg/Zelta.conf ] ||
    fail "files outside /usr other than /etc/xdg/Zelta.conf: $(cd "$work/root" && find . -type f ! -path './usr/*')"
grep -qx 'InstallType=1' "$work/root/etc/xdg/Zelta.conf" || fail "/etc/xdg/Zelta.conf lacks InstallType=1"
dpkg-deb -e "$deb" "$work/control"
[ "$(cat "$work/control/conffiles")" = /etc/xdg/Zelta.conf ] || fail "conffiles: $(cat "$work/control/conffiles")"
# The copyright file: the program under the GPL, version 3 or later, pointing at Debian's own copy of
# the licence, which lintian insists on.
copyright=$(cat "$work/root/usr/share/doc/zelta/copyright")
[ "$(grep -A2 '^Files: \*$' <<<"$copyright" | grep '^License:')" = 'License: GPL-3+' ] ||
    fail "the copyright file does not put the program under GPL-3+"
grep -q '/usr/share/common-licenses/GPL-3"' <<<"$copyright" ||
    fail "the copyright file does not point at /usr/share/common-licenses/GPL-3"
changelog=$(gzip -dc "$work/root/usr/share/doc/zelta/changelog.gz")
grep -q "^zelta ($(field Version)) " <<<"$changelog" ||
    fail "the changelog does not name version $(field Version)"

# Lintian's own verdict; a tag it reports as an error or a warning fails the package.
lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log" >&2; fail "lintian"; }
run_from "$work/root/usr"
echo "ok: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB, Depends: $depends"
