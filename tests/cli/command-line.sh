#!/bin/bash
# The command line as a terminal user and a script meet it: exact lines against Python's
# math.comb, output that cannot be written, hostile arguments, streaming into a pipe that
# closes early, and memory that stays flat while the output grows.
#   command-line.sh PROGRAM FAILING_REALLOC
program=$1
failing_realloc=$2
here=$(dirname "$0")
source "$(dirname "$0")/../lib.sh"
run() { LC_ALL=C.UTF-8 "$program" "$@"; }

for course in "20 80" "72 288" "1000 4321" "3000 10000" "500 2450"; do
    read -r holes par <<<"$course"
    cmp -s <(run --holes "$holes" --par "$par") <(/usr/bin/python3 "$here/lines.py" "$holes" "$par") \
        || fail "--holes $holes --par $par differs from Python's math.comb"
    cmp -s <(run --holes "$holes" --par "$par" --format csv) <(/usr/bin/python3 "$here/lines.py" "$holes" "$par" csv) \
        || fail "--holes $holes --par $par --format csv differs from Python's math.comb"
done
LC_ALL=de_DE.UTF-8 "$program" --holes 72 --par 288 | grep -q '(with 442\.512\.540\.276\.836\.779\.204 arrangements)$' \
    || fail "de_DE does not group with full stops"
[ "$(LC_ALL=de_DE.UTF-8 "$program" --summary --holes 100 --par 399)" = \
  "100 holes, par 399: 50 mixes, 24.947.857.899.122.437.868.014.256.146.001.003.046.781.158.000 arrangements." ] \
    || fail "de_DE --summary: $(LC_ALL=de_DE.UTF-8 "$program" --summary --holes 100 --par 399)"
# At par 5H and 3H one mix fits: one line, and nothing on standard error.
for course in "10 50" "10 30" "1000000 5000000"; do
    read -r holes par <<<"$course"
    run --holes "$holes" --par "$par" >"$work/out" 2>"$work/err"
    [ "$(wc -l <"$work/out")" -eq 1 ] && [ ! -s "$work/err" ] \
        || fail "--holes $holes --par $par: $(wc -l <"$work/out") lines, stderr $(cat "$work/err")"
done

# The totals: the window's sentence against the sum of Python's counts, for courses from one
# hole to a few thousand, and in CSV; and for large ones the sum alone against the
# trinomial coefficient stepped by its own recurrence, without a binomial.
for course in "1 3" "1 4" "1 6" "18 72" "18 100" "19 76" "20 80" "100 399" "1000 4321" "3000 10000" "3000 15000"; do
    read -r holes par <<<"$course"
    cmp -s <(run --holes "$holes" --par "$par" --summary) <(/usr/bin/python3 "$here/lines.py" "$holes" "$par" summary) \
        || fail "--holes $holes --par $par --summary: $(run --holes "$holes" --par "$par" --summary | head -c 200)"
done
[ "$(run --summary --holes 18 --par 72 --format csv)" = $'holes,par,mixes,arrangements\n18,72,10,44152809' ] \
    || fail "--summary --format csv: $(run --summary --holes 18 --par 72 --format csv)"
for course in "20000 80000" "50000 160000" "50000 200000" "100000 300007" "1000000 3000002" "1000000 4999999"; do
    read -r holes par <<<"$course"
    got=$(run --holes "$holes" --par "$par" --summary --format csv | tail -n 1 | cut -d, -f4)
    [ "$got" = "$(/usr/bin/python3 "$here/lines.py" "$holes" "$par" trinomial)" ] \
        || fail "--holes $holes --par $par --summary: the sum differs from the trinomial coefficient"
done

# On any count of threads the totals are the same bytes: for sums one mix too small to be
# shared (4,095 mixes), just large enough (4,096), and large.
for course in "8188 32752" "8190 32760" "100000 400000" "100000 300007"; do
    read -r holes par <<<"$course"
    one=$(run --holes "$holes" --par "$par" --summary --threads 1 | md5sum)
    for threads in 2 3 4 5 6 7 8; do
        [ "$(run --holes "$holes" --par "$par" --summary --threads "$threads" | md5sum)" = "$one" ] \
            || fail "--holes $holes --par $par --summary --threads $threads: not what one thread makes"
    done
