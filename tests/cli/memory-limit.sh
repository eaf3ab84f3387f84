#!/bin/bash
# The command line in a control group that limits its memory, as a container or a service
# runs it, where the kernel kills a process that goes over the limit: on threads it holds
# less of the text, and shares out less of a summary, and writes the same bytes as one
# thread, within the limit. Needs root
# and a memory hierarchy to make a group in (cgroup v2 with its memory controller, or
# v1's); skipped otherwise, and under a sanitizer, whose run-time takes memory of its own.
#   memory-limit.sh PROGRAM
program=$1
source "$(dirname "$0")/../lib.sh"
run() { LC_ALL=C.UTF-8 "$program" "$@"; }

skip() {
    echo "skipped: $*"
    exit 77
}
[ -z "${VORLANDS_SANITIZED:-}" ] || skip "a sanitizer's run-time takes more memory than the limits here"
[ "$(id -u)" -eq 0 ] || skip "only root makes control groups here"

# Groups of the test's own below the one it runs in, or below the root of v2: in v1's
# memory hierarchy, or in v2's where the parent passes the memory controller on to its
# children.
parent=
own() { sed -n "s/^[0-9]*:$1:\(.*\)$/\1/p" /proc/self/cgroup | head -1; }
if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
    for folder in "/sys/fs/cgroup$(own '')" /sys/fs/cgroup; do
        if grep -qw memory "$folder/cgroup.subtree_control" 2>/dev/null && [ -w "$folder" ]; then
            parent=$folder limit=memory.max peak=memory.peak swap=memory.swap.max unlimited=max
            break
        fi
    done
elif [ -d /sys/fs/cgroup/memory ]; then
    parent=/sys/fs/cgroup/memory$(own '[^:]*memory[^:]*')
    limit=memory.limit_in_bytes peak=memory.max_usage_in_bytes swap=memory.memsw.limit_in_bytes unlimited=-1
fi
group=${parent:+$parent/vorlands-test-$$}
mkdir "$group" 2>/dev/null || skip "no memory hierarchy lets this test make a group"
rmdir "$group"
trap 'pkill -P $$ 2>/dev/null; rmdir "$group" 2>/dev/null; rm -rf "$work"' EXIT

# in_group BYTES ARGS...: the program in a new group, its memory limited to BYTES, swap
# with it where the group can say so, so that going over is the kill it is in a container;
# the most the group took is in $work/used afterwards.
in_group() {
    local bytes=$1
    shift
    mkdir "$group" && echo "$unlimited" >"$group/$swap" 2>/dev/null
    echo "$bytes" >"$group/$limit" || { echo "cannot limit the group to $bytes bytes" >&2; return 1; }
    echo "$bytes" >"$group/$swap" 2>/dev/null
    /bin/sh -c 'echo $$ >"$1/cgroup.procs" && shift && exec "$@"' sh "$group" env LC_ALL=C.UTF-8 "$program" "$@"
    local status=$?
    cat "$group/$peak" >"$work/used" 2>/dev/null
    rmdir "$group"
    return $status
}

# 30,000 holes: 166 MB of CSV and 222 MB of lines, which four threads or more share out,
# each chunk of the text held until its turn: some 75 MB held without a limit.
for case in "40000000 csv 4" "40000000 lines 15" "64000000 csv 15" "24000000 lines 4"; do
    read -r bytes format threads <<<"$case"
    expected=$(run --holes 30000 --par 120000 --format "$format" --threads 1 | sha256sum)
    rm -f "$work/used"
    got=$(set -o pipefail; in_group "$bytes" --holes 30000 --par 120000 --format "$format" --threads "$threads" \
              2>"$work/err" | sha256sum)
    status=$?
    [ "$status" -eq 0 ] && [ "$got" = "$expected" ] && [ ! -s "$work/err" ] \
        || fail "$format on $threads threads within $bytes bytes: exit $status, $(head -c 300 "$work/err")"
    used=$(cat "$work/used" 2>/dev/null)
    [ -z "$used" ] || [ "$used" -le "$bytes" ] || fail "$format on $threads threads within $bytes bytes took $used"
done
# The totals at 1,000,000 holes: 23 MB on one thread, 52 MB on four, whose halves of the
# sum are each held at once.
expected=$(run --holes 1000000 --par 4000000 --summary --threads 1 | sha256sum)
rm -f "$work/used"
got=$(set -o pipefail; in_group 40000000 --holes 1000000 --par 4000000 --summary --threads 4 2>"$work/err" | sha256sum)
status=$?
[ "$status" -eq 0 ] && [ "$got" = "$expected" ] && [ ! -s "$work/err" ] \
    || fail "--summary on 4 threads within 40000000 bytes: exit $status, $(head -c 300 "$work/err")"
used=$(cat "$work/used" 2>/dev/null)
[ -z "$used" ] || [ "$used" -le 40000000 ] || fail "--summary on 4 threads within 40000000 bytes took $used"
finish "within a control group's memory the threads write the same bytes"
