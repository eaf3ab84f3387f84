#!/bin/bash
# Starts the window in environments it cannot live with, on the X server that x-session.sh set
# up: within a deadline, each start ends with one line on stderr that names the cause,
# exit 1 and no core; and a window that does open shows Qt's own warnings escaped.
#   hostile-start.sh PROGRAM
program=$1
source "$(dirname "$0")/../lib.sh"
out=$work/out err=$work/err

# refused PATTERN LIMIT ENV... -- ARGS...: started under `ulimit LIMIT` ("-n 5"; - for none).
refused() {
    local pattern=$1 limit=$2
    shift 2
    local env args
    split_env "$@"
    (
        # The streams first: under a limit of open files the shell could not open them.
        exec >"$out" 2>"$err" </dev/null
        # shellcheck disable=SC2086 # the option and its value
        [ "$limit" = - ] || ulimit $limit
        ulimit -c 0
        exec env "${env[@]}" timeout -s KILL 60 "$program" "${args[@]}"
    )
    local got=$? lines what
    lines=$(wc -l <"$err")
    what=$(printf '%q ' "${env[@]}" vorlands "${args[@]}")
    [ "$limit" = - ] || what="ulimit $limit; $what"
    if [ "$got" -ne 1 ] || [ "$lines" -ne 1 ] || [ -s "$out" ] || ! grep -qE "$pattern" "$err" || raw_bytes "$err"; then
        fail "$what: exit $got (want 1), $lines stderr line(s):"
        cat -v "$err"
    else
        echo "ok: $what: $(cat "$err")"
    fi
}

scale="QT_SCALE_FACTOR must be a number from 0.01 to 100"
for factor in 0 nan 1e-9 -1 inf; do
    refused "$scale, not '$factor'" - QT_SCALE_FACTOR=$factor --
done
for factors in inf 1e9 1e6 0.001 "1;VNC-0=inf"; do
    refused "QT_SCREEN_SCALE_FACTORS must hold numbers from 0.01 to 100, not '" - QT_SCREEN_SCALE_FACTORS=$factors --
done
refused "the style sheet '/dev/zero' is not a regular file" - -- -stylesheet /dev/zero
refused "the style sheet '/dev/zero' is not a regular file" - -- -stylesheet=/dev/zero
refused "'vkkhrdisplay' shows only Vulkan surfaces" - QT_QPA_PLATFORM=vkkhrdisplay --
refused "'linuxfb' has no screen" - QT_QPA_PLATFORM=linuxfb --
refused "XDG_RUNTIME_DIR is not set, and Wayland finds its compositor there" - -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=wayland --
refused "XDG_RUNTIME_DIR is not set, and Wayland finds its compositor there" - -u XDG_RUNTIME_DIR -- --platform wayland
# A stack too small for Qt's start, which overflowed 64 KiB.
for stack in 32 64; do
    refused "the stack is limited to $stack KiB \(ulimit -s\), and the window needs 256 KiB" "-s $stack" --
done
# Too few open files: GLib traps, or Qt takes a plugin it cannot open for one not there.
for files in 5 6 8 31; do
    refused "only $files open files are allowed \(ulimit -n\), and the window needs 32" "-n $files" --
done

# A screen of too few colours for Qt to draw on, on an X server of its own.
source "$(dirname "$0")/../xvfb.sh"
start_xvfb "$work/Xauthority-8" "$work/Xvfb-8.log" -screen 0 320x240x8
[ -n "$xvfb_display" ] || fail "no 8-bit X server: $(cat "$work/Xvfb-8.log")"
refused "the screen has 8-bit colour, and the window needs 15-bit colour or more" - \
    DISPLAY=":$xvfb_display" XAUTHORITY="$work/Xauthority-8" --
kill "$xvfb_pid"

# Under a memory limit fontconfig can fail to read a cache of its fonts and write one
# without them in its place: for root, the system's own in /var/cache/fontconfig, which
# then hid DejaVu from every later program on the machine (seen here with all cores busy,
# once in a few runs). The starts under a limit read the system's configuration and caches
# as they are, but write caches only into a folder of their own, emptied before each start.
fonts_conf=$work/fonts.conf
cat >"$fonts_conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <cachedir>$work/fontconfig</cachedir>
  <include>${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}</include>
</fontconfig>
EOF
# Within a start's subshell: memory limited to LIMIT KiB, and fontconfig's caches apart.
limit_memory() { # limit_memory LIMIT
    rm -rf "$work/fontconfig"
    ulimit -v "$1"
    export FONTCONFIG_FILE=$fonts_conf
}
# Memory limits that stop the start at different steps: Qt's threads, its xcb plugin. A
# sanitizer's run-time reserves more address space than any of these.
if [ -n "${VORLANDS_SANITIZED:-}" ]; then
    echo "skipped: the memory limits, under the sanitizers"
