#!/bin/bash
# Makes the program for 64-bit Windows on Debian, with MinGW-w64, and the two files a
# Windows user downloads, and tests them under Wine, all in build-windows/:
#   bash scripts/windows.sh               build, package, test
#   bash scripts/windows.sh --no-tests    build and package
#   bash scripts/windows.sh --screenshot  build, package, and remake docs/window-windows.png
# Qt and GMP for Windows are built from Debian's sources the first time and kept in
# ${VORLANDS_CACHE:-${XDG_CACHE_HOME:-~/.cache}/vorlands} (scripts/windows-libraries.sh says how).
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/windows-libraries.sh
usage="usage: bash scripts/windows.sh [--no-tests | --screenshot]"
mode=
for argument in "$@"; do
    case $argument in
        --no-tests | --screenshot) [ -z "$mode" ] || refuse "$usage" "$argument"; mode=$argument ;;
        --help) echo "$usage"; exit 0 ;;
        *) refuse "$usage" "$argument" ;;
    esac
done
ensure_packages "${WINDOWS_PACKAGES[@]}"
export_source_date_epoch

windows_libraries "${VORLANDS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vorlands}"
# The Linux build's program, whose lines the console twin's are checked against.
[ "$mode" = --no-tests ] || bash scripts/build.sh build-run >/dev/null

build=build-windows
PKG_CONFIG_LIBDIR=$GMP_WINDOWS/lib/pkgconfig "$QT_WINDOWS/bin/qt-cmake" -G Ninja -S . -B "$build" \
    -DCMAKE_BUILD_TYPE=Release -DQT_CHAINLOAD_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_PREFIX_PATH="$GMP_WINDOWS" -DCMAKE_FIND_ROOT_PATH="$GMP_WINDOWS" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DVORLANDS_LINUX_PROGRAM="$PWD/build-run/bin/vorlands"
cmake --build "$build" -j "$(nproc)"
cmake --build "$build" --target windows_packages >/dev/null

[ "$mode" = --no-tests ] || bash tests/windows/run.sh "$build"
[ "$mode" = --screenshot ] && bash scripts/windows-screenshot.sh "$build/stage/bin"

version=$(release_version)
echo "made $PWD/$build/vorlands-$version-windows-x86_64.zip"
echo "made $PWD/$build/vorlands-$version-windows-x86_64-setup.exe"
