# Sourced by the tests that start X servers of their own (x-session.sh, and the test of
# it): start_xvfb AUTHORITY LOG [ARG]... starts Xvfb with the authority file AUTHORITY and
# ARGs, on the first display whose sockets it could bind itself (-displayfd: the abstract
# one included), logging to LOG, and sets xvfb_pid and xvfb_display (its number, empty
# when the server did not start within half a minute).
start_xvfb() {
    local authority=$1 log=$2 number
    shift 2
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
}