done

# expect STATUS PATTERN REDIRECTION ARGS...: exit status, and one stderr line matching.
expect() {
    local status=$1 pattern=$2 redirect=$3
    shift 3
    local got
    eval "run \"\$@\" $redirect 2>\"$work/err\""
    got=$?
    local lines
    lines=$(wc -l <"$work/err")
    if [ "$got" -ne "$status" ] || [ "$lines" -ne 1 ] || ! grep -qE -- "$pattern" "$work/err" \
       || [ "$(wc -c <"$work/err")" -gt 200 ] || raw_bytes "$work/err"; then
        fail "$(printf '%q ' "$@" | head -c 120)$redirect: exit $got (want $status), $lines line(s): $(head -c 300 "$work/err" | cat -v)"
    fi
}
for args in "--help" "--version" "--holes 18 --par 72" "--holes 2000 --par 8000 --format csv"; do
    # shellcheck disable=SC2086
    expect 1 "cannot write to standard output: No space left on device" ">/dev/full" $args
    # shellcheck disable=SC2086
    expect 1 "cannot write to standard output: it is closed" ">&-" $args
done
# A file-size limit is an output that cannot be written: exit 1 and one line, not SIGXFSZ,
# and what was written is the start of the whole output.
(ulimit -f 100; ulimit -c 0; run --holes 3000 --par 12000 >"$work/limited" 2>"$work/err")
got=$?
if [ "$got" -ne 1 ] || [ "$(cat "$work/err")" != "vorlands: cannot write to standard output: File too large" ] \
   || ! cmp -s "$work/limited" <(run --holes 3000 --par 12000 | head -c "$(stat -c %s "$work/limited")"); then
    fail "ulimit -f 100: exit $got (want 1): $(head -c 300 "$work/err" | cat -v)"
fi
# A small stack (ulimit -s) is the process's own, not the work's: GMP's temporaries for
# the summary of a large course took more than 64 KiB of it (SIGSEGV).
for args in "--holes 30000 --par 105000 --summary" "--holes 100000 --par 400000 --summary" \
            "--holes 100000 --par 400000 --format csv"; do
    # shellcheck disable=SC2086
    (ulimit -s 64; ulimit -c 0; run $args >"$work/out" 2>"$work/err")
    got=$?
    # shellcheck disable=SC2086
    [ "$got" -eq 0 ] && [ ! -s "$work/err" ] && cmp -s "$work/out" <(run $args) \
        || fail "ulimit -s 64; vorlands $args: exit $got: $(head -c 300 "$work/err" | cat -v)"
done
# A write error stops the search at once: one write, refused, and nothing computed after it.
strace -f -e trace=write -o "$work/writes" "$program" --holes 200000 --par 800000 >/dev/full 2>/dev/null
writes=$(grep -cE '^([0-9]+ +)?write\(1, ' "$work/writes")
[ "$writes" -eq 1 ] || fail ">/dev/full: $writes writes to standard output, not 1"
# Into a pipe in pieces of 8 KiB, not the 1 MiB that made writer and reader wait on each
# other; the same bytes as into a file.
LC_ALL=C.UTF-8 strace -f -e trace=write -e signal=none -o "$work/writes" "$program" --holes 3000 --par 10000 | md5sum >"$work/piped"
largest=$(sed -nE 's/^([0-9]+ +)?write\(1, .*\) = ([0-9]+)$/\2/p' "$work/writes" | sort -n | tail -n 1)
[ "${largest:-0}" -eq 8192 ] || fail "into a pipe the largest write was ${largest:-none} bytes, not 8192"
[ "$(run --holes 3000 --par 10000 | md5sum)" = "$(cat "$work/piped")" ] || fail "into a pipe: other bytes"
# A large course into a pipe is written on a thread of its own while the walk goes on, and
# shared among threads, the same: still in pieces of 8 KiB, and the same bytes as into a file.
run --holes 30000 --par 120000 --threads 1 >"$work/file"
for threads in 1 4; do
    LC_ALL=C.UTF-8 strace -f -e trace=write -e signal=none -o "$work/writes" "$program" --holes 30000 --par 120000 \
        --threads "$threads" | cat >"$work/piped"
    largest=$(sed -nE 's/^([0-9]+ +)?write\(1, .*\) = ([0-9]+)$/\2/p' "$work/writes" | sort -n | tail -n 1)
    [ "${largest:-0}" -eq 8192 ] || fail "--threads $threads into a pipe: the largest write was ${largest:-none} bytes"
    cmp -s "$work/piped" "$work/file" || fail "--threads $threads into a pipe: other bytes"
