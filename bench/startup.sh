#!/bin/bash
# Start-up and memory of vorlands against the same-form baseline and the honest floor, on
# a private X server, the three taking turns:
#   bash bench/startup.sh [runs per program, default 31]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}"

configure build -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DVORLANDS_FUZZ=OFF
cmake --build build -j "$(nproc)" --target vorlands vorlands_baseline vorlands_floor
tests/x-session.sh /usr/bin/python3 bench/startup.py \
    build/bin/vorlands build/bench/vorlands_baseline build/bench/vorlands_floor "${1:-31}"
