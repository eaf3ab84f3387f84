#!/bin/bash
# Starts the program where no window can open, and with arguments it must refuse: each
# time one line on stderr that names the cause (escaped, never raw), the right exit
# status, no abort and nothing on stdout. MODULE is where the window's module lies
# relative to the program's folder; STALE a module without the entry point, PLANTED one
# with it that is not the program's.
#   start-up.sh PROGRAM MODULE STALE PLANTED
program=$1 module=$2 stale=$3 planted=$4
source "$(dirname "$0")/../lib.sh"
out=$work/out err=$work/err runtime=$work/runtime
mkdir -m 700 "$runtime"

# expect STATUS PATTERN ENV... -- ARGS...: the one stderr line must match PATTERN (grep -E).
expect() {
    local status=$1 pattern=$2
    shift 2
    local env args
    split_env "$@"
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE XDG_RUNTIME_DIR="$runtime" \
        "${env[@]}" timeout 120 "$program" "${args[@]}" >"$out" 2>"$err" </dev/null
    local got=$? lines
    lines=$(wc -l <"$err")
    local what
    what=$(printf '%q ' "${env[@]}" vorlands "${args[@]}")
    if [ "$got" -ne "$status" ] || [ "$lines" -ne 1 ] || [ -s "$out" ] || ! grep -qE "$pattern" "$err" \
       || raw_bytes "$err"; then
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

# The program without the module that holds its window, and with a stale one.
alone=$work/alone/bin
mkdir -p "$alone"
cp "$program" "$alone/vorlands"
program=$alone/vorlands expect 1 "cannot open the window: its module cannot be loaded \(.*vorlands-window\.so" DISPLAY=:1 --
program=$alone/vorlands expect 1 "cannot run the command line: its module cannot be loaded \(.*vorlands-cli\.so" \
    -- --holes 18 --par 72
mkdir -p "$(dirname "$alone/$module")"
cp "$stale" "$alone/$module"
program=$alone/vorlands expect 1 "cannot open the window: its module cannot be loaded \(.*undefined symbol: vorlands_run_window" \
    DISPLAY=:1 --

# Qt's settings that it cannot start with, the true causes of failures, and the bytes the
# user set.
for factor in 0 nan 1e-9 -1; do
    expect 1 "QT_SCALE_FACTOR must be a number from 0\.01 to 100, not '$factor'" QT_SCALE_FACTOR=$factor DISPLAY=:1 --
done
expect 1 "XDG_RUNTIME_DIR is not set, and Wayland finds its compositor there" XDG_RUNTIME_DIR= QT_QPA_PLATFORM=wayland --
expect 1 "XDG_RUNTIME_DIR '/nonexistent/\\\\x1B\[2J' is not a folder" XDG_RUNTIME_DIR=$'/nonexistent/\e[2J' -- -platform wayland
expect 1 "the X display ':\\\\xFF' cannot be reached" DISPLAY=$':\xff' --
expect 1 "the X display ':\\\\xFE' cannot be reached" -- -display $':\xfe'
expect 1 "'vkkhrdisplay' shows only Vulkan surfaces" QT_QPA_PLATFORM=vkkhrdisplay --
expect 1 "'linuxfb' has no screen" QT_QPA_PLATFORM=linuxfb --
# A copy of the program whose qt.conf sends Qt to a folder without the plugins.
elsewhere=$work/elsewhere/bin
mkdir -p "$elsewhere" "$(dirname "$elsewhere/$module")"
cp "$program" "$elsewhere/vorlands"
cp "$(dirname "$program")/$module" "$elsewhere/$module"
printf '[Paths]\nPlugins=%s\n' "$work/elsewhere/plugins" >"$elsewhere/qt.conf"
program=$elsewhere/vorlands expect 1 "'xcb' is in '.*/platforms', but Qt looked in '$work/elsewhere/plugins/platforms'.*qt\.conf" \
    DISPLAY=:1 --

# Without /proc the program finds itself another way, and never loads a module by a path
# relative to the current folder, where one has been planted (root only: a private mount
# namespace with an empty /proc). Started as ./vorlands, a link in that folder to the
# program: the path it was started by is resolved to the program's own.
if [ "$(id -u)" -eq 0 ] && unshare -m true 2>/dev/null; then
    cwd=$work/planted/cwd
    one_line="  1 par three,   0 par four,   0 par five, (with 1 arrangement)"
    mkdir -p "$cwd" "$(dirname "$cwd/$module")"
    cp "$planted" "$cwd/$module"
    ln -s "$program" "$cwd/vorlands"
    (cd "$cwd" && env -u DISPLAY unshare -m sh -c 'mount -t tmpfs none /proc && exec "$0" -platform bogus' ./vorlands \
        >"$out" 2>"$err" </dev/null)
    got=$?
    if grep -q "planted module ran" "$out"; then
        fail "without /proc, the module planted in the current folder ran"
    elif [ "$got" -ne 1 ] || ! grep -q "there is no Qt platform plugin 'bogus'" "$err"; then
        fail "without /proc: exit $got, not the program's own window module: $(cat -v "$err")"
    else
        echo "ok: without /proc: $(cat "$err")"
    fi
    # The command line's module too: the program's own, not one planted where it would lie.
    # In the sanitizers' build their run-time, which reads its options from /proc, checks
    # for leaks at the exit, cannot without /proc, and ends the run with 1 and lines of its
    # own ("==PID==..."): there the output and the program's silence are what count.
    cp "$planted" "$cwd/$(dirname "$module")/vorlands-cli.so"
    (cd "$cwd" && unshare -m sh -c 'mount -t tmpfs none /proc && exec "$0" --holes 1 --par 3' ./vorlands \
        >"$out" 2>"$err" </dev/null)
    got=$?
    [ -n "${VORLANDS_SANITIZED:-}" ] && [ "$got" -eq 1 ] && got=0
    if [ "$got" -ne 0 ] || [ "$(cat "$out")" != "$one_line" ] || grep -qv '^==[0-9]*==' "$err"; then
        fail "without /proc, the command line: exit $got, stdout '$(cat -v "$out")', stderr '$(cat -v "$err")'"
    else
        echo "ok: without /proc, the command line: $(cat "$out")"
    fi
else
    echo "skipped: the start without /proc, which needs root for a mount namespace"
fi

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