done
# With SIGPIPE ignored, a reader that has gone is a write error like any other, named as
# such: also where a thread of its own writes (a large course on one thread, or shared),
# whose errno the thread that reports it does not see.
for args in "--holes 3000 --par 12000 --threads 1" "--holes 30000 --par 120000 --threads 1" \
            "--holes 30000 --par 120000 --threads 4"; do
    # shellcheck disable=SC2086
    (trap '' PIPE; run $args 2>"$work/err" | head -c 10 >/dev/null; exit "${PIPESTATUS[0]}")
    got=$?
    [ "$got" -eq 1 ] && [ "$(cat "$work/err")" = "vorlands: cannot write to standard output: Broken pipe" ] \
        || fail "SIGPIPE ignored, vorlands $args | head -c 10: exit $got: $(head -c 300 "$work/err" | cat -v)"
done
expect 2 "--holes and --par go together" ">/dev/null" --format csv
# Every arithmetic this processor runs writes the same lines: against Python's for courses
# whose counts end within a segment, across the joins of many and at both ends of the par;
# against the plain one for large courses (100,000 holes near both ends of the par and in
# the middle), on one thread and shared by four.
arithmetics=$(for name in portable avx2 avx512; do
    run --holes 1 --par 3 --arithmetic "$name" >/dev/null 2>&1 && echo "$name"
done)
echo "$arithmetics" | grep -qx portable || fail "the portable arithmetic does not run"
for arithmetic in $arithmetics; do
    for course in "1 3" "1 5" "7 28" "64 256" "577 2000" "3000 9001" "3000 14999"; do
        read -r holes par <<<"$course"
        for format in lines csv; do
            cmp -s <(run --holes "$holes" --par "$par" --format "$format" --arithmetic "$arithmetic") \
                <(/usr/bin/python3 "$here/lines.py" "$holes" "$par" "$format") \
                || fail "--holes $holes --par $par --format $format --arithmetic $arithmetic differs from Python's"
        done
    done
done
for course in "12000 48000 lines csv" "100000 302000 lines csv" "100000 498000 lines csv" "100000 400000 csv"; do
    read -r holes par formats <<<"$course"
    for format in $formats; do
        plain=$(run --holes "$holes" --par "$par" --format "$format" --threads 1 --arithmetic portable | md5sum)
        for arithmetic in $arithmetics; do
            for threads in 1 4; do
                [ "$(run --holes "$holes" --par "$par" --format "$format" --threads "$threads" \
                    --arithmetic "$arithmetic" | md5sum)" = "$plain" ] \
                    || fail "--holes $holes --par $par --format $format --threads $threads --arithmetic $arithmetic: not the plain arithmetic's lines"
            done
        done
    done
done
expect 2 "--arithmetic wants 'portable', 'avx2' or 'avx512', not 'sse2'" ">/dev/null" --holes 18 --par 72 --arithmetic sse2

expect 2 "--threads wants a whole number from 1 to 256, not '0'" ">/dev/null" --holes 18 --par 72 --threads 0
expect 2 "--holes and --par go together" ">/dev/null" --summary
# With both numbers wrong, the holes are named first.
expect 2 "--holes wants a whole number from 1 to 1,000,000, not '0'" ">/dev/null" --par 0 --holes 0

# The lines on any count of threads: the same bytes as one thread makes, in both formats,
# for courses that are shared (50,000 holes from two threads on, 30,000 from four) and
# 100,000 holes; and the faults as one thread meets them.
for course in "50000 200000" "30000 120000"; do
    read -r holes par <<<"$course"
    for format in lines csv; do
        one=$(run --holes "$holes" --par "$par" --format "$format" --threads 1 | md5sum)
        for threads in 2 3 4 5 6 7 8; do
            [ "$(run --holes "$holes" --par "$par" --format "$format" --threads "$threads" | md5sum)" = "$one" ] \
                || fail "--holes $holes --par $par --format $format --threads $threads: not what one thread makes"
        done
    done
