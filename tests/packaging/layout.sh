# Checks shared by the install tree test and the package test; sourced, not run.
# check_layout PREFIX [WITH_PROGRAM [PACKAGE]]: the files under PREFIX are exactly the install
# layout (with PACKAGE=yes: and the files only the Debian package has under /usr).
# run_from PREFIX: the tools run from PREFIX and write a report.

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
python=${PYTHON:-python3}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

expected_files() {
    local withProgram=$1 package=$2
    if [ "$withProgram" = yes ]; then
        echo bin/Zelta
        echo share/man/man1/Zelta.1.gz
    fi
    echo bin/zeltactl
    echo lib/zelta/libZeltaIdleUI.so
    echo lib/zelta/libZeltaCtlQt.so
    echo lib/zelta/libZeltaCtlIdle.so
    echo share/zelta/Zelta.conf
    echo share/applications/zelta.desktop
    echo share/metainfo/org.zelta.Zelta.metainfo.xml
    for size in 16 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/zelta.png"
    done
    echo share/doc/zelta/Zelta.html
    echo share/man/man1/zeltactl.1.gz
    if [ "$package" = yes ]; then
        echo share/doc/zelta/copyright
        echo share/doc/zelta/changelog.gz
    fi
}

check_layout() {
    local prefix=$1 withProgram=${2:-no} package=${3:-no}
    local actual expected
    # The help page's pictures are checked with the page; everything else must be listed.
    actual=$(cd "$prefix" && find . -type f ! -path './share/doc/zelta/Zelta-help/*' | sed 's|^\./||' | sort)
    expected=$(expected_files "$withProgram" "$package" | sort)
    if [ "$actual" != "$expected" ]; then
        diff <(echo "$expected") <(echo "$actual") >&2 || true
        fail "the installed files differ from the layout (< expected, > installed)"
    fi
    [ -x "$prefix/bin/zeltactl" ] || fail "zeltactl is not executable"
    if [ "$withProgram" = yes ]; then
        [ -x "$prefix/bin/Zelta" ] || fail "Zelta is not executable"
        # Whole outputs first: grep -q stopping early would break the writer's pipe under pipefail.
        local dynamic libraries
        dynamic=$(readelf -d "$prefix/bin/Zelta")
        libraries=$(ldd "$prefix/bin/Zelta")
        grep -q 'R.*PATH.*\[\$ORIGIN/../lib/zelta\]' <<<"$dynamic" ||
            fail "Zelta lacks the run path \$ORIGIN/../lib/zelta"
        grep -qF "libZeltaIdleUI.so => $prefix/bin/../lib/zelta/libZeltaIdleUI.so" <<<"$libraries" ||
            fail "Zelta does not find the idle library of its own prefix: $(ldd "$prefix/bin/Zelta")"
    fi
    ! grep -q 'not found' <<<"$(ldd "$prefix/bin/zeltactl")" || fail "zeltactl misses libraries"
    local module
    for module in libZeltaCtlQt.so libZeltaCtlIdle.so; do
        ! grep -q 'not found' <<<"$(ldd "$prefix/lib/zelta/$module")" || fail "zeltactl's $module misses libraries"
    done
    ! grep -Eq 'NEEDED.*(libQt|libxcb|libwayland|libsystemd)' <<<"$(readelf -d "$prefix/bin/zeltactl")" ||
        fail "zeltactl links Qt or the input sources' libraries; only its modules may"
    desktop-file-validate "$prefix/share/applications/zelta.desktop" || fail "the desktop entry is not valid"
    check_metainfo "$prefix/share/metainfo/org.zelta.Zelta.metainfo.xml"
    grep -qx 'InstallType=1' "$prefix/share/zelta/Zelta.conf" || fail "the shipped defaults lack InstallType=1"
    local manual
    manual=$(gzip -dc "$prefix/share/man/man1/zeltactl.1.gz") || fail "the manual is no gzip file"
    grep -q '^\.TH ZELTACTL' <<<"$manual" || fail "the manual of zeltactl"
    "$python" - "$prefix" <<'PY' || fail "icon sizes"
import struct, sys
for size in (16, 32, 48, 64, 128, 256):
    path = "%s/share/icons/hicolor/%dx%d/apps/zelta.png" % (sys.argv[1], size, size)
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    assert struct.unpack(">II", head[16:24]) == (size, size), (path, struct.unpack(">II", head[16:24]))
PY
    "$python" "$here/check_help.py" "$prefix/share/doc/zelta/Zelta.html" >/dev/null || fail "the installed help page"
}

# The AppStream file: valid, a Russian summary, and the README's pictures as its screenshots.
check_metainfo() {
    local file=$1 readme=$here/../../README.md picture
    appstreamcli validate --no-net "$file" >&2 || fail "the AppStream file is not valid"
    grep -q '<summary xml:lang="ru">' "$file" || fail "the AppStream file has no Russian summary"
    for picture in $(grep -o 'docs/screenshots/[a-z-]*\.png' "$readme"); do
        grep -q "<image>.*/screenshots/$(basename "$picture")</image>" "$file" ||
            fail "the AppStream file lacks the README's $(basename "$picture")"
    done
}

run_from() {
    local prefix=$1 work
    work=$(mktemp -d)
    local version
    version=$("$prefix/bin/zeltactl" --version) || fail "zeltactl --version"
    [[ "$version" =~ ^zeltactl\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || fail "unexpected version text: $version"
    printf '%s\r\n' \
        '1;202403030900;user1;Alpha;Design;' \
        '1;202403031030;user1;Alpha;Code;' \
        '2;202403031200;user1;;;' \
        '1;202403040915;user1;Beta;Code;' \
        '1;202403041019;user1;Alpha;Design;' \
        '2;202403041034;user1;;;' >"$work/proto.zlg"
    TZ=MSK-3 "$prefix/bin/zeltactl" report --summary --from 03/03/2024 --to 04/03/2024 --user user1 \
        --now 202403051407 "$work/proto.zlg" >"$work/report.csv" || fail "zeltactl report"
    printf '%s\r\n' '05/03/2024 14:07' '' ';Итоговый отчет;' '' ';с 03/03/2024 по 04/03/2024;' '' \
        'Пользователь: user1;' '' 'Проекты;Время (ч.:м.);' 'Alpha;3:18;' 'Beta;1:5;' 'Итого (2);4:23;' \
        >"$work/expected.csv"
    cmp "$work/report.csv" "$work/expected.csv" || {
        cat -A "$work/report.csv" >&2
        fail "the report from $prefix differs"
    }
    # The chart comes from the module of the same prefix.
    TZ=MSK-3 "$prefix/bin/zeltactl" chart --from 03/03/2024 --to 04/03/2024 --now 202403051407 \
        --output "$work/chart.svg" "$work/proto.zlg" || fail "zeltactl chart"
    grep -q '<svg' "$work/chart.svg" || fail "the chart from $prefix is no SVG"
    rm -rf "$work"
}
