#!/bin/bash
# Builds the program in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$(nproc)"
if [ ! -x build/ui/vorlands ]; then
    echo "run.sh: the window is not built yet; only the solver and its tests exist so far" >&2
    exit 1
fi
exec build/ui/vorlands "$@"
