#!/usr/bin/env bash
# Qt for Windows, built once per machine: Debian's own source of the Qt the Linux build uses (with
# Debian's patches, security fixes among them), cross-compiled statically with the project's
# MinGW-w64 toolchain and installed into a cache outside the tree, where every later Windows build
# finds it. The cache folder is named after the source version and a hash of everything that
# shapes the result (options, our patches, the toolchain), so a change builds a new one.
#   packaging/windows/build-qt.sh          build it unless the cache holds it; print its prefix
#   packaging/windows/build-qt.sh --find   print the prefix if the cache holds it, else exit 1
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
cache=${ZELTA_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/zelta}
toolchain=$root/cmake/mingw-w64-x86_64.cmake

# Qt's host tools (moc, rcc, uic) come from the Linux build's Qt, so the source is the same version.
version=$(dpkg-query -W -f='${Version}' qt6-base-dev)

options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=OFF
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_HOST_PATH=/usr
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    -DFEATURE_sql=OFF
    -DFEATURE_dbus=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_openssl=OFF
    -DINPUT_opengl=no
    -DFEATURE_opengl=OFF
    # Debian's source has no wintab headers (their licence), and the program needs no tablet.
    -DFEATURE_tabletevent=OFF
)

key=$(
    {
        printf '%s\n' "${options[@]}"
        cat "$toolchain" "$here"/qt-patches/*.patch
    } | sha256sum | cut -c1-12
)
prefix=$cache/qt-$version-mingw-static-$key

# Written last, so a build that stopped half-way is never taken for a finished one.
done_mark=$prefix/zelta-built-from
if [ -f "$done_mark" ]; then
    echo "$prefix"
    exit 0
fi
[ "${1:-}" = --find ] && exit 1

work=$cache/work-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/lists/partial" "$work/cache/archives/partial"
cd "$work"

# A private sources list and lists folder: the machine's own apt setup is left as it is.
cat >sources.list <<EOF
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
EOF
apt=(-o Dir::Etc::SourceList="$work/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o Dir::State::Lists="$work/lists" -o Dir::Cache="$work/cache")
apt-get "${apt[@]}" update -qq
apt-get "${apt[@]}" source -qq "qt6-base=$version" >/dev/null
src=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -1)
for p in "$here"/qt-patches/*.patch; do
    patch -d "$src" -p1 --quiet <"$p"
done

# The logs stay quiet unless a step fails; then their end says why.
step() {
    local log=$1
    shift
    if ! "$@" >"$log" 2>&1; then
        tail -40 "$log" >&2
        echo "Building Qt for Windows failed; the whole log is $log" >&2
        exit 1
    fi
}
echo "Building Qt $version for Windows into $prefix (about 100 minutes on 2 cores, once)" >&2
step "$work/configure.log" cmake -G Ninja -S "$src" -B "$work/build" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" "${options[@]}"
step "$work/build.log" cmake --build "$work/build" -j "$(nproc)"
step "$work/install.log" cmake --install "$work/build"
printf '%s\n' "qt6-base $version" "${options[@]}" >"$done_mark"
rm -rf "$work"
echo "$prefix"
