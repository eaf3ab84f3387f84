#!/bin/bash
# Makes docs/window.png: the window after a press of "Solve it", framed by openbox on a
# private X server, where the form puts the frame. Builds the program first, like run.sh.
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
no_arguments "usage: bash scripts/screenshot.sh" "$@"
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth openbox x11-utils xdotool imagemagick python3

bash scripts/build.sh build-run
mkdir -p docs

export OUT="$PWD/docs/window.png" PROGRAM="$PWD/build-run/bin/vorlands"
CROP=$(/usr/bin/python3 scripts/form.py crop 5)
export CROP
QT_QPA_PLATFORM=xcb tests/x-session.sh tests/window/with-openbox.sh bash -c '
    set -euo pipefail
    shot() { import -window root -crop "$CROP" +repage "$1"; }
    # Waits until the picture stays the same for a fifth of a second and differs from $1
    # (when given), and leaves it in $OUT.
    settled() {
        local previous=$OUT.previous.png
        shot "$previous"
        for _ in $(seq 300); do
            sleep 0.2
            shot "$OUT"
            if cmp -s "$OUT" "$previous" && { [ -z "${1:-}" ] || ! cmp -s "$OUT" "$1"; }; then
                rm -f "$previous"
                return 0
            fi
            mv "$OUT" "$previous"
        done
        echo "the window never settled" >&2
        return 1
    }
    LC_ALL=C.UTF-8 "$PROGRAM" &
    program=$!
    window=$(xdotool search --sync --onlyvisible --name "^How many Vorlands\?$" | head -n 1)
    xdotool windowactivate --sync "$window"
    settled
    cp "$OUT" "$OUT.before.png"
    xdotool key --window "$window" Return    # the focus starts on "Solve it"
    settled "$OUT.before.png"
    rm -f "$OUT.before.png"
    kill "$program"
'
echo "wrote $OUT"
