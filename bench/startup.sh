#!/bin/bash
# Start-up and memory of vorlands against the bare baseline window, on a private X server:
#   bash bench/startup.sh [runs per program, default 21]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${TEST_PACKAGES[@]}" python3-xlib

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)" --target vorlands vorlands_baseline
xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 bench/startup.py \
    build/ui/vorlands build/bench/vorlands_baseline "${1:-21}"
