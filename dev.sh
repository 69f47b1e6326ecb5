#!/usr/bin/env bash
# One entry point for everything: installs what is missing, configures, builds, then does its job.
#   ./dev.sh run [ARGS]      optimised build with debug information, then start the program
#                            (build-run/bin/Zelta; the tests use the Debug build in build/)
#   ./dev.sh test            check the formatting, build, and run every test; the logic layers' and
#                            zeltactl's tests once more under the sanitizers (build-sanitize/)
#   ./dev.sh build           build only
#   ./dev.sh bench [--idle-seconds N] [--runs N]
#                            optimised build, then the speed table with its targets
#   ./dev.sh windows         cross build for Windows: Qt for Windows once into ~/.cache/zelta, then
#                            Zelta.exe, zeltactl.exe, ZeltaIdleUI.dll and their tests
#   ./dev.sh fuzz [SECONDS]  libFuzzer with address and undefined sanitizers, under both test zones
#   ./dev.sh package         optimised build, then the Debian package in build-package/package/
#   ./dev.sh screenshots     draw the README's pictures again (docs/screenshots/)
#   ./dev.sh format          clang-format every tracked C++ file in place
#   ./dev.sh tidy [FILE...]  clang-tidy (.clang-tidy) over every compiled file, or the files given
set -euo pipefail
cd "$(dirname "$0")"

# Debian packages the build and the tests need.
PACKAGES=(
    build-essential cmake ninja-build pkg-config git
    clang libclang-rt-dev clang-format clang-tidy
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
    libxcb1-dev libxcb-sync-dev libxcb-screensaver0-dev libxau-dev libwayland-dev libwayland-bin libsystemd-dev
    xvfb xdotool dbus-daemon imagemagick fonts-dejavu-core faketime trayer
    kwin-wayland mutter sway weston wtype wayland-protocols plasma-wayland-protocols
    qt6-wayland x11-session-utils x11-xserver-utils
    dpkg-dev desktop-file-utils python3 groff-base man-db lintian appstream
    libxlsxwriter-dev libreoffice-calc-nogui poppler-utils
    g++-mingw-w64-x86-64-posix googletest wine wine64 nsis openbox x11-utils
)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

jobs() { nproc 2>/dev/null || echo 2; }

build() {
    local preset=$1
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(jobs)"
}

# The Windows build lives in build/windows, its Wine prefix in build/windows/wine. The program
# itself needs the static Qt for Windows that `./dev.sh windows` builds once into a cache; without
# it the build stops at zeltactl.exe and ZeltaIdleUI.dll.
windows_build() {
    local qt
    if qt=$(packaging/windows/build-qt.sh --find); then
        echo "Windows: Zelta.exe with Qt from $qt"
    else
        qt=""
        echo "Windows: Zelta.exe and its tests skipped, Qt for Windows is not built here;" \
            "./dev.sh windows builds it once (about 100 minutes on 2 cores)"
    fi
    cmake --preset windows -DZELTA_LINUX_ZELTACTL="${1:-}" -DZELTA_WINDOWS_QT="$qt" \
        -DZELTA_GUI="$([ -n "$qt" ] && echo ON || echo OFF)" >/dev/null
    cmake --build --preset windows -j "$(jobs)"
}

# Wine's first start creates the prefix and asks for its optional parts; once, quietly, without them.
wine_prefix() {
    export WINEPREFIX=$PWD/build/windows/wine WINEDEBUG=-all
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        WINEDLLOVERRIDES="mscoree,mshtml=" wineboot --init >/dev/null 2>&1
        wineserver -w
    fi
}

# The Windows tests under Wine, with one Wine server kept for the whole run and stopped after it.
windows_tests() {
    wine_prefix
    trap 'wineserver -k 2>/dev/null || true' EXIT
    wineserver -p
    # The first Windows program of a Wine server starts Wine's own services, which live as long as
    # the server and keep the output they inherited: started here, they do not hold a test's
    # output open, which ctest would wait for until the test's time-out.
    wine build/windows/bin/zeltactl.exe --version >/dev/null 2>&1 || true
    local status=0
    ctest --test-dir build/windows --output-on-failure -j "$(jobs)" || status=$?
    return "$status"
}

# Every C++ and C file under version control, NUL-separated.
tracked_sources() { git ls-files -z -- '*.cpp' '*.h' '*.c'; }

check_format() {
    if ! tracked_sources | xargs -0 clang-format --dry-run -Werror; then
        echo "The files above are not formatted as .clang-format says: run ./dev.sh format" >&2
        return 1
    fi
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
run)
    install_missing
    build run
    exec build-run/bin/Zelta "$@"
    ;;
test)
    install_missing
    check_format
    build default
    build sanitize
    windows_build "$PWD/build/bin/zeltactl"
    status=0
    ctest --preset default -j "$(jobs)" || status=$?
    ctest --preset sanitize -j "$(jobs)" || status=$?
    windows_tests || status=$?
    exit "$status"
    ;;
build)
    install_missing
    build default
    ;;
windows)
    install_missing
    packaging/windows/build-qt.sh >/dev/null
    windows_build
    ;;
bench)
    install_missing
    build release
    exec bash bench/run_table.sh "$@"
    ;;
fuzz)
    install_missing
    build fuzz
    seconds=${1:-60}
    # Each target runs that long under each test zone: one without daylight saving, one with it.
    for f in build-fuzz/bin/fuzz_*; do
        name=$(basename "$f")
        corpus=build-fuzz/corpus/$name
        mkdir -p "$corpus"
        for zone in MSK-3 CET-1CEST,M3.5.0,M10.5.0/3; do
            echo "== $name under TZ=$zone"
            TZ=$zone "$f" -max_total_time="$seconds" "$corpus" "fuzz/corpus/${name#fuzz_}"
        done
    done
    ;;
package)
    install_missing
    build package
    rm -rf build-package/package
    cpack -G DEB --config build-package/CPackConfig.cmake -B build-package/package >/dev/null
    deb=$(ls build-package/package/*.deb)
    bash tests/packaging/package_test.sh "$deb"
    echo "$deb"
    ;;
screenshots)
    install_missing
    exec bash docs/screenshots/make_screenshots.sh
    ;;
format)
    install_missing
    tracked_sources | xargs -0 clang-format -i
    ;;
tidy)
    install_missing
    build default
    # The project's own files only: not the build folder's generated sources, nor the headers of Qt
    # and the system.
    if [ $# -gt 0 ]; then
        files=$(printf '%s|' "$@")
        files=${files%|}
    else
        files="^$PWD/(?!build)"
    fi
    run-clang-tidy -quiet -p build -j "$(jobs)" -header-filter="^$PWD/([ac-z]|bench/)" "$files"
    ;;
*)
    echo "usage: ./dev.sh run [ARGS] | test | build | windows | bench | fuzz [SECONDS] | package | screenshots" \
        "| format | tidy [FILE...]" >&2
    exit 64
    ;;
esac
