#!/bin/bash
# What a start touches, traced with strace on the X server that x-session.sh set up: started
# from a folder that holds ":/non-existent", with an empty home and no session bus, the
# program must open no path relative to the current folder, start no other program (no
# autolaunched dbus-daemon) and write nothing to $HOME (fontconfig's caches aside, which
# home-written.sh explains).
#   start-up-files.sh PROGRAM
program=$(realpath "$1")
source "$(dirname "$0")/../lib.sh"
source "$(dirname "$0")/../home-written.sh"
mkdir -p "$work/cwd/:" "$work/home"
echo "not a font" >"$work/cwd/:/non-existent"

cd "$work/cwd" || exit 1
env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY HOME="$work/home" LC_ALL=C.UTF-8 \
    strace -f -qq -e trace=%file,execve -o "$work/trace" "$program" 2>"$work/err" &
tracer=$!
# Deadlines that only a start that never ends can miss: the window, then its icon, which the
# program sets once the window is painted, the last step of its start.
window=$(window_of -)
[ -n "$window" ] || fail "no window came up: $(cat "$work/err")"
for _ in $(seq 600); do
    [ -z "$window" ] || xprop -id "$window" _NET_WM_ICON 2>/dev/null | grep -q '^_NET_WM_ICON(CARDINAL)' && break
    sleep 0.1
done
# Ended by its own pid, so that the trace ends with the program.
if [ -n "$window" ]; then
    kill "$(xprop -id "$window" _NET_WM_PID | awk '{print $NF}')"
fi
for _ in $(seq 300); do kill -0 "$tracer" 2>/dev/null || break; sleep 0.1; done
# Still tracing means something the program started outlives it; the checks below say what.
kill -KILL "$tracer" 2>/dev/null
wait "$tracer" 2>/dev/null
for traced in $(awk '{print $1}' "$work/trace" | sort -u); do kill "$traced" 2>/dev/null; done

# A relative path, in a call that takes it from the current folder.
relative=$(grep -E '(open|stat|access|readlink|statx|execve|newfstatat|faccessat2?)\((AT_FDCWD, )?"[^/"]' "$work/trace")
[ -z "$relative" ] || fail "paths opened relative to the current folder:"$'\n'"$relative"
grep -q 'non-existent' "$work/trace" && fail "':/non-existent' was looked at: $(grep 'non-existent' "$work/trace")"
others=$(grep 'execve(' "$work/trace" | grep -v "execve(\"$program\"")
[ -z "$others" ] || fail "other programs started:"$'\n'"$others"
home=$(written_to_home "$work/home")
[ -z "$home" ] || fail "written to \$HOME:"$'\n'"$home"
grep -q 'open.*"/usr/share/wine/fonts/ms_sans_serif.ttf"' "$work/trace" \
    || fail "the dialog face was not read from its absolute path"

finish "the start opened and started nothing it should not ($(wc -l <"$work/trace") traced calls)"
