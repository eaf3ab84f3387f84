#!/bin/bash
# The command line's totals (--summary) at 10,000, 100,000 and 1,000,000 holes, par 4H,
# where the sum has about 4,800, 48,000 and 477,000 digits over 5,001, 50,001 and 500,001
# mixes: timed with hyperfine on one thread and on four (on four cores, where the machine
# has them), with the peak memory of one run and the ratio of the two times.
#   bash bench/summary.sh [runs, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" hyperfine time
bash scripts/build.sh build-run >/dev/null
program=$PWD/build-run/bin/vorlands
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cores=$(nproc)
four=$((cores < 4 ? cores : 4))
for holes in 10000 100000 1000000; do
    par=$((4 * holes))
    hyperfine -N --warmup 1 --runs "${1:-5}" --output=null --style basic --export-json "$work/times.json" \
        "taskset -c 0 $program --holes $holes --par $par --summary --threads 1" \
        "taskset -c 0-$((four - 1)) $program --holes $holes --par $par --summary --threads $four"
    python3 -c 'import json, sys; r = json.load(open(sys.argv[1]))["results"]
one, many = r[0]["median"], r[1]["median"]
print(f"{sys.argv[2]} threads: {one:.3f} s against {many:.3f} s, {one / many:.2f}x faster than one")' "$work/times.json" "$four"
    echo "peak memory: $(/usr/bin/time -f %M "$program" --holes "$holes" --par "$par" --summary 2>&1 >/dev/null) KiB"
done
