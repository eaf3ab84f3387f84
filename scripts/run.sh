#!/bin/bash
# Builds the program in build/ and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"

cmake -S . -B build-run -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build build-run -j "$(nproc)" --target vorlands
exec build-run/ui/vorlands "$@"