done
[ "$(run --holes 100000 --par 400000 --threads 5 | md5sum)" = "$(run --holes 100000 --par 400000 --threads 1 | md5sum)" ] \
    || fail "--holes 100000 --par 400000 --threads 5: not what one thread makes"
# Into a file the threads write their parts at their places: the same bytes, after what the
# file held before and before what comes after; appended, after what it had. One thread
# writes in order, with no write at a place.
for course in "50000 200000" "30000 120000"; do
    read -r holes par <<<"$course"
    for format in lines csv; do
        run --holes "$holes" --par "$par" --format "$format" --threads 1 >"$work/one"
        for threads in 2 3 4 5 6 7 8; do
            { echo before; run --holes "$holes" --par "$par" --format "$format" --threads "$threads"; echo after; } \
                >"$work/placed"
            cmp -s "$work/placed" <(echo before; cat "$work/one"; echo after) \
                || fail "--holes $holes --par $par --format $format --threads $threads into a file: not what one thread makes"
        done
    done
done
echo kept >"$work/appended"
run --holes 50000 --par 200000 --threads 4 >>"$work/appended"
cmp -s "$work/appended" <(echo kept; run --holes 50000 --par 200000 --threads 1) \
    || fail "--threads 4 appended to a file: not what it had and one thread's lines"
placed_writes() {
    strace -f -e trace=pwrite64 -o "$work/writes" "$program" --holes 50000 --par 200000 "$@" >"$work/placed" 2>/dev/null
    grep -cE '^([0-9]+ +)?pwrite64\(1, ' "$work/writes"
}
[ "$(placed_writes --threads 1)" -eq 0 ] || fail "--threads 1 into a file wrote at places"
[ "$(placed_writes --threads 2)" -gt 0 ] || fail "--threads 2 into a file wrote nothing at its places"
# A file that may grow no further (ulimit -f) stops every thread at once, and what it keeps
# is the start of the lines, whole lines, without a gap where a later part was written.
for limit in 1 20000 60000; do
    (ulimit -f "$limit"; exec env LC_ALL=C.UTF-8 "$program" --holes 50000 --par 200000 --threads 4) \
        >"$work/placed" 2>"$work/err"
    got=$?
    [ "$got" -eq 1 ] && [ "$(cat "$work/err")" = "vorlands: cannot write to standard output: File too large" ] \
        || fail "ulimit -f $limit, --threads 4: exit $got: $(head -c 300 "$work/err" | cat -v)"
    size=$(stat -c %s "$work/placed")
    cmp -s "$work/placed" <(run --holes 50000 --par 200000 --threads 1 | head -c "$size") \
        || fail "ulimit -f $limit, --threads 4: the file is not the start of the lines"
    [ "$size" -eq 0 ] || [ "$(tail -c 1 "$work/placed" | od -An -tx1 | tr -d ' ')" = 0a ] \
        || fail "ulimit -f $limit, --threads 4: the file ends in the middle of a line"
done
expect 1 "cannot write to standard output: No space left on device" ">/dev/full" --holes 30000 --par 120000 --threads 4
expect 1 "cannot write to standard output: it is closed" ">&-" --holes 30000 --par 120000 --threads 4
strace -f -e trace=write -o "$work/writes" "$program" --holes 200000 --par 800000 --threads 4 >/dev/full 2>/dev/null
writes=$(grep -cE '^([0-9]+ +)?write\(1, ' "$work/writes")
[ "$writes" -eq 1 ] || fail ">/dev/full with 4 threads: $writes writes to standard output, not 1"
# By default, as many threads as the cores the process may run on, not the machine's: the
# threads started, on one of its cores and on two, as many as --threads 1 and 2 start.
started() {
    local cores=$1
    shift
    strace -f -c -e trace=clone,clone3 -o "$work/clones" taskset -c "$cores" "$program" --holes 50000 --par 200000 "$@" >/dev/null
    awk '$NF ~ /^clone/ { calls += $4 } END { print calls + 0 }' "$work/clones"
}
read -r -a allowed < <(/usr/bin/python3 -c 'import os; print(*sorted(os.sched_getaffinity(0))[:2])')
one=$(started "${allowed[0]}" --threads 1)
[ "$(started "${allowed[0]}")" = "$one" ] || fail "on one core: $(started "${allowed[0]}") threads started, not $one"
if [ "${#allowed[@]}" -eq 2 ]; then
    two=$(started "${allowed[0]},${allowed[1]}" --threads 2)
    [ "$two" -gt "$one" ] || fail "--threads 2 started $two threads, no more than one thread's $one"
    [ "$(started "${allowed[0]},${allowed[1]}")" = "$two" ] \
        || fail "on two cores: $(started "${allowed[0]},${allowed[1]}") threads started, not $two"
