# Sourced by the shell tests, for what each of them needs:
#   $work     a scratch folder of the test's own, removed at exit together with every
#             process the test started and left running;
#   fail      counts a failed check and says what failed;
#   finish    ends the test: exit 1 with the number of failed checks, or 0 with its words.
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
