#!/bin/bash
# The lines on one thread and on N, to /dev/null and into a pipe, against the pipe's floor,
# in each arithmetic the processor runs: CSV and the lines at 100,000 holes, par 400,000
# (1.84 and 2.45 GB), timed with hyperfine. Each run of N threads has N cores of its own
# (taskset), and into a pipe one more for the thread that writes; the reader of a pipe
# (wc -c) another; the floor is the same bytes through the same pipe in 8 KiB writes (dd),
# which measured faster than 16 KiB to 1 MiB ones. One thread's CSV is also timed against
# the anchor (bench/Anchor.cpp), where the processor has AVX-512. Prints the medians and
# their ratios.
#   bash bench/threads.sh [runs, default 5] [holes, default 100000]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}" hyperfine
configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF >/dev/null
cmake --build build -j "$(nproc)" --target vorlands vorlands_anchor >/dev/null
program=$PWD/build/bin/vorlands
anchor=$PWD/build/bench/vorlands_anchor
runs=${1:-5} holes=${2:-100000}
par=$((4 * holes))
cores=$(nproc)
[ "$cores" -ge 6 ] || echo "note: $cores processors; the runs of 4 threads and the pipe's reader share them"
reader=$((cores - 1))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
median() { python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["results"][0]["median"])' "$1"; }
timed() { # timed NAME COMMAND: the median of hyperfine's runs, in seconds
    hyperfine --warmup 1 --runs "$runs" --style none --export-json "$work/$1.json" "$2" >/dev/null
    median "$work/$1.json"
}
arithmetics=$(for name in avx512 avx2 portable; do
    "$program" --holes 1 --par 3 --arithmetic "$name" >/dev/null 2>&1 && echo "$name"
done)
for format in csv lines; do
    bytes=$("$program" --holes "$holes" --par "$par" --format "$format" --threads 1 | wc -c)
    floor=$(timed floor "taskset -c 0 dd if=/dev/zero bs=8K count=$((bytes / 8192)) status=none | taskset -c $reader wc -c")
    for arithmetic in $arithmetics; do
        for threads in 1 2 3 4; do
            command="$program --holes $holes --par $par --format $format --threads $threads --arithmetic $arithmetic"
            null=$(timed null "taskset -c 0-$((threads - 1)) $command >/dev/null")
            piped=$(timed piped "taskset -c 0-$threads $command | taskset -c $reader wc -c")
            [ "$threads" -eq 1 ] && one=$null
            python3 -c 'import sys
f, a, t, null, piped, floor, one = sys.argv[1], sys.argv[2], sys.argv[3], *map(float, sys.argv[4:])
print(f"{f:>5}, {a:>8}, {t} thread(s): /dev/null {null:.3f} s ({one / null:.2f}x one thread), piped {piped:.3f} s "
      f"({piped / null:.2f}x its /dev/null time, {piped / max(null, floor):.2f}x the slower of that and "
      f"the pipe floor, {floor:.3f} s)")' "$format" "$arithmetic" "$threads" "$null" "$piped" "$floor" "$one"
            if [ "$format" = csv ] && [ "$threads" -eq 1 ] && [ "$arithmetic" = avx512 ]; then
                mine=$null
                theirs=$(timed anchor "taskset -c 0 $anchor $holes $par >/dev/null")
                python3 -c 'import sys
mine, theirs = map(float, sys.argv[1:])
print(f"  csv, the anchor: {theirs:.3f} s; one thread of avx512 takes {mine / theirs:.2f}x its time")' "$mine" "$theirs"
            fi
        done
    done
done