fi
# The texts on their way out are bounded, whatever the threads: 64 MiB of them, and the
# walking threads' own few megabytes, besides the one thread's memory (the sanitizers' own
# memory would hide it).
if [ -z "${VORLANDS_SANITIZED:-}" ]; then
    alone=$(/usr/bin/time -f %M "$program" --holes 100000 --par 400000 --threads 1 2>&1 >/dev/null)
    for threads in 2 8 64 256; do
        held=$(/usr/bin/time -f %M "$program" --holes 100000 --par 400000 --threads "$threads" 2>&1 >/dev/null)
        [ $((held - alone)) -lt $(((64 + 8) * 1024)) ] \
            || fail "--threads $threads: $held KB at most, against $alone KB on one"
        # Into a pipe the threads' texts wait for their turn.
        /usr/bin/time -f %M -o "$work/peak" "$program" --holes 100000 --par 400000 --threads "$threads" | cat >/dev/null
        [ $(($(cat "$work/peak") - alone)) -lt $(((64 + 8) * 1024)) ] \
            || fail "--threads $threads into a pipe: $(cat "$work/peak") KB at most, against $alone KB on one"
    done
    echo "peak memory at 100,000 holes: $alone KB on one thread, $held KB on 256, $(cat "$work/peak") KB into a pipe"
fi

# Memory that runs out: one line, exit 1, and what was written is the start of the whole
# output, whole lines, all of them, through a pipe. The limits step from where the program
# loads at all to where it needs no more.
if [ -n "${VORLANDS_SANITIZED:-}" ]; then
    echo "skipped: the memory limits, under the sanitizers"
else
    for args in "--holes 1000000 --par 4990000 --threads 1" "--holes 1000000 --par 4990000 --threads 4" \
                "--holes 1000000 --par 4000000 --summary"; do
        full=$(run $args | md5sum)
        ran_out=
        for limit in $(seq 30000 2000 120000); do
            # shellcheck disable=SC2086
            (ulimit -v "$limit"; ulimit -c 0; exec env LC_ALL=C.UTF-8 "$program" $args) 2>"$work/err" | cat >"$work/out"
            got=${PIPESTATUS[0]}
            [ "$got" -eq 127 ] && continue # the dynamic loader itself found too little
            if [ "$got" -eq 0 ]; then
                [ "$(md5sum <"$work/out")" = "$full" ] || fail "ulimit -v $limit; vorlands $args: other output"
                break
            fi
            ran_out=yes
            [ "$got" -eq 1 ] && [ "$(cat "$work/err")" = "vorlands: out of memory" ] \
                || fail "ulimit -v $limit; vorlands $args: exit $got: $(head -c 300 "$work/err" | cat -v)"
            # shellcheck disable=SC2086
            cmp -s "$work/out" <(run $args | head -c "$(stat -c %s "$work/out")") \
                || fail "ulimit -v $limit; vorlands $args: the output is not the start of the whole"
            [ ! -s "$work/out" ] || [ "$(tail -c 1 "$work/out" | od -An -tx1 | tr -d ' ')" = 0a ] \
                || fail "ulimit -v $limit; vorlands $args: the output ends in the middle of a line"
        done
        [ -n "$ran_out" ] || fail "vorlands $args: no memory limit made it run out"
        echo "memory limits: vorlands $args ran out below $limit KiB"
    done
    # Into a file, where the threads write their parts at their places: at every limit, the
    # file is cut back to the start that is whole (they run out at some and not at others,
    # as the threads that could start differ).
    args="--holes 50000 --par 200000 --threads 4"
    run --holes 50000 --par 200000 --threads 1 >"$work/full"
    ran_out=
    for limit in $(seq 50000 4000 130000); do
        # shellcheck disable=SC2086
        (ulimit -v "$limit"; ulimit -c 0; exec env LC_ALL=C.UTF-8 "$program" $args) >"$work/out" 2>"$work/err"
        got=$?
        [ "$got" -eq 127 ] && continue
        size=$(stat -c %s "$work/out")
        if [ "$got" -eq 0 ]; then
            cmp -s "$work/out" "$work/full" || fail "ulimit -v $limit; vorlands $args into a file: other output"
            continue
        fi
        ran_out=yes
        [ "$got" -eq 1 ] && [ "$(cat "$work/err")" = "vorlands: out of memory" ] \
            || fail "ulimit -v $limit; vorlands $args into a file: exit $got: $(head -c 300 "$work/err" | cat -v)"
        cmp -s "$work/out" <(head -c "$size" "$work/full") \
            || fail "ulimit -v $limit; vorlands $args into a file: the file is not the start of the whole"
        [ "$size" -eq 0 ] || [ "$(tail -c 1 "$work/out" | od -An -tx1 | tr -d ' ')" = 0a ] \
            || fail "ulimit -v $limit; vorlands $args into a file: the file ends in the middle of a line"
    done
    [ -n "$ran_out" ] || fail "vorlands $args into a file: no memory limit made it run out"
    # GMP grows its numbers by reallocation, which a memory limit seldom makes the one to fail.
    # The loader cuts LD_PRELOAD at spaces and colons, which a build's path may hold: the
    # library goes in by a path of the test's own.
    cp "$failing_realloc" "$work/failing-realloc.so"
    LD_PRELOAD=$work/failing-realloc.so FAIL_REALLOC_ABOVE=100000 \
        expect 1 "^vorlands: out of memory$" ">/dev/null" --holes 1000000 --par 4000000 --summary
