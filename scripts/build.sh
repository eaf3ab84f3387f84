#!/bin/bash
# Builds the program and everything it installs (icons, man page, metadata), without the
# tests, in a build folder (default build-run/):
#   bash scripts/build.sh [BUILD_DIR]
source "$(dirname "$0")/strict.sh"
cd "$(dirname "$0")/.."
source scripts/deps.sh
build_folder "usage: bash scripts/build.sh [BUILD_DIR]" build-run "$@"
ensure_packages "${BUILD_PACKAGES[@]}"

configure "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
cmake --build "$build" -j "$(nproc)"
