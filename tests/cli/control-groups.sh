#!/bin/bash
# The command line in control groups that limit it, as a container or a service runs it.
# Over a memory limit the kernel kills a process: on threads it holds less of the text,
# and shares out less of a summary, and writes the same bytes as one thread, within the
# limit. Under a CPU quota it takes by default no more threads than the quota gives time
# for. Needs root and hierarchies to make groups in (cgroup v2 with its memory and cpu
# controllers, or v1's); skipped otherwise, and under a sanitizer, whose run-time takes
# memory of its own.
#   control-groups.sh PROGRAM MACHINE_PROBE
program=$1
probe=$2
source "$(dirname "$0")/../lib.sh"
run() { LC_ALL=C.UTF-8 "$program" "$@"; }

skip() {
    echo "skipped: $*"
    exit 77
}
[ -z "${VORLANDS_SANITIZED:-}" ] || skip "a sanitizer's run-time takes more memory than the limits here"
[ "$(id -u)" -eq 0 ] || skip "only root makes control groups here"

# The group this process is in for CONTROLLER: v1's hierarchy that holds it, or else v2's.
own() {
    awk -F: -v controller="$1" '$2 ~ "(^|,)" controller "(,|$)" { print $3; exit }' /proc/self/cgroup
}
v2_own() { awk -F: '$2 == "" { print $3; exit }' /proc/self/cgroup; }

# in_group CONTROLLER SETTINGS COMMAND...: COMMAND in a new group of the test's own, below
# the one this process is in, or below v2's root, where the parent passes CONTROLLER on to
# its children, after SETTINGS ("file=value ...", in order; a file the group lacks is
# left out). What the group's FILE says after the command is in $work/after. Exit 77
# where no group can be made.
in_group() {
    local controller=$1 settings=$2 parent= folder group setting
    shift 2
    if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
        for folder in "/sys/fs/cgroup$(v2_own)" /sys/fs/cgroup; do
            if grep -qw "$controller" "$folder/cgroup.subtree_control" 2>/dev/null; then
                parent=$folder
                break
            fi
        done
    elif [ -d "/sys/fs/cgroup/$controller" ]; then
        parent=/sys/fs/cgroup/$controller$(own "$controller")
    fi
    group=$parent/vorlands-test-$$
    [ -n "$parent" ] && mkdir "$group" 2>/dev/null || return 77
    for setting in $settings; do
        [ ! -e "$group/${setting%%=*}" ] || echo "${setting#*=}" >"$group/${setting%%=*}" \
            || { echo "cannot set $setting" >&2; rmdir "$group"; return 1; }
    done
    /bin/sh -c 'echo $$ >"$1/cgroup.procs" && shift && exec "$@"' sh "$group" "$@"
    local status=$?
    cat "$group/$peak" >"$work/after" 2>/dev/null
    rmdir "$group"
    return $status
}

if [ -f /sys/fs/cgroup/cgroup.controllers ]; then
    peak=memory.peak
    memory_limit() { echo "memory.swap.max=max memory.max=$1 memory.swap.max=0"; }
    cpu_quota() { echo "cpu.max=$1"; }
else
    peak=memory.max_usage_in_bytes
    # Swap limited with memory, where the group can say so, so that going over is the kill
    # it is in a container; the two in the order v1 takes them.
    memory_limit() {
        echo "memory.memsw.limit_in_bytes=-1 memory.limit_in_bytes=$1 memory.memsw.limit_in_bytes=$1"
    }
    cpu_quota() { echo "cpu.cfs_period_us=${1#* } cpu.cfs_quota_us=${1% *}"; }
fi
in_group memory "$(memory_limit 40000000)" true
[ $? -ne 77 ] || skip "no memory hierarchy lets this test make a group"

# within BYTES THREADS ARGS...: the program on THREADS threads within BYTES must exit 0,
# write what one thread writes outside a group and nothing on standard error, and take
# no more than BYTES.
within() {
    local bytes=$1 threads=$2 expected got status used
    shift 2
    expected=$(run "$@" --threads 1 | sha256sum)
    rm -f "$work/after"
    got=$(set -o pipefail
          in_group memory "$(memory_limit "$bytes")" env LC_ALL=C.UTF-8 "$program" "$@" --threads "$threads" \
              2>"$work/err" | sha256sum)
    status=$?
    used=$(cat "$work/after" 2>/dev/null)
    [ "$status" -eq 0 ] && [ "$got" = "$expected" ] && [ ! -s "$work/err" ] \
        || fail "$* on $threads threads within $bytes bytes: exit $status, $(head -c 300 "$work/err")"
    [ -z "$used" ] || [ "$used" -le "$bytes" ] || fail "$* on $threads threads within $bytes bytes took $used"
}

# 30,000 holes: 166 MB of CSV and 222 MB of lines, which four threads or more share out,
# each chunk of the text held until its turn: some 75 MB held without a limit.
within 40000000 4 --holes 30000 --par 120000 --format csv
within 40000000 15 --holes 30000 --par 120000 --format lines
within 64000000 15 --holes 30000 --par 120000 --format csv
within 24000000 4 --holes 30000 --par 120000 --format lines
# The totals at 1,000,000 holes: 23 MB on one thread, 52 MB on four, whose halves of the
# sum are each held at once.
within 40000000 4 --holes 1000000 --par 4000000 --summary

# What the program reads of its groups: the room under the limit, less the little it
# already takes, and the processors a quota gives time for: one for a processor's time or
# less, and where it may run on two or more, two for one and a half.
room=$(in_group memory "$(memory_limit 40000000)" "$probe" memory)
[ -n "$room" ] && [ "$room" -le 40000000 ] && [ "$room" -ge 30000000 ] \
    || fail "within 40000000 bytes the room is '$room'"
cores=$("$probe" cores)
for case in "100000 100000:1" "50000 100000:1" "150000 100000:2"; do
    quota=${case%:*} expected=${case#*:}
    [ "$expected" -le "$cores" ] || continue
    got=$(in_group cpu "$(cpu_quota "$quota")" "$probe" cores)
    status=$?
    [ "$status" -ne 77 ] || { echo "no cpu hierarchy to make a group in: the quota is not checked"; break; }
    [ "$got" = "$expected" ] || fail "with a quota of $quota, $got processors where $expected were due"
done
finish "within control groups the threads write the same bytes, and no more of them than the quota gives time for"
