#!/bin/bash
# Runs the Windows build's tests under Wine: in a Wine prefix made for the run, with the
# fonts a Wine prefix normally has (Debian's Wine without wine32 leaves them out of it), on
# one private X server for the whole run, since all windows of a prefix go to the display
# its first program opened. Wine's desktop integration is off (no menu entries or icons
# for what the installer installs) and its home folder is the prefix's, so the run
# writes nothing outside it.
#   run.sh BUILD_DIR [CTEST_ARGUMENT]...
build=$1
shift
prefix=$(mktemp -d)
trap 'WINEPREFIX="$prefix" wineserver -k 2>/dev/null; rm -rf "$prefix"' EXIT
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d HOME=$prefix/home
mkdir "$HOME"
unset QT_QPA_PLATFORM
# Wine turns Unix file names into Windows ones by the locale's character set: under C, as a
# bare root or a CI without LANG has it, the zip's folder with accents cannot be opened.
[ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
"$(dirname "$0")/../x-session.sh" bash -c '
    set -e
    build=$1
    shift
    # One Wine server for the whole run: left to itself it exits when its last client
    # goes, and a program that connects just then is refused ("Connection reset by peer").
    wineserver -p
    wineboot -i
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    ctest --test-dir "$build" --output-on-failure --no-tests=error --timeout 300 -j "$(nproc)" "$@"
' run "$build" "$@"
