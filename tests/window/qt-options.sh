#!/bin/bash
# Qt's own options open the window as Qt documents them, on the X server that xvfb-run
# set up: each start must map the window, and the options must take effect.
#   qt-options.sh PROGRAM
program=$1
source "$(dirname "$0")/../lib.sh"

# Starts the program with ENV... -- ARGS..., waits for its window, saves a picture of it
# as $work/$name.png, and leaves its id in $window and its pid in $pid. Returns 1 when no
# window came up.
open_window() {
    name=$1
    shift
    local env=()
    while [ "$1" != "--" ]; do env+=("$1"); shift; done
    shift
    env "${env[@]}" LC_ALL=C.UTF-8 "$program" "$@" >"$work/$name.out" 2>&1 &
    pid=$!
    window=
    # Deadlines that only a window that never comes can miss, on however busy a machine.
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible --pid "$pid" --name '^How many Vorlands\?$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$window" ]; then
        fail "$name: no window ($(cat "$work/$name.out"))"
        kill "$pid" 2>/dev/null
        return 1
    fi
    # The picture once the window is painted (its yellow panel is there) and stays so.
    local previous=
    for _ in $(seq 300); do
        import -window "$window" "$work/$name.png" 2>/dev/null \
            && [ "$(yellow "$work/$name.png")" -gt 20000 ] \
            && [ -n "$previous" ] && ! differs "$name" "$name.previous" && return 0
        cp "$work/$name.png" "$work/$name.previous.png" 2>/dev/null && previous=yes
        sleep 0.2
    done
    fail "$name: the window was never painted to the end"
}

yellow() { # yellow PNG: how many of its pixels are the panel's yellow
    convert "$1" -fill black +opaque yellow -fill white -opaque yellow -format '%[fx:int(mean*w*h)]' info:
}

close_window() {
    kill "$pid"
    wait "$pid" 2>/dev/null
}

differs() { # differs A B: the two pictures are not the same
    [ "$(compare -metric AE "$work/$1.png" "$work/$2.png" null: 2>&1)" != "0" ]
}

open_window default -- && close_window
open_window fusion -- -style Fusion && close_window
open_window windows -- -style Windows && close_window
open_window windows-joined -- --style=Windows && close_window
open_window reverse -- -reverse && close_window
differs default windows || fail "-style Windows looks like the default"
differs fusion windows || fail "-style Windows looks like -style Fusion"
differs windows windows-joined && fail "--style=Windows and -style Windows differ"
differs default reverse || fail "-reverse looks like the default"

# The option names the platform, whatever the environment says; and the display.
open_window platform QT_QPA_PLATFORM=offscreen -- -platform xcb && close_window
display=$DISPLAY
open_window display -u DISPLAY -- -display "$display" && close_window

# Session restore: Qt hands the session id to the session manager's property.
if open_window session -- -session vorlands-test_key; then
    leader=$(xprop -id "$window" WM_CLIENT_LEADER | awk '{print $NF}')
    xprop -id "$leader" SM_CLIENT_ID | grep -q '"vorlands-test"' || fail "-session: $(xprop -id "$leader" SM_CLIENT_ID)"
    close_window
fi

finish "Qt's options open the window"
