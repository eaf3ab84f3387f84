#!/bin/bash
# Start-up and memory of vorlands against the same-form baseline and the honest floor, on
# a private X server, the three taking turns:
#   bash bench/startup.sh [runs per program, default 31]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}" python3-xlib

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target vorlands vorlands_baseline vorlands_floor
xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 bench/startup.py \
    build/ui/vorlands build/bench/vorlands_baseline build/bench/vorlands_floor "${1:-31}"
