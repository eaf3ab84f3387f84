#!/bin/bash
# Makes docs/window.png: the window after a press of "Solve it", framed by openbox on a
# private X server. Builds the program first, like run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth openbox xdotool imagemagick

bash scripts/build.sh build-run
mkdir -p docs

export OUT="$PWD/docs/window.png" PROGRAM="$PWD/build-run/bin/vorlands"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -euo pipefail
    openbox >/dev/null 2>&1 &
    sleep 1
    LC_ALL=C.UTF-8 "$PROGRAM" &
    program=$!
    window=$(xdotool search --sync --name "^How many Vorlands\?$" | head -n 1)
    xdotool windowactivate --sync "$window"
    sleep 0.5
    xdotool key --window "$window" Return    # the focus starts on "Solve it"
    sleep 0.5
    # The frame lies at 35,58 and is 590 x 480; take it with a small margin of desktop.
    import -window root -crop 600x490+30+53 +repage "$OUT"
    kill "$program"
'
echo "wrote $OUT"
