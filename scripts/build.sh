#!/bin/bash
# Builds the program and everything it installs (icons, man page, metadata), without the
# tests, in a build folder (default build-run/):
#   bash scripts/build.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}"

build=${1:-build-run}
configure "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)"
