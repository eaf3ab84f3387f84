#!/bin/bash
# The command line against what a user would otherwise reach for, Python's math.comb and
# PARI/GP's binomial(), and against the floor of writing the same bytes: timed with
# hyperfine, alternating, by bench/cli.py. Run by hand, never by the tests; takes about
# ten minutes, most of it the peers at 100,000 holes and at the edge of the range.
#   bash bench/cli.sh [rounds, default 5]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}" hyperfine pari-gp

configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF
cmake --build build -j "$(nproc)" --target vorlands
/usr/bin/python3 bench/cli.py build/bin/vorlands "${1:-5}"
