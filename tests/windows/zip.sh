#!/bin/bash
# The portable zip, unpacked into a folder whose path has spaces and letters outside ASCII,
# runs from there with nothing but what it holds: the command line, and the window, with
# the design's caption. Under Wine, on the X server of the test run.
#   zip.sh ZIP CHAMPIONSHIP_LINES
zip=$1 championship=$2
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/window.sh"
place="$work/Mes programmes/Übung ñ"
mkdir -p "$place"
/usr/bin/python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$place"
folder=$(ls -d "$place"/vorlands-*)
[ -f "$folder/vorlands.com" ] && [ -f "$folder/vorlands.exe" ] && [ -f "$folder/platforms/qwindows.dll" ] \
    && [ -f "$folder/styles/qwindowsvistastyle.dll" ] && [ -f "$folder/LICENSE.txt" ] \
    && [ -f "$folder/licenses/Qt/LGPL-3.0-only.txt" ] && [ -f "$folder/licenses/Qt/SOURCE.txt" ] \
    || fail "the zip lacks a file: $(cd "$folder" && find . -maxdepth 2 | sort | tr '\n' ' ')"

WINEDEBUG=-all wine "$folder/vorlands.com" --holes 18 --par 72 >"$work/out" 2>"$work/err"
cmp -s <(tr -d '\r' <"$work/out") "$championship" || fail "from the zip's folder: $(head -c 300 "$work/out" "$work/err")"

if open_window "$folder/vorlands.exe"; then
    close_window
fi
finish "the zip runs from '$folder'"