else
    found=
    for limit in $(seq 70000 2500 130000); do
        (limit_memory "$limit"; exec timeout -s KILL 60 "$program" -platform bogus >/dev/null 2>"$err" </dev/null)
        grep -q "no Qt platform plugin 'bogus'" "$err" && { found=$limit; break; }
    done
    # From the least limit under which the module loads, up past where the window opens.
    [ -n "$found" ] || fail "no memory limit up to 130000 KiB lets the window's module load"
    for limit in $(seq "${found:-130000}" 2500 $((${found:-130000} + 40000))); do
        (limit_memory "$limit"; ulimit -c 0; exec timeout -s KILL 60 "$program" >"$out" 2>"$err" </dev/null) &
        pid=$!
        window=$(window_of "$pid")
        [ -n "$window" ] && kill "$pid"
        wait "$pid"
        got=$?
        if [ -n "$window" ]; then
            echo "ok: ulimit -v $limit: the window opened"
        # One line of ours, naming memory, and nothing raw. Qt's warnings on the way pass
        # escaped; fontconfig and GLib write their own complaints about memory themselves.
        elif [ "$got" -eq 1 ] && [ "$(grep -c '^vorlands: ' "$err")" -eq 1 ] \
             && grep -qE "^vorlands: (cannot open the window: |the window stopped: )?out of memory" "$err" \
             && ! raw_bytes "$err"; then
            echo "ok: ulimit -v $limit: $(cat "$err")"
        else
            fail "ulimit -v $limit: exit $got, no window, stderr:"
            cat -v "$err"
        fi
    done
fi

# A fault stays the crash it is, core and all, unless memory is limited, where libraries
# fault on allocations they do not check: then it is the one line, naming the limit. Not
# under the sanitizers, whose run-time takes the signal itself and reserves more address
# space than the limit allows.
for limit in - 400000; do
    [ -n "${VORLANDS_SANITIZED:-}" ] && break
    (
        [ "$limit" = - ] || limit_memory "$limit"
        ulimit -c 0
        exec "$program" >"$out" 2>"$err" </dev/null
    ) &
    pid=$!
    window=$(window_of "$pid")
    kill -SEGV "$pid"
    wait "$pid"
    got=$?
    if [ -z "$window" ]; then
        fail "ulimit -v $limit: no window to fault in: $(cat "$err")"
    elif [ "$limit" = - ]; then
        [ "$got" -eq 139 ] || fail "SIGSEGV with memory unlimited: exit $got, not the signal's 139: $(cat "$err")"
    else
        [ "$got" -eq 1 ] && grep -qx "vorlands: out of memory: the window's libraries faulted with memory limited to 400,000 KiB (ulimit -v)" "$err" \
            || fail "SIGSEGV under ulimit -v $limit: exit $got: $(cat "$err")"
    fi
done

# A window that opens passes Qt's messages on, escaped, before it is up and after: the bytes
# of a hostile runtime folder's name, the styles Qt has for one it has not.
shows() { # shows PATTERN ENV... -- ARGS...: the window opens, and stderr matches PATTERN
    local pattern=$1
    shift
    local env args
    split_env "$@"
    env "${env[@]}" "$program" "${args[@]}" >"$out" 2>"$err" </dev/null &
    local pid=$! window
    window=$(window_of "$pid")
    [ -n "$window" ] || fail "$(printf "%q " "$@"): no window"
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if ! grep -qE "$pattern" "$err" || raw_bytes "$err"; then
        fail "$(printf "%q " "$@"): stderr does not show '$pattern' escaped:"
        cat -v "$err"
    else
        echo "ok: $(cat "$err")"
    fi
}
shows "error creating runtime directory '/nonexistent/\\\\x1B\[2J\\\\x1B\[31mx'" XDG_RUNTIME_DIR=$'/nonexistent/\e[2J\e[31mx' --
shows "invalid style override 'bogus' passed, ignoring it\.\\\\n\\\\tAvailable styles: " -- -style bogus
# Messages after the window is up: a pattern that colours them, Qt's font matching.
shows "^\\\\x1B\[31mqt\.text\.font\.match: " QT_LOGGING_RULES=qt.text.font.match=true \
    QT_MESSAGE_PATTERN=$'\e[31m%{category}: %{message}' --

finish "hostile starts end in one line"
