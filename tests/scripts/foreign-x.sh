#!/bin/bash
# The tests' X sessions stay their own beside X servers that are not theirs: servers
# protected by a cookie nobody here has, on the displays a session would otherwise take
# (the lowest free ones, and :99 and :100 where xvfb-run starts looking), and seen only by
# their abstract sockets, as a server in another root sharing this machine's network is:
# their lock and socket files are gone. A window suite passes there on X11 and on Wayland.
#   foreign-x.sh X_SESSION WITH_WESTON VORLANDS_TESTS TSPINEDIT_TESTS
session=$1 with_weston=$2 vorlands_tests=$3 tspinedit_tests=$4
source "$(dirname "$0")/../lib.sh"

# foreign [DISPLAY]: starts such a server, on DISPLAY or else on the first free display,
# and adds its number to held once it listens (from this shell, so that the clean-up
# finds it among its children).
source "$(dirname "$0")/../xvfb.sh"
held=()
foreign() {
    local authority=$work/foreign-authority-${#held[@]}-${1:-free}
    if [ -n "${1:-}" ]; then start_xvfb "$authority" /dev/null ":$1"; else start_xvfb "$authority" /dev/null; fi
    [ -n "$xvfb_display" ] || return 0
    rm -f "/tmp/.X$xvfb_display-lock" "/tmp/.X11-unix/X$xvfb_display"
    held+=("$xvfb_display")
}
for display in "" "" 99 100; do
    foreign "$display"
done
# :99 and :100 may be held already, by servers of somebody else's.
[ ${#held[@]} -ge 2 ] || fail "only ${#held[@]} foreign servers started (${held[*]})"
echo "foreign servers on :${held[*]}"

# Only the session's own server lets its clients in.
for number in "${held[@]}"; do
    if DISPLAY=:$number XAUTHORITY=$work/none xdpyinfo >/dev/null 2>&1; then
        fail "the foreign server :$number let a client in"
    fi
done
own=$("$session" sh -c 'xdpyinfo >/dev/null && echo "${DISPLAY#:}"')
if [ -z "$own" ] || printf '%s\n' "${held[@]}" | grep -qxF "$own"; then
    fail "the session's display is ':$own', beside foreign :${held[*]}"
else
    echo "ok: the session took :$own"
fi

QT_QPA_PLATFORM=xcb "$session" "$vorlands_tests" startsWithTheDesignedValues captionsAreNotClipped >"$work/x11" 2>&1 \
    || { fail "the window suite on X11 failed:"; cat "$work/x11"; }
"$session" "$with_weston" "$tspinedit_tests" startsAtZeroWithNoLimits stepsAndStopsAtTheLimits >"$work/wayland" 2>&1 \
    || { fail "the spin edit's suite on Wayland failed:"; cat "$work/wayland"; }

finish "the sessions kept to their own X servers"
