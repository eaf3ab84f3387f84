#!/bin/bash
# Builds the libraries the Windows program needs, from Debian 12's own source packages,
# with Debian's MinGW-w64: Qt (qtbase, as shared libraries with only what the program and
# its tests use) and GMP. Each goes into a cache outside the build tree, keyed by its
# version and the options it was built with, so that only the first run pays for it (Qt is
# about 20 minutes on two cores). Sourced by scripts/windows.sh, which calls
#   windows_libraries DIR    and then finds QT_WINDOWS and GMP_WINDOWS set to the prefixes.
# Needs a deb-src source for apt-get source; when there is none, it adds one for the
# configured Debian mirror (in either form of apt's sources, scripts/apt-sources.sh), and
# says so.
source "$(dirname "${BASH_SOURCE[0]}")/apt-sources.sh"

# What of Qt the program and its tests use: Core, Gui, Widgets and Test, with the windows
# platform plugin and the native (windowsvista) style. Everything else is left out, to
# build less: SQL, network, D-Bus, printing, XML, concurrency, the image format plugins,
# FreeType and DirectWrite 3 (Windows draws text itself), Vulkan, PDF, ODF, Markdown,
# Direct2D, and the widgets and dialogs nobody here shows. Tablet support needs the Wintab
# header, which Debian's source lacks; OpenGL stays (dynamic), as the windows plugin needs it.
QT_WINDOWS_FEATURES=(
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_xml=OFF -DFEATURE_concurrent=OFF -DFEATURE_tabletevent=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_freetype=OFF -DFEATURE_directwrite3=OFF
    -DFEATURE_direct2d=OFF -DFEATURE_vulkan=OFF -DFEATURE_pdf=OFF -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_itemmodeltester=OFF
    -DFEATURE_graphicsview=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_datetimeedit=OFF -DFEATURE_mdiarea=OFF
    -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF -DFEATURE_filedialog=OFF -DFEATURE_wizard=OFF
    -DFEATURE_undoview=OFF -DFEATURE_systemtrayicon=OFF
)

# GMP as a DLL (the LGPL's way for a program that is not), linked as reproducibly as the
# rest (see the toolchain file).
GMP_WINDOWS_OPTIONS=(--host=x86_64-w64-mingw32 CC=x86_64-w64-mingw32-gcc-posix --enable-shared --disable-static
                     "LDFLAGS=-Wl,--no-insert-timestamp -Wl,--disable-auto-image-base")

# Makes sure apt-get source can fetch Debian's sources: adds a deb-src source for the
# mirror that serves this release, when there is none, and says so.
ensure_deb_src() {
    local suite plan keyring
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    plan=$(deb_src_plan /etc/apt "$suite")
    case $plan in
        present) return 0 ;;
        none)
            echo "apt has no Debian mirror for $suite (in /etc/apt/sources.list or /etc/apt/sources.list.d/), so apt-get source cannot fetch Qt and GMP for Windows: add one, such as 'deb http://deb.debian.org/debian $suite main' in /etc/apt/sources.list, and run again" >&2
            return 1 ;;
    esac
    read -r _ uri keyring <<<"$plan"
    [ "$keyring" != - ] || keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    local file=/etc/apt/sources.list.d/vorlands-deb-src.sources
    echo "Adding a deb-src source for $uri $suite (for apt-get source) in $file" >&2
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' "$uri" "$suite" "$keyring" \
        | "${sudo[@]}" tee "$file" >/dev/null
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
}

# The source package PACKAGE unpacked in DIR (once), its folder on standard output.
fetch_source() {
    local package=$1 dir=$2
    mkdir -p "$dir"
    if ! compgen -G "$dir/*/debian/changelog" >/dev/null; then
        (cd "$dir" && apt-get source -q "$package" >&2)
    fi
    dirname "$(dirname "$(compgen -G "$dir/*/debian/changelog" | head -n 1)")"
}

# logged WHAT LOG COMMAND [ARG]...: runs COMMAND with its output in LOG, saying once a
# minute how far it has come (the last "[N/M]" step Ninja wrote, or the log's length) and
# for how long; when it fails, the log's failed step (or its end), and status 1.
logged() {
    local what=$1 log=$2
    shift 2
    local start=$SECONDS said=$SECONDS status=0 pid
    "$@" >"$log" 2>&1 &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        sleep 1
        ((SECONDS - said >= 60)) || continue
        said=$SECONDS
        echo "   $what: $(awk 'match($0, /^\[[0-9]+\/[0-9]+\]/) { step = "step " substr($0, 2, RLENGTH - 2) }
                              END { print (step != "" ? step : NR " lines of log") }' "$log"), $(((SECONDS - start) / 60)) min so far (log: $log)" >&2
    done
    wait "$pid" || status=$?
    [ "$status" -ne 0 ] || return 0
    { grep -B 5 -A 20 FAILED "$log" || tail -n 40 "$log"; } | head -n 80 >&2
    echo "$what failed (exit status $status); its whole log is $log" >&2
    return 1
}

