# Sourced by the tests that start X servers of their own (x-session.sh, the Windows tests'
# session, and the test of them): start_xvfb AUTHORITY LOG [ARG]... starts Xvfb with ARGs,
# on the first display whose sockets it could bind itself (-displayfd: the abstract one
# included), logging to LOG, and protected by a fresh cookie that it writes to the
# authority file AUTHORITY, for the server and, once the display is known, for its
# clients. Sets xvfb_pid and xvfb_display (its number, empty when the server did not start
# within half a minute).
start_xvfb() {
    local authority=$1 log=$2 number cookie
    shift 2
    # The server takes every entry of its authority file, whatever display it names; its
    # clients look for their own display's.
    cookie=$(mcookie)
    : >"$authority"
    xauth -q -f "$authority" add :0 . "$cookie"
    number=$(mktemp)
    Xvfb -displayfd 3 -auth "$authority" -nolisten tcp "$@" 3>"$number" >"$log" 2>&1 </dev/null &
    xvfb_pid=$!
    xvfb_display=
    for _ in $(seq 300); do
        xvfb_display=$(sed -n '/^[0-9][0-9]*$/p' "$number")
        [ -n "$xvfb_display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number"
    [ -z "$xvfb_display" ] || xauth -q -f "$authority" add ":$xvfb_display" . "$cookie"
}
