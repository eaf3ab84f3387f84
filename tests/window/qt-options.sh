#!/bin/bash
# Qt's own options open the window as Qt documents them, on the X server that x-session.sh
# set up: each start must map the window, and the options must take effect. In a
# right-to-left language, and under -reverse, the window's texts still read left to right.
#   qt-options.sh PROGRAM FORM (the window's Designer form, for the list's place)
program=$1 form=$2
source "$(dirname "$0")/../lib.sh"
title='^How many Vorlands\?$'

# Starts the program with ENV... -- ARGS..., waits for its window, saves a picture of it
# as $work/$name.png, and leaves its id in $window and its pid in $pid. Returns 1 when no
# window came up.
open_window() {
    name=$1
    shift
    local env args
    split_env "$@"
    LC_ALL=C.UTF-8 env "${env[@]}" "$program" "${args[@]}" >"$work/$name.out" 2>&1 &
    pid=$!
    window=$(window_of "$pid" "$title")
    if [ -z "$window" ]; then
        fail "$name: no window ($(cat "$work/$name.out"))"
        kill "$pid" 2>/dev/null
        return 1
    fi
    picture "$name"
}

# Saves a picture of the window as $work/NAME.png once it is painted (its yellow panel is
# there), differs from $work/UNLIKE.png if given, and stays so.
picture() {
    local name=$1 unlike=${2:-} previous=
    for _ in $(seq 300); do
        import -window "$window" "$work/$name.png" 2>/dev/null \
            && [ "$(yellow "$work/$name.png")" -gt 20000 ] \
            && { [ -z "$unlike" ] || differs "$name" "$unlike"; } \
            && [ -n "$previous" ] && ! differs "$name" "$name.previous" && return 0
        cp "$work/$name.png" "$work/$name.previous.png" 2>/dev/null && previous=yes
        sleep 0.2
    done
    fail "$name: the window was never painted to the end"
    return 1
}

# Opens the window as open_window does, presses "Solve it" (the focus starts on it) and
# saves the window with the championship course's lines as $work/NAME.png.
solved() {
    local name=$1
    open_window "$@" || return 1
    xdotool key --window "$window" space
    picture "$name.solved" "$name" && mv "$work/$name.solved.png" "$work/$name.png"
    close_window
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

# -title, as Qt documents it, names the window.
title='^Custom title$' open_window title -- -title 'Custom title' && close_window

# Qt's own warnings reach the user: an unknown style is named, with those there are.
open_window bogus-style -- -style bogus && close_window
grep -q "invalid style override 'bogus'" "$work/bogus-style.out" || fail "-style bogus: $(cat -v "$work/bogus-style.out")"

# Right-to-left languages translate Qt's own strings, and mirror nothing of the window: the
# same pixels as in a left-to-right locale with the same digit grouping, after a press.
solved english LC_ALL=C.UTF-8 --
solved hebrew LC_ALL=he_IL.UTF-8 --
differs english hebrew && fail "he_IL: the window differs from the English one"
for locale in ar_EG fa_IR; do
    solved "$locale" LC_ALL=$locale.UTF-8 --
    solved "$locale-grouping" -u LC_ALL LANG=C.UTF-8 LC_NUMERIC=$locale.UTF-8 --
    differs "$locale" "$locale-grouping" && fail "$locale: the window differs from the one with its grouping alone"
done
# -reverse mirrors the form as Qt does, but the lines read left to right, as in the list of
# a window that is not mirrored.
solved reversed LC_ALL=C.UTF-8 -- -reverse
list=$(python3 "$(dirname "$0")/../../scripts/form.py" rect ListBox1 "$form")
for name in english reversed; do convert "$work/$name.png" -crop "$list" +repage "$work/$name-list.png"; done
differs english-list reversed-list && fail "-reverse: the list's lines differ from the unmirrored window's"
differs english reversed || fail "-reverse mirrors nothing"

# Session restore: Qt hands the session id to the session manager's property.
if open_window session -- -session vorlands-test_key; then
    leader=$(xprop -id "$window" WM_CLIENT_LEADER | awk '{print $NF}')
    xprop -id "$leader" SM_CLIENT_ID | grep -q '"vorlands-test"' || fail "-session: $(xprop -id "$leader" SM_CLIENT_ID)"
    close_window
fi

finish "Qt's options open the window"