fi

# When no mix fits, the lines are none at all and a person is told why, in the window's words.
expect 0 "^vorlands: 18 holes, par 100: no mix fits; 18 holes make par 54 to 90\.$" ">$work/out" --holes 18 --par 100
[ -s "$work/out" ] && fail "--holes 18 --par 100 wrote to standard output"
expect 2 "'--version' takes no other arguments" ">/dev/null" --version junk
expect 2 "--holes needs a value" ">/dev/null" --holes --par 72
expect 2 "'--help' takes no other arguments" ">/dev/null" --help --holes 3
expect 2 "--holes wants a whole number from 1 to 1,000,000, not '5\\\\n'" ">/dev/null" --holes $'5\n' --par 20
expect 2 "not '\\\\x1B\]2;x\\\\x07'" ">/dev/null" --holes $'\e]2;x\a' --par 20
expect 2 "unexpected argument 'aaaa.*\.\.\.'" ">/dev/null" --holes 3 --par 12 "$(head -c 131000 /dev/zero | tr '\0' a)"

# Streaming: the first line comes at once and the program stops at the next write once
# the reader has gone (SIGPIPE, status 141), long before its 2.4 GB are made.
for threads in 1 4; do
    first=$(run --holes 100000 --par 400000 --threads "$threads" | head -n 1; echo "status ${PIPESTATUS[0]}")
    [ "$first" = "  0 par three, 100000 par four,   0 par five, (with 1 arrangement)"$'\n'"status 141" ] \
        || fail "--threads $threads | head -n 1: $first"
done

# Peak memory follows the largest count, not the output: four times the bytes, the same
# memory within a few pages.
peak() { /usr/bin/time -f %M "$program" "$@" 2>&1 >/dev/null; }
small=$(peak --holes 10000 --par 40000 --threads 1)
large=$(peak --holes 40000 --par 160000 --threads 1)
bytes=$(run --holes 40000 --par 160000 | wc -c)
echo "peak memory: $small KB at 10,000 holes, $large KB at 40,000 holes ($bytes bytes of lines)"
[ "$bytes" -gt 300000000 ] || fail "40,000 holes gave only $bytes bytes"
[ $((large - small)) -lt 2048 ] || fail "memory grew by $((large - small)) KB with the output"

finish "command-line checks passed"
