# Sourced by the shell tests, for what each of them needs:
#   $work     a scratch folder of the test's own, removed at exit together with every
#             process the test started and left running;
#   fail      counts a failed check and says what failed;
#   finish    ends the test: exit 1 with the number of failed checks, or 0 with its words;
#   split_env, raw_bytes and window_of, below, for what several tests do.
# A private X server is x-session.sh's, which CTest runs these tests under.
work=$(mktemp -d)
failures=0
trap 'pkill -P $$ 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

finish() {
    [ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }
    echo "$*"
}

# split_env ENV... -- ARGS...: sets env to the words before "--" and args to those after,
# for helpers that start the program with an environment and arguments of the case's.
split_env() {
    env=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do env+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    args=("$@")
}

# raw_bytes FILE: true when FILE holds a control byte other than a line end, which no
# message of the program may print (a tab comes out as \t).
raw_bytes() {
    LC_ALL=C grep -q $'[\x01-\x09\x0b-\x1f\x7f]' "$1"
}

# window_of PID [TITLE]: the id of the first visible window named TITLE (the window's by
# default, a regular expression) once it is on screen, or nothing when PID (if not -) ends
# first or after a minute without one: a deadline only a window that never comes can miss.
window_of() {
    local pid=$1 title=${2:-'^How many Vorlands\?$'} window
    local owner=()
    [ "$pid" = - ] || owner=(--pid "$pid")
    for _ in $(seq 600); do
        window=$(xdotool search --onlyvisible "${owner[@]}" --name "$title" 2>/dev/null | head -n 1)
        [ -n "$window" ] && { echo "$window"; return; }
        [ "$pid" = - ] || kill -0 "$pid" 2>/dev/null || return
        sleep 0.1
    done
}
