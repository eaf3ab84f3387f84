#!/bin/bash
# The lines on one thread and on N, to /dev/null and into a pipe, against the pipe's floor
# and the anchor, in each arithmetic the processor runs, at 100,000 holes, par 400,000
# (1.84 GB of CSV, 2.45 GB of lines), in alternating rounds (bench/threads.py says how).
#   bash bench/threads.sh [rounds, default 5] [holes, default 100000]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}"
configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF >/dev/null
cmake --build build -j "$(nproc)" --target vorlands vorlands_anchor >/dev/null
/usr/bin/python3 bench/threads.py build/bin/vorlands build/bench/vorlands_anchor "${1:-5}" "${2:-100000}"
