#!/bin/bash
# Makes docs/window-windows.png: the window after a press of "Solve it", as Wine draws it
# in a desktop of its own (with Windows' own frame) on a private X server, where the form
# puts the frame; from the Windows program folder FOLDER (scripts/windows.sh --screenshot).
#   bash scripts/windows-screenshot.sh FOLDER
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
usage="usage: bash scripts/windows-screenshot.sh FOLDER"
[ "${1:-}" != --help ] || { echo "$usage"; exit 0; }
[ $# -eq 1 ] && [ -d "$1" ] || refuse "$usage" "${1:-}"
folder=$(realpath "$1")
WINEPREFIX=$(mktemp -d)
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
export WINEPREFIX WINEDEBUG=-all OUT="$PWD/docs/window-windows.png" PROGRAM="$folder/vorlands.exe"
CROP=$(/usr/bin/python3 scripts/form.py crop 5)
export CROP
unset QT_QPA_PLATFORM
tests/x-session.sh bash -c '
    set -euo pipefail
    wineboot -i
    cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/"
    shot() { import -window root -crop "$CROP" +repage "$1"; }
    yellow() { convert "$1" -fill black +opaque yellow -fill white -opaque yellow -format "%[fx:int(mean*w*h)]" info:; }
    # Waits until the picture shows the yellow panel, stays the same for a fifth of a
    # second and differs from $1 (when given); leaves it in $OUT.
    settled() {
        local previous=$OUT.previous.png
        shot "$previous"
        for _ in $(seq 300); do
            sleep 0.2
            shot "$OUT"
            if [ "$(yellow "$OUT")" -gt 20000 ] && cmp -s "$OUT" "$previous" \
               && { [ -z "${1:-}" ] || ! cmp -s "$OUT" "$1"; }; then
                rm -f "$previous"
                return 0
            fi
            mv "$OUT" "$previous"
        done
        echo "the window never settled" >&2
        return 1
    }
    LC_ALL=C.UTF-8 wine explorer /desktop=vorlands,1280x1024 "$PROGRAM" &
    settled
    cp "$OUT" "$OUT.before.png"
    xdotool key Return    # the focus starts on "Solve it"
    settled "$OUT.before.png"
    rm -f "$OUT.before.png"
'
echo "wrote $OUT"