# A short key for what goes into a build.
build_key() {
    printf '%s\n' "$@" "$(x86_64-w64-mingw32-g++-posix --version | head -n 1)" | sha256sum | cut -c1-12
}

windows_libraries() {
    local cache=$1 toolchain
    toolchain=$(realpath cmake/mingw-w64-x86_64.cmake)
    local jobs
    jobs=$(nproc)

    ensure_deb_src
    local qt_version gmp_version
    qt_version=$(apt-cache showsrc qt6-base | sed -n 's/^Version: //p' | head -n 1)
    gmp_version=$(apt-cache showsrc gmp | sed -n 's/^Version: //p' | head -n 1)

    QT_WINDOWS=$cache/qt6-base-${qt_version//[:+~]/_}-$(build_key "$qt_version" "${QT_WINDOWS_FEATURES[@]}" "$(cat "$toolchain")")
    if [ ! -f "$QT_WINDOWS/.complete" ]; then
        echo "== Qt $qt_version for Windows, into $QT_WINDOWS (once)" >&2
        local source
        source=$(fetch_source qt6-base "$cache/source/qt6-base-${qt_version//[:+~]/_}")
        rm -rf "$QT_WINDOWS" "$QT_WINDOWS.build"
        cmake -G Ninja -S "$source" -B "$QT_WINDOWS.build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
              -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
              -DCMAKE_INSTALL_PREFIX="$QT_WINDOWS" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON \
              -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF "${QT_WINDOWS_FEATURES[@]}" >"$cache/qt-configure.log" 2>&1 \
            || { tail -n 40 "$cache/qt-configure.log" >&2; return 1; }
        logged Qt "$cache/qt-build.log" cmake --build "$QT_WINDOWS.build" -j "$jobs"
        cmake --install "$QT_WINDOWS.build" >/dev/null
        # The licences that come with what is shipped of it, and where it came from.
        mkdir -p "$QT_WINDOWS/licenses/3rdparty"
        cp "$source"/LICENSES/*.txt "$QT_WINDOWS/licenses/"
        local notice
        for notice in "$source"/src/3rdparty/*/{LICENSE*,LICENCE*,COPYING*}; do
            [ -f "$notice" ] || continue
            mkdir -p "$QT_WINDOWS/licenses/3rdparty/$(basename "$(dirname "$notice")")"
            cp "$notice" "$QT_WINDOWS/licenses/3rdparty/$(basename "$(dirname "$notice")")/"
        done
        echo "qtbase $qt_version, built from Debian 12's source package qt6-base (apt-get source qt6-base)" \
            >"$QT_WINDOWS/licenses/SOURCE.txt"
        rm -rf "$QT_WINDOWS.build"
        touch "$QT_WINDOWS/.complete"
    fi

    GMP_WINDOWS=$cache/gmp-${gmp_version//[:+~]/_}-$(build_key "$gmp_version" "${GMP_WINDOWS_OPTIONS[@]}")
    if [ ! -f "$GMP_WINDOWS/.complete" ]; then
        echo "== GMP $gmp_version for Windows, into $GMP_WINDOWS (once)" >&2
        local source
        source=$(fetch_source gmp "$cache/source/gmp-${gmp_version//[:+~]/_}")
        # Debian's source leaves out the manual; its configure and Makefile still name it.
        sed -i 's| doc/Makefile||; s|^SUBDIRS = \(.*\) doc$|SUBDIRS = \1|' "$source/configure" "$source/Makefile.in"
        rm -rf "$GMP_WINDOWS" "$GMP_WINDOWS.build"
        mkdir -p "$GMP_WINDOWS.build"
        logged GMP "$cache/gmp-build.log" sh -c 'jobs=$1 && cd "$2" && shift 2 && "$@" && make -j "$jobs" && make install' \
            gmp "$jobs" "$GMP_WINDOWS.build" "$source/configure" "${GMP_WINDOWS_OPTIONS[@]}" --prefix="$GMP_WINDOWS"
        mkdir -p "$GMP_WINDOWS/licenses"
        cp "$source/COPYING.LESSERv3" "$source/COPYINGv3" "$GMP_WINDOWS/licenses/"
        echo "GMP $gmp_version, built from Debian 12's source package gmp (apt-get source gmp)" \
            >"$GMP_WINDOWS/licenses/SOURCE.txt"
        rm -rf "$GMP_WINDOWS.build"
        touch "$GMP_WINDOWS/.complete"
    fi
}
