#!/bin/bash
# Starts the program where no window can open, and with arguments it must refuse: each
# time one line on stderr that names the cause (escaped, never raw), the right exit
# status, no abort and nothing on stdout.
#   start-up.sh PROGRAM
program=$1
source "$(dirname "$0")/../lib.sh"
out=$work/out err=$work/err runtime=$work/runtime
mkdir -m 700 "$runtime"

# expect STATUS PATTERN ENV... -- ARGS...: the one stderr line must match PATTERN (grep -E).
expect() {
    local status=$1 pattern=$2
    shift 2
    local env=()
    while [ "$1" != "--" ]; do env+=("$1"); shift; done
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" \
        "${env[@]}" timeout 120 "$program" "$@" >"$out" 2>"$err" </dev/null
    local got=$? lines
    lines=$(wc -l <"$err")
    local what
    what=$(printf '%q ' "${env[@]}" vorlands "$@")
    if [ "$got" -ne "$status" ] || [ "$lines" -ne 1 ] || [ -s "$out" ] || ! grep -qE "$pattern" "$err" \
       || LC_ALL=C grep -q $'[\x01-\x08\x0b-\x1f\x7f]' "$err"; then
        fail "$what: exit $got (want $status), $lines stderr line(s), stdout $(wc -c <"$out") bytes:"
        cat -v "$err"
    else
        echo "ok: $what: $(cat "$err")"
    fi
}

# A display number nobody serves.
free=$(for n in $(seq 90 199); do [ -e "/tmp/.X11-unix/X$n" ] || { echo "$n"; break; }; done)

expect 1 "no display \(DISPLAY is not set\)" --
expect 1 "the X display ':$free' cannot be reached" DISPLAY=":$free" --
expect 1 "the X display ':$free' cannot be reached" --  -display ":$free"
expect 1 "there is no Qt platform plugin 'bogus' \(there are: '.*xcb.*'\)" QT_QPA_PLATFORM=bogus --
expect 1 "there is no Qt platform plugin 'bogus'" -- -platform bogus
expect 1 "there is no Qt platform plugin '\\\\x1B\[31mred'" QT_QPA_PLATFORM=$'\e[31mred' --
expect 1 "no Wayland compositor answers" QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=nowhere --

# The program without the module that holds its window.
alone=$work/alone
mkdir "$alone"
cp "$program" "$alone/vorlands"
program=$alone/vorlands expect 1 "cannot open the window: its module cannot be loaded \(.*vorlands-window\.so" DISPLAY=:1 --

expect 2 "unknown option '-bogus'" -- -bogus
expect 2 "unknown option '-s'" -- -s
expect 2 "unknown option '--styles'" -- --styles Fusion
expect 2 "unknown option '-session=abc'" -- -session=abc
expect 2 "unexpected argument 'Fusion'" -- Fusion
expect 2 "'-style' needs a value" -- -style
expect 2 "unknown option '-x'" -- -style=Fusion -reverse -x
expect 2 "unexpected argument '\\\\x1B\]0;owned\\\\x07'" -- $'\e]0;owned\a'
expect 2 "'-style' is an option of the window, not of the command line" -- -style Fusion --holes 18 --par 72

finish "start-up checks passed"
